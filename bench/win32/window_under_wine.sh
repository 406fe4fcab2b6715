#!/usr/bin/env bash
# The Windows program under Wine, on the end-to-end tests' desktop, driven as a person would
# with xclip and xdotool: select all, paste and Enter in the input box, timed until the
# Shift-JIS row is on the clipboard (Convert copies it, and Wine hands it to X). Two characters
# against 1 MiB of mixed Japanese text, the best of a few rounds each, and their ratio.
# Usage: bench/win32/window_under_wine.sh [Windows build folder, default build/windows]
set -euo pipefail
root=$(realpath "$(dirname "$0")/../..")
build=$(realpath "${1:-build/windows}")
bash "$root/tests/e2e-windows/session.sh" start "$build" >/dev/null
trap 'bash "$root/tests/e2e-windows/session.sh" stop "$build" >/dev/null 2>&1 || true' EXIT
# shellcheck source=tests/e2e-windows/lib.sh
. "$root/tests/e2e-windows/lib.sh"
e2e_init "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"; bash "$root/tests/e2e-windows/session.sh" stop "$build" >/dev/null 2>&1 || true' EXIT
printf 'あA' > "$work/two.txt"
printf '%s' "O1234 (ＮＣプログラム 主軸回転数 S1200 工具交換 T0101 M06) 油圧ユニット異常 ｸｰﾗﾝﾄ液面低下 " \
  > "$work/piece"
while [ "$(stat -c %s "$work/piece")" -lt $((1 << 20)) ]; do
  cat "$work/piece" "$work/piece" > "$work/twice" && mv "$work/twice" "$work/piece"
done
head -c $((1 << 20)) "$work/piece" | iconv -c -f UTF-8 -t UTF-8 > "$work/one.txt"

# Convert copies the Shift-JIS row: Flg=1 in the settings beside the copy.
exe=$(e2e_fresh_copy bench)
printf '[Main]\r\nTop=10\r\nLeft=10\r\nFlg=1\r\n' > "$(dirname "$exe")/quillan.INI"
e2e_start "$exe"
e2e_wait_main_window
e2e_click_edit1

# Milliseconds from the keys to the row's first characters on the clipboard; the best of
# `rounds`.
paste_and_convert() { # file, the row's first characters, rounds
  local best=
  for _ in $(seq "$3"); do
    xclip -i -selection clipboard "$1" >/dev/null 2>&1
    sleep 1
    local start end
    start=$(date +%s%N)
    xdotool key ctrl+a ctrl+v Return
    until [ "$(xclip -o -selection clipboard 2>/dev/null | head -c ${#2})" = "$2" ]; do :; done
    end=$(date +%s%N)
    local ms=$(((end - start) / 1000000))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    sleep 1 # the repaint
  done
  echo "$best"
}
two=$(paste_and_convert "$work/two.txt" "82A0 41 " 5)
one=$(paste_and_convert "$work/one.txt" "4F 31 32 33 34 20 28 " 3)
xdotool key alt+F4
e2e_wait_exit 20

awk -v two="$two" -v one="$one" 'BEGIN {
  printf "| measure | result |\n|---|---|\n"
  printf "| keys to row on the clipboard, two characters | %d ms |\n", two
  printf "| keys to row on the clipboard, 1 MiB | %d ms (%.1f times the two characters) |\n", \
    one, one / two
}'
