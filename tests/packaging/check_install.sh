#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the layout, the desktop entry and the
# AppStream metadata. Usage: check_install.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 app_id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null

expected=(
  bin/quillan
  bin/quillan-codes
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$app_id.svg"
  share/man/man1/quillan.1.gz
  share/man/man1/quillan-codes.1.gz
  share/doc/quillan/copyright
  share/doc/quillan/changelog.gz
)
for size in 16 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png"); done
status=0
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || { echo "missing: $file"; status=1; }
done
[ -x "$prefix/bin/quillan" ] && [ -x "$prefix/bin/quillan-codes" ] || { echo "programs not executable"; status=1; }
"$prefix/bin/quillan-codes" -r fanuc 'あA' | grep -qx '6422 41 ' || { echo "installed quillan-codes does not convert"; status=1; }

gzip -t "$prefix/share/man/man1/quillan.1.gz" || { echo "quillan.1.gz is no gzip file"; status=1; }
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || status=1
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" > "$prefix/validate.log" 2>&1 \
  || { cat "$prefix/validate.log"; status=1; }
exit $status
