#!/usr/bin/env bash
# The message table window as a person uses it: その他 > メッセージ表 from the keyboard, a table
# pasted, a limit typed that turns a line red, すべてコピー; the limit kept in quillan.INI beside
# the window's keys. Then その他 > PMCメッセージをコピー puts the input's form on the clipboard.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e-windows/lib.sh
. "$here/lib.sh"
e2e_init "$1"

# Clicks at client coordinates of a window without a menu bar.
click_in() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.3
}
# Whether the screen shows red text inside the given part of a window.
has_red() {
    local window=$1 x=$2 y=$3 width=$4 height=$5 shot
    shot=$E2E_ROOT/messages-red.png
    import -window "$window" -crop "${width}x${height}+${x}+${y}" "$shot"
    [ "$(convert "$shot" -fuzz 25% -fill black +opaque red -fill white -opaque red \
        -format '%[fx:mean>0]' info:)" = 1 ]
}

exe=$(e2e_fresh_copy messages)
ini=$(dirname "$exe")/quillan.INI
printf '[Main]\r\nLeft=10\r\nTop=10\r\nFlg=0\r\n' >"$ini"
e2e_start "$exe"
e2e_wait_main_window
main=$E2E_WINDOW

e2e_note "その他 > メッセージ表 opens the window beside the main window"
e2e_key F10 Right Down Down Down Down Return
table=$(e2e_find_window "メッセージ表" 20) || e2e_fail "no message table window"
xdotool windowactivate --sync "$table" >/dev/null 2>&1 || true
e2e_geometry "$table"
table_width=$WIDTH table_height=$HEIGHT

e2e_note "a table pasted: its rows show, none red"
e2e_set_clipboard "$(printf '%%@4\r\n%%MA1,1000,1,日本語\r\n%%MA2,1001,1,ABC\r\n')"
click_in "$table" 196 20 # 貼り付け
list_top=60
has_red "$table" 8 "$list_top" $((table_width - 16)) 60 && e2e_fail "a row is red before a limit"

e2e_note "a limit of 10 bytes turns the long line red and is kept in quillan.INI"
click_in "$table" $((table_width - 48)) 20 # 上限
e2e_key 1 0
e2e_until 10 has_red "$table" 8 "$list_top" $((table_width - 16)) 60 ||
    e2e_fail "no red row over the limit"
e2e_screenshot_window "$table" "$E2E_ROOT/message-table.png"
grep -q '^MessageMaxBytes=10' "$ini" || e2e_fail "limit not kept: $(cat "$ini")"

e2e_note "すべてコピー puts the converted table on the clipboard"
click_in "$table" $((table_width - 226)) $((table_height - 20))
e2e_until 10 sh -c 'xclip -o -selection clipboard 2>/dev/null | grep -q "@02467C4B5C386C01@"' ||
    e2e_fail "clipboard: $(e2e_clipboard)"

e2e_note "その他 > PMCメッセージをコピー puts the input's form on the clipboard"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
e2e_set_clipboard "ｱ漢A"
e2e_click_edit1
e2e_key ctrl+v
e2e_key F10 Right Down Down Down Down Down Return
e2e_expect_clipboard "@B102344101@A"
# Its 13 bytes are over the limit of 10: copied, and said in a box, which Enter closes.
e2e_until 10 sh -c '[ "$(xdotool search --onlyvisible --name "^Quillan Ver1\.06\$" | wc -l)" -eq 2 ]' ||
    e2e_fail "no box says the form is over the limit"
e2e_key Return

e2e_note "Exit keeps the limit beside the window's three keys"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
e2e_click_exit
e2e_wait_exit 20
e2e_expect "exit status" "$E2E_STATUS" 0
grep -q '^MessageMaxBytes=10' "$ini" || e2e_fail "limit lost at close: $(cat "$ini")"
grep -q '^Flg=0' "$ini" || e2e_fail "window keys: $(cat "$ini")"
e2e_note "passed"
