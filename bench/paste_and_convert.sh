# Sourced by the window benchmarks that drive a real program as a person would.
#
# paste_and_convert FILE PREFIX ROUNDS prints the milliseconds from the keys a person presses in
# the input box (select all, paste, Enter to convert) until the clipboard starts with PREFIX, the
# Shift-JIS row: the program has pasted, converted and copied by then. The best of ROUNDS; FILE
# goes onto the clipboard before each round.
paste_and_convert() {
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

# A file of `mib` MiB of mixed Japanese text on one line, as UTF-8: make_text MIB FILE.
make_text() {
  printf '%s' "O1234 (ＮＣプログラム 主軸回転数 S1200 工具交換 T0101 M06) 油圧ユニット異常 ｸｰﾗﾝﾄ液面低下 " \
    > "$2.piece"
  while [ "$(stat -c %s "$2.piece")" -lt $(($1 << 20)) ]; do
    cat "$2.piece" "$2.piece" > "$2.twice" && mv "$2.twice" "$2.piece"
  done
  head -c $(($1 << 20)) "$2.piece" | iconv -c -f UTF-8 -t UTF-8 > "$2"
  rm -f "$2.piece"
}
