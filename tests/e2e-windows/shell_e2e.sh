#!/usr/bin/env bash
# The menus that lead out of the program, used from the keyboard: the shortcut on the desktop
# (replacing what is there), the home page and the mail link handed through Wine's browser to
# the desktop's opener (stand-ins here), and the About box.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e-windows/lib.sh
. "$here/lib.sh"
e2e_init "$1"

link=$HOME/Desktop/Quillan.lnk
is_shell_link() {
    [ "$(head -c 4 "$link" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "4c000000" ]
}
opened() {
    grep -qxF "$1" "$E2E_OPENED"
}

exe=$(e2e_fresh_copy shell)
echo "not a link" >"$link"
: >"$E2E_OPENED"
e2e_start "$exe"
e2e_wait_main_window

e2e_note "その他 > ﾃﾞｨｽｸﾄｯﾌﾟにｼｮｰﾄｶｯﾄ作成 puts Quillan.lnk on the desktop, replacing a file there"
e2e_key F10 Right Down Return
e2e_until 20 is_shell_link || e2e_fail "no shell link at $link"
sleep 0.5
e2e_window_exists "Quillan" && e2e_fail "a message box came up"

e2e_note "ヘルプ > ホームページ and メール go to the desktop's opener"
e2e_key F10 Down Return
e2e_until 30 opened "xdg-open https://www.example.com/quillan/" ||
    e2e_fail "home page not opened: $(cat "$E2E_OPENED")"
e2e_wait_main_window
e2e_key F10 Down Down Return
e2e_until 30 opened "xdg-email mailto:quillan@example.com" ||
    e2e_fail "mail not opened: $(cat "$E2E_OPENED")"

e2e_note "ヘルプ > バージョン shows the About box of Quillan Ver1.06"
e2e_wait_main_window
e2e_key F10 Down Up Return
about=$(e2e_find_window "Quillan Ver1\.06.+" 20) || e2e_fail "no About box"
e2e_screenshot_window "$about" "$E2E_ROOT/about-box.png"
xdotool windowactivate --sync "$about" >/dev/null 2>&1 || true
e2e_key Return
e2e_until 10 sh -c '! xdotool search --onlyvisible --name "^Quillan Ver1\.06.+" >/dev/null' ||
    e2e_fail "the About box stays"

e2e_wait_main_window
e2e_close_main_window
e2e_expect "exit status" "$E2E_STATUS" 0
e2e_note "passed"
