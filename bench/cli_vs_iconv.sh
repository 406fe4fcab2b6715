#!/usr/bin/env bash
# Whole-process speed of quillan-codes against iconv on a 64 MiB file of mixed code page 932
# text: `quillan-codes -e cp932 -r fanuc` beside `iconv -f CP932 -t UTF-8`, best of five runs.
# Usage: bench/cli_vs_iconv.sh [path to quillan-codes]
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

best_seconds() {
  local best=
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s%N)
    "$@" < "$work/mixed.cp932" > /dev/null
    end=$(date +%s%N)
    local t=$((end - start))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}

ours=$(best_seconds "$tool" -e cp932 -r fanuc)
theirs=$(best_seconds iconv -f CP932 -t UTF-8)
awk -v o="$ours" -v t="$theirs" 'BEGIN {
  printf "quillan-codes -e cp932 -r fanuc: %.3f s (%.0f MiB/s)\n", o / 1e9, 64 / (o / 1e9)
  printf "iconv -f CP932 -t UTF-8:         %.3f s (%.0f MiB/s)\n", t / 1e9, 64 / (t / 1e9)
  printf "quillan-codes is %.1f times as fast\n", t / o
}'
