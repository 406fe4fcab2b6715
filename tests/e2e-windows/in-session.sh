#!/usr/bin/env bash
# Runs a Windows test program on the end-to-end tests' desktop and in their Wine prefix, for
# tests that need a display. Usage: in-session.sh BUILD-DIR PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e-windows/lib.sh
. "$here/lib.sh"
e2e_init "$1"
shift
exec "$E2E_WINE" "$@"
