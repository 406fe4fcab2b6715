#!/usr/bin/env bash
# Builds the Debian package with CPack and checks what it holds and what it depends on.
# Usage: check_deb.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 app_id=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/quillan_*.deb)

listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
status=0
for file in ./usr/bin/quillan ./usr/bin/quillan-codes "./usr/share/applications/$app_id.desktop" \
    "./usr/share/metainfo/$app_id.metainfo.xml" "./usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    "./usr/share/icons/hicolor/48x48/apps/$app_id.png" ./usr/share/man/man1/quillan.1.gz \
    ./usr/share/man/man1/quillan-codes.1.gz ./usr/share/doc/quillan/copyright \
    ./usr/share/doc/quillan/changelog.gz; do
  grep -qxF "$file" <<< "$listing" || { echo "not in the package: $file"; status=1; }
done

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
  grep -q "$library" <<< "$depends" || { echo "Depends lacks $library: $depends"; status=1; }
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q qt6-translations-l10n <<< "$recommends" \
  || { echo "Recommends lacks Qt's translations: $recommends"; status=1; }
[ "$(dpkg-deb -f "$deb" Version)" = "$(grep -o '"[0-9.]*"' "$build/generated/quillan/metadata.h" | head -1 | tr -d '"')" ] \
  || { echo "package version differs from the program's"; status=1; }
# Debian's own checks, errors and warnings alike (it says it would rather not run as root).
if ! findings=$(lintian --fail-on error,warning "$deb" 2>&1); then
  grep -v 'running with root privileges' <<< "$findings"
  echo "lintian: the package is not clean"
  status=1
fi
exit $status
