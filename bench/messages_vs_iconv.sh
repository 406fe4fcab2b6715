#!/usr/bin/env bash
# quillan-codes --messages on a 1,000,000-line PMC message table, beside glibc's iconv reading the
# same file, measured in one run: the time of each (best of five) and their ratio, and the peak
# memory of --messages, which works line by line and so stays flat whatever the table's size.
# The table is ADDRESS,NUMBER,PATH,TEXT lines under %@4: Japanese, ASCII and half-width kana,
# in code page 932 with CR LF (as a Japanese Windows program saves it) and again in UTF-8.
# Usage: bench/messages_vs_iconv.sh [path to quillan-codes]
set -euo pipefail
tool=${1:-build/release/src/cli/quillan-codes}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk 'BEGIN {
  split("非常停止中|主軸停止|油圧低下|ｸｰﾗﾝﾄ液面低下|潤滑油不足|扉開 インターロック|" \
        "THIS IS A MESSAGE|エアー圧低下|主軸オーバーヒート|ATC異常 工具交換", w, "|")
  print "%@4\r"
  for (i = 0; i < 1000000; i++)
    printf "%%MA%d,%d,1,%s %s\r\n", i, 1000 + i, w[i % 10 + 1], w[int(i / 10) % 10 + 1]
  print "%\r"
}' > "$work/table.utf8"
iconv -f UTF-8 -t CP932 "$work/table.utf8" > "$work/table.cp932"

# Nanoseconds of the best of five runs.
best() {
  local best=
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null
    end=$(date +%s%N)
    local t=$((end - start))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}
peak_kib() {
  /usr/bin/time -f %M "$@" 2>&1 > /dev/null | tail -n1
}

ours_cp932=$(best "$tool" --messages "$work/table.cp932" -o "$work/out")
iconv_cp932=$(best iconv -f CP932 -t UTF-8 "$work/table.cp932")
ours_utf8=$(best "$tool" --messages "$work/table.utf8" -o "$work/out")
iconv_utf8=$(best iconv -f UTF-8 -t CP932 "$work/table.utf8")
peak_cp932=$(peak_kib "$tool" --messages "$work/table.cp932" -o "$work/out")
peak_utf8=$(peak_kib "$tool" --messages "$work/table.utf8" -o "$work/out")
size_cp932=$(stat -c %s "$work/table.cp932")

awk -v a="$ours_cp932" -v b="$iconv_cp932" -v c="$ours_utf8" -v d="$iconv_utf8" \
    -v e="$peak_cp932" -v f="$peak_utf8" -v g="$size_cp932" 'BEGIN {
  printf "1,000,000 lines, %.1f MiB in code page 932\n", g / 1048576
  printf "code page 932: --messages %.3f s; iconv -f CP932 -t UTF-8 %.3f s; %.2f times iconv'"'"'s time; peak %.1f MiB\n", a / 1e9, b / 1e9, a / b, e / 1024
  printf "UTF-8:         --messages %.3f s; iconv -f UTF-8 -t CP932 %.3f s; %.2f times iconv'"'"'s time; peak %.1f MiB\n", c / 1e9, d / 1e9, c / d, f / 1024
}'
