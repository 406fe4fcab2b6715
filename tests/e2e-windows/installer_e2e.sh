#!/usr/bin/env bash
# The per-user installer, silent (/S): the program, its read-me and uninstaller land in
# %LOCALAPPDATA%\Programs\Quillan with a Start menu entry and an entry under Apps; the installed
# program runs and keeps its settings beside itself; while it runs, neither a silent install nor
# a silent uninstall touches it, and both fail; the silent uninstaller takes all of it away,
# the settings and the desktop shortcut to it included, and leaves a Quillan.lnk that is not.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e-windows/lib.sh
. "$here/lib.sh"
e2e_init "$1"

setup=$(ls "$E2E_BUILD"/Quillan-*-win64-setup.exe 2>/dev/null | head -n 1) ||
    e2e_fail "no installer in $E2E_BUILD (is NSIS installed?)"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillan'
local_app_data=$(e2e_unix_path "$(e2e_windows_env LOCALAPPDATA)")
app_data=$(e2e_unix_path "$(e2e_windows_env APPDATA)")
folder=$local_app_data/Programs/Quillan
start_menu_entry="$app_data/Microsoft/Windows/Start Menu/Programs/Quillan.lnk"

registry_value() {
    e2e_wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

# What an earlier, broken run may have left.
e2e_wine reg delete "$key" /f >/dev/null 2>&1 || true
rm -rf "$folder" "$start_menu_entry"

e2e_note "silent install"
e2e_wine "$setup" /S >/dev/null 2>&1 || e2e_fail "setup /S failed"
for file in quillan.exe README.txt uninstall.exe; do
    [ -f "$folder/$file" ] || e2e_fail "no $file in $folder"
done
# The read-me, Japanese first, names the tool windows and the installer as the user sees them.
for name in "文字ごとのコード" "コードから文字に戻す" "$(basename "$setup")" "English follows"; do
    grep -qF "$name" "$folder/README.txt" || e2e_fail "README.txt does not name $name"
done
for program in quillan.exe quillan-codes.exe; do
    [ -f "$folder/$program" ] || continue
    symbols=$(LC_ALL=C x86_64-w64-mingw32-nm "$folder/$program" 2>&1 || true)
    grep -q "no symbols" <<<"$symbols" || e2e_fail "$program is installed with its symbols"
done
[ -f "$start_menu_entry" ] || e2e_fail "no Start menu entry"
e2e_expect "DisplayName" "$(registry_value DisplayName)" "Quillan"
e2e_expect "DisplayVersion" "$(registry_value DisplayVersion)" "1.06"
e2e_expect "InstallLocation" "$(registry_value InstallLocation)" \
    "$(e2e_windows_env LOCALAPPDATA)\\Programs\\Quillan"
e2e_expect "QuietUninstallString" "$(registry_value QuietUninstallString)" \
    "\"$(e2e_windows_env LOCALAPPDATA)\\Programs\\Quillan\\uninstall.exe\" /S"
e2e_expect "NoModify" "$(registry_value NoModify)" "0x1"
e2e_expect "NoRepair" "$(registry_value NoRepair)" "0x1"
[ -n "$(registry_value Publisher)" ] || e2e_fail "no Publisher"
[ -n "$(registry_value DisplayIcon)" ] || e2e_fail "no DisplayIcon"
[ -n "$(registry_value UninstallString)" ] || e2e_fail "no UninstallString"

link=$HOME/Desktop/Quillan.lnk
rm -f "$link"
e2e_note "the installed program runs and keeps its settings beside itself"
e2e_start "$folder/quillan.exe"
e2e_wait_main_window
running=$E2E_PID

e2e_note "while it runs, a silent install or uninstall fails and changes nothing"
before=$(cd "$folder" && sha256sum quillan.exe uninstall.exe)
status=0
e2e_wine "$setup" /S >/dev/null 2>&1 || status=$?
e2e_expect "setup /S over the running program: exit status" "$status" 3
# _?= runs the uninstaller in place, so that its exit code is its own.
status=0
e2e_wine "$folder/uninstall.exe" /S "_?=$(e2e_windows_env LOCALAPPDATA)\Programs\Quillan" \
    >/dev/null 2>&1 || status=$?
e2e_expect "uninstall /S under the running program: exit status" "$status" 3
e2e_expect "installed files" "$(cd "$folder" && sha256sum quillan.exe uninstall.exe)" "$before"
e2e_expect "DisplayName" "$(registry_value DisplayName)" "Quillan"
kill -0 "$running" 2>/dev/null || e2e_fail "the running program was ended"

e2e_note "その他 > ﾃﾞｨｽｸﾄｯﾌﾟにｼｮｰﾄｶｯﾄ作成 links the desktop to the installed program"
e2e_key F10 Right Down Return
e2e_until 20 test -s "$link" || e2e_fail "no $link"
e2e_wait_main_window
e2e_close_main_window
e2e_expect "exit status" "$E2E_STATUS" 0
[ -f "$folder/quillan.INI" ] || e2e_fail "no quillan.INI beside the installed program"

e2e_note "silent uninstall"
# The uninstaller runs on from a copy of itself in the temporary folder: wait for its work.
e2e_wine "$folder/uninstall.exe" /S >/dev/null 2>&1 || e2e_fail "uninstall /S failed"
e2e_until 60 test ! -e "$folder" || e2e_fail "left behind: $(ls -A "$folder")"
e2e_until 20 sh -c '! "$1" reg query "$2" >/dev/null 2>&1' _ "$E2E_WINE" "$key" ||
    e2e_fail "the Apps entry stays"
[ ! -e "$start_menu_entry" ] || e2e_fail "the Start menu entry stays"
[ ! -e "$link" ] || e2e_fail "the desktop shortcut to the removed program stays"

e2e_note "a Quillan.lnk on the desktop that is not a link to it stays"
e2e_wine "$setup" /S >/dev/null 2>&1 || e2e_fail "setup /S failed"
echo "not a link" >"$link"
e2e_wine "$folder/uninstall.exe" /S >/dev/null 2>&1 || e2e_fail "uninstall /S failed"
e2e_until 60 test ! -e "$folder" || e2e_fail "left behind: $(ls -A "$folder")"
e2e_expect "the other Quillan.lnk" "$(cat "$link")" "not a link"
rm -f "$link"
e2e_note "passed"
