#!/usr/bin/env bash
# The Windows program under Wine, on the end-to-end tests' desktop, driven as a person would
# with xclip and xdotool: select all, paste and Enter in the input box, timed until the
# Shift-JIS row is on the clipboard (Convert copies it, and Wine hands it to X). Two characters
# against 1 MiB of mixed Japanese text, the best of five rounds each, and their ratio.
# Usage: bench/win32/window_under_wine.sh [Windows build folder, default build/windows]
set -euo pipefail
root=$(realpath "$(dirname "$0")/../..")
build=$(realpath "${1:-build/windows}")
work=$(mktemp -d)
trap 'rm -rf "$work"; bash "$root/tests/e2e-windows/session.sh" stop "$build" >/dev/null 2>&1 || true' EXIT
bash "$root/tests/e2e-windows/session.sh" start "$build" >/dev/null
# shellcheck source=tests/e2e-windows/lib.sh
. "$root/tests/e2e-windows/lib.sh"
# shellcheck source=bench/paste_and_convert.sh
. "$root/bench/paste_and_convert.sh"
e2e_init "$build"

printf 'あA' > "$work/two.txt"
make_text 1 "$work/one.txt"

# Convert copies the Shift-JIS row: Flg=1 in the settings beside the copy.
exe=$(e2e_fresh_copy bench)
printf '[Main]\r\nTop=10\r\nLeft=10\r\nFlg=1\r\n' > "$(dirname "$exe")/quillan.INI"
e2e_start "$exe"
e2e_wait_main_window
e2e_click_edit1

two=$(paste_and_convert "$work/two.txt" "82A0 41 " 5)
one=$(paste_and_convert "$work/one.txt" "4F 31 32 33 34 20 28 " 5)
xdotool key alt+F4
e2e_wait_exit 20

awk -v two="$two" -v one="$one" 'BEGIN {
  printf "| measure | result |\n|---|---|\n"
  printf "| keys to row on the clipboard, two characters | %d ms |\n", two
  printf "| keys to row on the clipboard, 1 MiB | %d ms (%.1f times the two characters) |\n", \
    one, one / two
}'
