# Shared by the end-to-end tests of the Windows program: a Wine prefix with a Japanese locale and
# fonts, a virtual X server with a window manager, and the moves of a person at the keyboard and
# mouse. Sourced, not run. Every test script calls e2e_init BUILD-DIR first.
#
# A test script ends every program it started when it exits, passed or failed (a trap that
# e2e_init sets): a program left running would hold the single-instance guard and fail the next
# test.
#
# Everything lives in BUILD-DIR/e2e-windows: the prefix (kept from run to run: making one takes
# long), its HOME with the Desktop, the generated locale, stand-ins for xdg-open and xdg-email,
# the session's state and each test's work folder.

e2e_init() {
    local build
    build=$(realpath "$1")
    E2E_BUILD=$build
    E2E_ROOT=$build/e2e-windows
    E2E_EXE=$build/src/app/win32/quillan.exe
    E2E_STATE=$E2E_ROOT/session.env
    E2E_WINE=/usr/lib/wine/wine64
    [ -x "$E2E_WINE" ] || E2E_WINE=$(command -v wine64 || command -v wine)
    E2E_WINESERVER=/usr/lib/wine/wineserver64
    [ -x "$E2E_WINESERVER" ] || E2E_WINESERVER=$(command -v wineserver)

    export WINEPREFIX=$E2E_ROOT/prefix
    export HOME=$E2E_ROOT/home
    export LOCPATH=$E2E_ROOT/locale
    # Wine takes the Japanese code page (932) from the locale: without it, it draws empty boxes.
    local variable
    for variable in $(compgen -e | grep '^LC_' || true); do unset "$variable"; done
    export LANG=ja_JP.UTF-8
    export WINEDEBUG=-all
    export WINEARCH=win64
    export WINELOADER=$E2E_WINE
    export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
    # Wine's browser hands addresses to xdg-open and xdg-email: the stand-ins note them.
    export PATH=$E2E_ROOT/bin:$PATH
    export E2E_OPENED=$E2E_ROOT/opened.log
    if [ -f "$E2E_STATE" ]; then
        # shellcheck disable=SC1090
        . "$E2E_STATE"
        export DISPLAY
    fi
    E2E_STARTED=()
    trap e2e_end_started EXIT
}

# Ends what e2e_start started and still runs. After a failure, any quillan.exe of the prefix
# goes too: one that an installer or a shortcut started is no child of this script.
e2e_end_started() {
    local status=$? pid
    for pid in "${E2E_STARTED[@]}"; do
        kill -0 "$pid" 2>/dev/null || continue
        kill -TERM "$pid" 2>/dev/null || true
        e2e_until 5 sh -c "! kill -0 $pid 2>/dev/null" || kill -KILL "$pid" 2>/dev/null || true
    done
    if [ "$status" -ne 0 ]; then
        timeout 20 "$E2E_WINE" taskkill /f /im quillan.exe >/dev/null 2>&1 || true
    fi
    return "$status"
}

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

e2e_note() {
    echo "-- $*"
}

# Runs a Windows program of the prefix and waits for it.
e2e_wine() {
    "$E2E_WINE" "$@"
}

# A Windows path of the prefix as a Linux path.
e2e_unix_path() {
    "$E2E_WINE" winepath -u "$1" 2>/dev/null | tr -d '\r'
}

# The value of a Windows environment variable in the prefix, such as LOCALAPPDATA.
e2e_windows_env() {
    "$E2E_WINE" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'
}

# A fresh copy of quillan.exe in its own folder on drive C:, so that its INI file starts absent.
# Prints the Linux path of the copy.
e2e_fresh_copy() {
    local name=$1
    local folder=$WINEPREFIX/drive_c/quillan-e2e/$name
    rm -rf "$folder"
    mkdir -p "$folder"
    cp "$E2E_EXE" "$folder/quillan.exe"
    echo "$folder/quillan.exe"
}

# Starts a program in the background; its pid is in E2E_PID.
e2e_start() {
    "$E2E_WINE" "$@" >>"$E2E_ROOT/wine-output.log" 2>&1 &
    E2E_PID=$!
    E2E_STARTED+=("$E2E_PID")
}

# Waits for the process E2E_PID to end within `seconds`; its exit status is in E2E_STATUS.
e2e_wait_exit() {
    local seconds=${1:-20}
    local waited=0
    while kill -0 "$E2E_PID" 2>/dev/null; do
        [ "$waited" -ge $((seconds * 10)) ] && e2e_fail "process $E2E_PID still runs after ${seconds}s"
        sleep 0.1
        waited=$((waited + 1))
    done
    E2E_STATUS=0
    wait "$E2E_PID" || E2E_STATUS=$?
}

# The X window whose title is exactly `title`, polled for up to `seconds` (search --sync can die
# on a window that goes while it looks). Prints its id.
e2e_find_window() {
    local title=$1 seconds=${2:-30}
    local tries=0 id
    while [ "$tries" -lt $((seconds * 10)) ]; do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
    return 1
}

# Whether a visible window of that exact title exists now.
e2e_window_exists() {
    [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]
}

# Polls `command...` until it succeeds, for up to `seconds`.
e2e_until() {
    local seconds=$1
    shift
    local tries=0
    until "$@"; do
        [ "$tries" -ge $((seconds * 10)) ] && return 1
        sleep 0.1
        tries=$((tries + 1))
    done
}

# The main window: its X window id in E2E_WINDOW once it shows "Quillan Ver1.06".
e2e_wait_main_window() {
    E2E_WINDOW=$(e2e_find_window "Quillan Ver1.06" "${1:-30}") || e2e_fail "no window titled Quillan Ver1.06"
    xdotool windowactivate --sync "$E2E_WINDOW" >/dev/null 2>&1 || true
    xdotool windowfocus --sync "$E2E_WINDOW" >/dev/null 2>&1 || true
    sleep 0.3
    e2e_measure_main_window
}

# Size and position of an X window: sets X, Y, WIDTH, HEIGHT.
e2e_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
}

# Clicks at client coordinates of the main window (96-dpi design pixels; the prefix runs at
# 96 dpi). Wine's X window starts at the menu bar, below the title that openbox draws.
e2e_click_client() {
    local x=$1 y=$2
    xdotool mousemove --window "$E2E_WINDOW" "$x" $((y + E2E_MENU_HEIGHT)) click 1
    sleep 0.2
}

# Keys go to the focused window, as a person's do.
e2e_key() {
    xdotool key --delay 60 "$@"
    sleep 0.2
}

# The X clipboard as text (Wine offers it while its server runs).
e2e_clipboard() {
    xclip -o -selection clipboard 2>/dev/null
}

# Puts text on the X clipboard for a paste. xclip serves it in the background until another
# program takes the clipboard, or the X server ends.
e2e_set_clipboard() {
    printf '%s' "$1" | xclip -i -selection clipboard >/dev/null 2>&1
    e2e_until 5 sh -c '[ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]' _ "$1" ||
        e2e_fail "cannot put [$1] on the clipboard"
}

# Closes the main window as a person does, with Alt+F4, and waits for the program to end.
e2e_close_main_window() {
    e2e_key alt+F4
    e2e_wait_exit 20
}

# A screenshot of the whole screen into `file` (PNG).
e2e_screenshot() {
    import -window root "$1"
}

# The window manager's frame around an X window: its ancestor just below the root.
e2e_frame_of() {
    local window=$1 parent root
    root=$(xwininfo -root | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
    while :; do
        parent=$(xwininfo -tree -id "$window" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        [ -z "$parent" ] || [ "$((parent))" -eq "$((root))" ] && break
        window=$parent
    done
    echo "$window"
}

# A screenshot of one window with its frame into `file` (PNG).
e2e_screenshot_window() {
    import -window "$(e2e_frame_of "$1")" -frame "$2"
}

# Where an X window's top-left corner is on the screen: sets ABS_X and ABS_Y.
e2e_screen_position() {
    local info
    info=$(xwininfo -id "$1")
    ABS_X=$(sed -n 's/^ *Absolute upper-left X: *\(-\?[0-9]*\)/\1/p' <<<"$info")
    ABS_Y=$(sed -n 's/^ *Absolute upper-left Y: *\(-\?[0-9]*\)/\1/p' <<<"$info")
}

# The main window's size: Wine's X window holds the menu bar and the client area below it, so its
# width is the client's and its height the client's and the menu bar's. Checks the client width
# and sets E2E_MENU_HEIGHT, from which clicks find the client area.
e2e_measure_main_window() {
    e2e_geometry "$E2E_WINDOW"
    [ "$WIDTH" -eq 362 ] || e2e_fail "client width $WIDTH, not 362"
    E2E_MENU_HEIGHT=$((HEIGHT - 247))
    [ "$E2E_MENU_HEIGHT" -ge 12 ] && [ "$E2E_MENU_HEIGHT" -le 40 ] ||
        e2e_fail "window height $HEIGHT: no client area 247 high below a menu bar"
}

# Expects `actual` to be `expected`.
e2e_expect() {
    local what=$1 actual=$2 expected=$3
    [ "$actual" = "$expected" ] || e2e_fail "$what: got [$actual], expected [$expected]"
}

# Expects the clipboard to come to hold `expected` (Wine hands it to X a moment after the copy).
e2e_expect_clipboard() {
    local expected=$1
    e2e_until 10 sh -c '[ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]' _ "$expected" ||
        e2e_fail "clipboard: got [$(e2e_clipboard)], expected [$expected]"
}

# The main window's controls, at the middle of their 96-dpi design places (left, top, width,
# height from the window's design).
e2e_click_edit1() { e2e_click_client 120 20; }
e2e_click_radio1() { e2e_click_client 38 66; }
e2e_click_radio2() { e2e_click_client 38 116; }
e2e_click_radio3() { e2e_click_client 38 166; }
e2e_click_radio4() { e2e_click_client 100 192; }
e2e_click_convert() { e2e_click_client 55 222; }
e2e_click_clear() { e2e_click_client 135 222; }
e2e_click_exit() { e2e_click_client 215 222; }

# Until e2e_measure_main_window measures it: what Wine draws at 96 dpi.
E2E_MENU_HEIGHT=19
