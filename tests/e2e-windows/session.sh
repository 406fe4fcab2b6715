#!/usr/bin/env bash
# The desktop that the Windows end-to-end tests share: CTest runs "start" before them and "stop"
# after them (a test fixture).
#
#   tests/e2e-windows/session.sh start BUILD-DIR
#   tests/e2e-windows/session.sh stop BUILD-DIR
#
# start makes, once, the Japanese locale and the Wine prefix (ja_JP.UTF-8, font substitutes for
# ＭＳ Ｐゴシック and ＭＳ ゴシック, a Desktop folder), then starts Xvfb, openbox and a
# persistent wineserver with Wine's services. Every process it leaves running has its output in
# a log file, not in CTest's pipes, so the start test ends at once.
set -euo pipefail
shopt -s inherit_errexit
here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e-windows/lib.sh
. "$here/lib.sh"

[ $# -eq 2 ] || { echo "usage: session.sh start|stop BUILD-DIR" >&2; exit 2; }
action=$1
mkdir -p "$2/e2e-windows"
e2e_init "$2"
# The session outlives this script: nothing of it is ended on exit.
trap - EXIT
logs=$E2E_ROOT/logs

make_locale() {
    [ -f "$LOCPATH/ja_JP.UTF-8/LC_CTYPE" ] && return
    rm -rf "$LOCPATH"
    mkdir -p "$LOCPATH"
    # localedef warns about the locale's own definitions; only its result matters.
    localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8" >"$logs/localedef.log" 2>&1 ||
        [ -f "$LOCPATH/ja_JP.UTF-8/LC_CTYPE" ] ||
        { cat "$logs/localedef.log" >&2; e2e_fail "localedef ja_JP.UTF-8"; }
}

make_stand_ins() {
    mkdir -p "$E2E_ROOT/bin"
    for opener in xdg-open xdg-email; do
        cat >"$E2E_ROOT/bin/$opener" <<EOF
#!/bin/sh
# Stands in for the desktop's $opener: notes what it was asked to open.
echo "$opener \$*" >>"\$E2E_OPENED"
EOF
        chmod +x "$E2E_ROOT/bin/$opener"
    done
}

make_prefix() {
    local ready=$WINEPREFIX/.quillan-e2e-ready
    [ -f "$ready" ] && return
    rm -rf "$WINEPREFIX" "$HOME"
    # The prefix's desktop is $HOME/Desktop when that exists as the prefix is made.
    mkdir -p "$HOME/Desktop"
    e2e_note "making the Wine prefix $WINEPREFIX"
    DISPLAY= "$E2E_WINE" wineboot -i </dev/null >"$logs/wineboot.log" 2>&1 ||
        { cat "$logs/wineboot.log" >&2; e2e_fail "wineboot -i"; }
    local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
    local face substitute
    for face in "ＭＳ Ｐゴシック:IPAPGothic" "ＭＳ ゴシック:IPAGothic" "MS UI Gothic:IPAPGothic"; do
        substitute=${face##*:}
        face=${face%:*}
        DISPLAY= "$E2E_WINE" reg add "$key" /v "$face" /t REG_SZ /d "$substitute" /f \
            >>"$logs/wineboot.log" 2>&1 || e2e_fail "reg add $face"
    done
    # The registry reaches the disk when the server ends.
    "$E2E_WINESERVER" -w
    touch "$ready"
}

# Wine hands addresses to the first program of its lists that runs; on a desktop with xdg-utils
# its own list would try /usr/bin/open first. The prefix names the stand-ins alone.
pin_openers() {
    local key='HKCU\Software\Wine\WineBrowser'
    "$E2E_WINE" reg add "$key" /v Browsers /t REG_SZ /d "$E2E_ROOT/bin/xdg-open" /f \
        >>"$logs/wineboot-start.log" 2>&1 || e2e_fail "reg add Browsers"
    "$E2E_WINE" reg add "$key" /v Mailers /t REG_SZ /d "$E2E_ROOT/bin/xdg-email" /f \
        >>"$logs/wineboot-start.log" 2>&1 || e2e_fail "reg add Mailers"
}

# Stops the session's process `pid`, if that pid still runs `program`: a state file that
# outlived its session must not end a stranger that got the same number.
stop_process() {
    local pid=$1 program=$2
    [ -n "$pid" ] || return 0
    tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "^$program " || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    e2e_until 10 sh -c "! kill -0 $pid 2>/dev/null" || kill -KILL "$pid" 2>/dev/null || true
}

stop() {
    "$E2E_WINESERVER" -k 2>/dev/null || true
    "$E2E_WINESERVER" -w 2>/dev/null || true
    if [ -f "$E2E_STATE" ]; then
        stop_process "${E2E_OPENBOX_PID:-}" openbox
        stop_process "${E2E_XVFB_PID:-}" Xvfb
        rm -f "$E2E_STATE"
    fi
}

start() {
    # A session that an interrupted run left behind goes first.
    [ -f "$E2E_STATE" ] && stop
    mkdir -p "$logs"
    make_locale
    make_stand_ins
    make_prefix
    : >"$E2E_OPENED"

    # Xvfb picks a free display and writes its number to the descriptor; -noreset keeps it up
    # when the last client leaves.
    local displayfile=$E2E_ROOT/display
    rm -f "$displayfile"
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp \
        3>"$displayfile" </dev/null >"$logs/xvfb.log" 2>&1 &
    local xvfb=$!
    e2e_until 20 test -s "$displayfile" || e2e_fail "Xvfb did not start"
    DISPLAY=:$(head -n 1 "$displayfile")
    export DISPLAY
    setsid openbox --sm-disable </dev/null >"$logs/openbox.log" 2>&1 &
    local openbox=$!
    e2e_until 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        e2e_fail "openbox did not start"

    cat >"$E2E_STATE" <<EOF
DISPLAY=$DISPLAY
E2E_XVFB_PID=$xvfb
E2E_OPENBOX_PID=$openbox
EOF
    # One wineserver with Wine's services serves every test; it keeps the clipboard offered to
    # X as well.
    "$E2E_WINESERVER" -p </dev/null >"$logs/wineserver.log" 2>&1
    "$E2E_WINE" wineboot </dev/null >"$logs/wineboot-start.log" 2>&1
    pin_openers
    e2e_note "desktop on $DISPLAY"
}

case "$action" in
start) start ;;
stop) stop ;;
*) echo "usage: session.sh start|stop BUILD-DIR" >&2; exit 2 ;;
esac
