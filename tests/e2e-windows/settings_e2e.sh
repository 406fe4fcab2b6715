#!/usr/bin/env bash
# The settings file between runs: the first close writes it, the next start takes the position
# and the clipboard choice from it, a choice outside 0-3 stays as it is, and a read-only file is
# reported in a box while the window still closes and the file stays as it was.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e-windows/lib.sh
. "$here/lib.sh"
e2e_init "$1"

exe=$(e2e_fresh_copy settings)
ini=$(dirname "$exe")/quillan.INI

e2e_note "without a file: left and top at 10, nothing copied; the close writes the file"
e2e_start "$exe"
e2e_wait_main_window
e2e_screen_position "$E2E_WINDOW"
default_x=$ABS_X
default_y=$ABS_Y
e2e_close_main_window
e2e_expect "exit status" "$E2E_STATUS" 0
e2e_expect "settings" "$(tr -d '\r' <"$ini")" "$(printf '[Main]\nTop=10\nLeft=10\nFlg=0')"

e2e_note "a stored position and choice apply at the next start"
printf '[Main]\r\nLeft=200\r\nTop=150\r\nFlg=3\r\n' >"$ini"
e2e_start "$exe"
e2e_wait_main_window
e2e_screen_position "$E2E_WINDOW"
e2e_expect "moved right by" $((ABS_X - default_x)) 190
e2e_expect "moved down by" $((ABS_Y - default_y)) 140
e2e_set_clipboard "あ"
e2e_click_edit1
e2e_key ctrl+v
e2e_click_convert
e2e_expect_clipboard "6422 "
e2e_close_main_window
e2e_expect "settings" "$(tr -d '\r' <"$ini")" "$(printf '[Main]\nLeft=200\nTop=150\nFlg=3')"

e2e_note "a choice outside 0-3 copies nothing and is written back unchanged"
printf '[Main]\r\nFlg=7\r\n' >"$ini"
e2e_start "$exe"
e2e_wait_main_window
e2e_set_clipboard "kept"
e2e_click_edit1
xdotool type --delay 60 "A"
e2e_click_convert
sleep 0.5
e2e_expect "clipboard" "$(e2e_clipboard)" "kept"
e2e_close_main_window
grep -q '^Flg=7' "$ini" || e2e_fail "Flg=7 not kept: $(cat "$ini")"

e2e_note "a read-only file: a box names it, the window closes, the file stays as it was"
printf '[Main]\r\nLeft=40\r\nTop=50\r\nFlg=2\r\n' >"$ini"
# Wine keeps the read-only attribute itself; for root the Linux mode alone would not stop a write.
e2e_wine cmd /c attrib +r 'C:\quillan-e2e\settings\quillan.INI' >/dev/null 2>&1
before=$(cat "$ini")
e2e_start "$exe"
e2e_wait_main_window
e2e_key alt+F4
box=$(e2e_find_window "Quillan" 20) || e2e_fail "no error box titled Quillan"
e2e_screenshot_window "$box" "$E2E_ROOT/settings-error-box.png"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
e2e_key Return
e2e_wait_exit 20
e2e_expect "exit status" "$E2E_STATUS" 0
e2e_expect "settings" "$(cat "$ini")" "$before"
e2e_wine cmd /c attrib -r 'C:\quillan-e2e\settings\quillan.INI' >/dev/null 2>&1
e2e_note "passed"
