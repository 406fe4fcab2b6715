#!/usr/bin/env bash
# Whole-process speed and memory of quillan-codes against iconv, measured in one run:
#   - a 64 MiB file of mixed code page 932 text: `-e cp932 -r fanuc` beside `iconv -f CP932`;
#   - the same text as UTF-8: `-r fanuc` and all rows beside `iconv -f UTF-8 -t CP932`;
#   - a tiny input, 300 calls each;
#   - peak memory on a single 256 MiB line, as a multiple of the line's size.
# Times are the best of five runs. Usage: bench/cli_vs_iconv.sh [path to quillan-codes]
set -euo pipefail
tool=${1:-build/release/src/cli/quillan-codes}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# CNC program comments and PMC messages, repeated up to 64 MiB.
cat > "$work/sample.txt" <<'TEXT'
O1234 (ＮＣプログラム 主軸回転数 S1200 工具交換 T0101 M06)
G00 X100.0 Z5.0 (早送り位置決め)
2001 油圧ユニット異常 圧力低下 点検してください
A1.5 ｸｰﾗﾝﾄ液面低下 補充要
#100=#101+1 (ワーク数カウント 日本語メッセージ)
(段取り替え完了 次工程へ) M30
TEXT
iconv -f UTF-8 -t CP932 "$work/sample.txt" > "$work/input"
while [ "$(stat -c %s "$work/input")" -lt $((64 << 20)) ]; do
  cat "$work/input" "$work/input" > "$work/double" && mv "$work/double" "$work/input"
done
head -c $((64 << 20)) "$work/input" > "$work/mixed.cp932"
iconv -f CP932 -t UTF-8 "$work/mixed.cp932" > "$work/mixed.utf8" 2>/dev/null || true
printf 'あA 日本\n' > "$work/tiny.txt"

# Nanoseconds of the best of five runs of the command on the file.
best() {
  local file=$1 best=
  shift
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s%N)
    "$@" < "$file" > /dev/null
    end=$(date +%s%N)
    local t=$((end - start))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}
# Nanoseconds of 300 calls on the tiny input.
calls() {
  local start end
  start=$(date +%s%N)
  for _ in $(seq 300); do "$@" < "$work/tiny.txt" > /dev/null; done
  end=$(date +%s%N)
  echo $((end - start))
}
# Peak resident memory in KiB.
peak_kib() {
  local file=$1
  shift
  /usr/bin/time -f %M "$@" < "$file" 2>&1 > /dev/null | tail -n1
}

cp932_fanuc=$(best "$work/mixed.cp932" "$tool" -e cp932 -r fanuc)
iconv_from_cp932=$(best "$work/mixed.cp932" iconv -f CP932 -t UTF-8)
utf8_fanuc=$(best "$work/mixed.utf8" "$tool" -r fanuc)
utf8_all=$(best "$work/mixed.utf8" "$tool")
iconv_to_cp932=$(best "$work/mixed.utf8" iconv -f UTF-8 -t CP932)
tiny_ours=$(calls "$tool")
tiny_iconv=$(calls iconv -f UTF-8 -t CP932)

# One line of 256 MiB, in code page 932 and in UTF-8.
tr -d '\n' < "$work/mixed.cp932" > "$work/chunk.cp932"
for _ in 1 2 3 4 5; do cat "$work/chunk.cp932" >> "$work/line.cp932"; done
truncate -s $((256 << 20)) "$work/line.cp932"
rm "$work/chunk.cp932"
line_kib=$(($(stat -c %s "$work/line.cp932") / 1024))
peak_cp932=$(peak_kib "$work/line.cp932" "$tool" -e cp932 -r fanuc)
iconv -c -f CP932 -t UTF-8 "$work/line.cp932" > "$work/line.utf8" 2>/dev/null || true
rm "$work/line.cp932"
utf8_line_kib=$(($(stat -c %s "$work/line.utf8") / 1024))
peak_utf8=$(peak_kib "$work/line.utf8" "$tool" -r fanuc)

awk -v a="$cp932_fanuc" -v b="$iconv_from_cp932" -v c="$utf8_fanuc" -v d="$utf8_all" \
    -v e="$iconv_to_cp932" -v f="$tiny_ours" -v g="$tiny_iconv" -v h="$peak_cp932" \
    -v i="$line_kib" -v j="$peak_utf8" -v k="$utf8_line_kib" 'BEGIN {
  printf "64 MiB, -e cp932 -r fanuc:  %.3f s; iconv -f CP932 -t UTF-8: %.3f s; %.1f times as fast\n", a / 1e9, b / 1e9, b / a
  printf "64 MiB UTF-8, -r fanuc:     %.3f s; iconv -f UTF-8 -t CP932: %.3f s; %.1f times as fast\n", c / 1e9, e / 1e9, e / c
  printf "64 MiB UTF-8, all rows:     %.3f s; %.1f times as fast as that iconv\n", d / 1e9, e / d
  printf "tiny input, 300 calls:      %.3f s; iconv %.3f s; %.2f times iconv'"'"'s time\n", f / 1e9, g / 1e9, f / g
  printf "one 256 MiB line, -e cp932: peak %.0f MiB, %.2f times the line\n", h / 1024, h / i
  printf "one 256 MiB line, UTF-8:    peak %.0f MiB, %.2f times the line (%.0f MiB as UTF-8)\n", j / 1024, j / k, k / 1024
}'
