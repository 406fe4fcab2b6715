#!/usr/bin/env bash
# The window on a real X server (Xvfb with openbox), measured in one run:
#   - paste + Convert + the window repainted, 1 MiB of mixed text beside two characters, and the
#     ratio of the two (convert_command_bench on the xcb platform);
#   - the peak memory of that round with 4 MiB of text;
#   - the real program, driven as a person would with xclip and xdotool: the CPU time its
#     focused input box takes in 5 idle seconds with 1 MiB in it, and its peak memory after
#     4 MiB were pasted and converted.
# Usage: bench/window_under_x.sh [build folder, default build/release]
set -euo pipefail
# shellcheck source=bench/paste_and_convert.sh
. "$(dirname "$0")/paste_and_convert.sh"
build=${1:-build/release}
bench="$build/bench/convert_command_bench"
program="$build/src/app/qt/quillan"
for tool in Xvfb openbox xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "window_under_x.sh: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home"
export XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
chmod 700 "$XDG_RUNTIME_DIR"

# --- The benchmark in a real window ---
"$bench" --benchmark_filter='BM_PasteConvertAndShow/[01]$' --benchmark_min_time=1 \
  --benchmark_format=csv 2>/dev/null > "$work/times.csv"
"$bench" --benchmark_filter='BM_PasteConvertAndShow/4$' --benchmark_format=csv 2>/dev/null \
  > "$work/four.csv"
# csv: name,iterations,real_time,cpu_time,time_unit,...,peak_rss_MiB last
small=$(awk -F, '/PasteConvertAndShow\/0"/ {print $3}' "$work/times.csv")
big=$(awk -F, '/PasteConvertAndShow\/1"/ {print $3}' "$work/times.csv")
four_time=$(awk -F, '/PasteConvertAndShow\/4"/ {print $3}' "$work/four.csv")
four_rss=$(awk -F, '/PasteConvertAndShow\/4"/ {print $NF}' "$work/four.csv")

# --- The real program, as a person uses it ---
make_text 1 "$work/one.txt"
make_text 4 "$work/four.txt"

# A copy of its own, with its settings beside it: Convert copies the Shift-JIS row.
mkdir -p "$work/app"
cp "$program" "$work/app/quillan"
printf '[Main]\nTop=10\nLeft=10\nFlg=1\n' > "$work/app/quillan.INI"
"$work/app/quillan" &
app=$!
pids+=($app)
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid "$app" --name '^Quillan' 2>/dev/null | head -n1) &&
    [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "window_under_x.sh: the program's window did not show" >&2; exit 1; }
xdotool windowactivate --sync "$window"
sleep 1

printf 'あA' > "$work/two.txt"
two_ms=$(paste_and_convert "$work/two.txt" "82A0 41 " 5)
one_ms=$(paste_and_convert "$work/one.txt" "4F 31 32 33 34 20 28 " 3)

ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }
sleep 2
before=$(ticks)
sleep 5
idle_ticks=$(($(ticks) - before))
hz=$(getconf CLK_TCK)
paste_and_convert "$work/four.txt" "4F 31 32 33 34 20 28 " 1 > /dev/null
program_rss=$(awk '/VmHWM/ {print $2}' "/proc/$app/status")

awk -v small="$small" -v big="$big" -v ft="$four_time" -v fr="$four_rss" -v two="$two_ms" \
    -v one="$one_ms" -v idle="$idle_ticks" -v hz="$hz" -v prss="$program_rss" 'BEGIN {
  printf "| measure | result |\n|---|---|\n"
  printf "| paste + Convert + repaint, two characters | %.2f ms |\n", small
  printf "| paste + Convert + repaint, 1 MiB | %.2f ms (%.1f times the two characters) |\n", \
    big, big / small
  printf "| paste + Convert + repaint, 4 MiB | %.1f ms, peak memory %.0f MiB |\n", ft, fr
  printf "| the program: keys to row on the clipboard, two characters | %d ms |\n", two
  printf "| the program: keys to row on the clipboard, 1 MiB | %d ms (%.1f times the two characters) |\n", \
    one, one / two
  printf "| the program: CPU in 5 idle seconds, focused box with 1 MiB | %.2f s |\n", idle / hz
  printf "| the program: peak memory after 4 MiB pasted and converted | %.0f MiB |\n", prss / 1024
}'
