#!/usr/bin/env bash
# The window as a person meets it: caption and size, a text pasted and converted with a row
# chosen by its radio button, Enter in the input box, the no-copy choice, Clear, Tab to
# Convert, and Exit with the settings stored beside the program.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e-windows/lib.sh
. "$here/lib.sh"
e2e_init "$1"

exe=$(e2e_fresh_copy window)
e2e_start "$exe"
e2e_wait_main_window # "Quillan Ver1.06", client 362 wide and 247 high below the menu bar
e2e_screenshot_window "$E2E_WINDOW" "$E2E_ROOT/screenshot-windows.png"

e2e_note "a pasted text converted with the JIS row chosen: 😀 has become ?"
e2e_set_clipboard 'あA😀'
e2e_click_edit1
e2e_key ctrl+v
e2e_click_radio2
e2e_click_convert
e2e_expect_clipboard "2422 41 3F "

e2e_note "Enter in the input box converts, with the FANUC row chosen"
e2e_click_radio3
e2e_click_edit1
e2e_key Return
e2e_expect_clipboard "6422 41 3F "

e2e_note "the red choice copies nothing"
e2e_set_clipboard "kept"
e2e_click_radio4
e2e_click_convert
sleep 0.5
e2e_expect "clipboard" "$(e2e_clipboard)" "kept"

e2e_note "Clear puts the focus into the input box; Tab goes on to Convert"
e2e_click_radio1
e2e_click_clear
xdotool type --delay 60 "AB"
e2e_key Tab space
e2e_expect_clipboard "41 42 "

e2e_note "Exit ends the program with 0 and stores Top, Left and Flg"
e2e_click_exit
e2e_wait_exit 20
e2e_expect "exit status" "$E2E_STATUS" 0
ini=$(dirname "$exe")/quillan.INI
[ -f "$ini" ] || e2e_fail "no quillan.INI beside the program"
content=$(od -An -c "$ini" | tr -s ' \n' ' ')
grep -Pzq '^\[Main\]\r\nTop=-?[0-9]+\r\nLeft=-?[0-9]+\r\nFlg=1\r\n$' "$ini" ||
    e2e_fail "quillan.INI holds: $content"
e2e_note "passed"
