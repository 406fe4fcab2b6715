#!/usr/bin/env bash
# One copy per executable name: a second start of the same program leaves at once with 0 and
# opens nothing, bringing the running copy's window back when it was minimised; a copy under
# another name runs beside it; once the first has ended, a new start
# runs normally.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e-windows/lib.sh
. "$here/lib.sh"
e2e_init "$1"

count_windows() {
    xdotool search --onlyvisible --name '^Quillan Ver1\.06$' 2>/dev/null | wc -l
}

exe=$(e2e_fresh_copy single_copy)
e2e_start "$exe"
first_pid=$E2E_PID
e2e_wait_main_window
first_window=$E2E_WINDOW

e2e_note "a second start of the same program ends with 0 and opens nothing"
e2e_start "$exe"
e2e_wait_exit 30
e2e_expect "second copy's exit status" "$E2E_STATUS" 0
e2e_expect "windows" "$(count_windows)" 1

e2e_note "a second start brings the minimised window back to the front"
xdotool windowminimize --sync "$first_window" >/dev/null 2>&1 || true
e2e_until 10 sh -c '[ "$(xdotool search --onlyvisible --name "^Quillan Ver1\.06\$" | wc -l)" -eq 0 ]' ||
    e2e_fail "the window was not minimised"
e2e_start "$exe"
e2e_wait_exit 30
e2e_expect "second copy's exit status" "$E2E_STATUS" 0
e2e_until 10 sh -c '[ "$(xdotool search --onlyvisible --name "^Quillan Ver1\.06\$")" = "$1" ]' _ "$first_window" ||
    e2e_fail "the minimised window did not come back"
e2e_until 10 sh -c '[ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]' _ "$((first_window))" ||
    e2e_fail "the window that came back is not the active one"

e2e_note "a copy under another name runs beside it"
other=$(dirname "$exe")/quillan-other.exe
cp "$exe" "$other"
e2e_start "$other"
e2e_until 30 sh -c '[ "$(xdotool search --onlyvisible --name "^Quillan Ver1\.06\$" | wc -l)" -eq 2 ]' ||
    e2e_fail "the copy under another name shows no window"
E2E_WINDOW=$(xdotool search --onlyvisible --name '^Quillan Ver1\.06$' | grep -vx "$first_window" | head -n 1)
xdotool windowactivate --sync "$E2E_WINDOW" >/dev/null 2>&1 || true
sleep 0.3
e2e_close_main_window
e2e_expect "other copy's exit status" "$E2E_STATUS" 0

e2e_note "once the first copy has ended, a new start runs"
E2E_PID=$first_pid
E2E_WINDOW=$first_window
xdotool windowactivate --sync "$E2E_WINDOW" >/dev/null 2>&1 || true
sleep 0.3
e2e_close_main_window
e2e_expect "first copy's exit status" "$E2E_STATUS" 0
e2e_start "$exe"
e2e_wait_main_window
e2e_close_main_window
e2e_expect "exit status" "$E2E_STATUS" 0
e2e_note "passed"
