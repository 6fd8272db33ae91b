#!/usr/bin/env bash
# Hotkeys from a definitions file beside dalvoren.exe, pressed with SendInput: Ctrl+Alt+F12
# "Показать" shows the main window hidden with Esc, Ctrl+Alt+F11 starts a program with its whole
# command line, Ctrl+Alt+F10 types its key sequence into the focused edit of another program.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/definitions_lib.sh"
e2e_begin hotkeys

HOTKEYS_PROBE=${HOTKEYS_PROBE:-$(dirname "$E2E_DRIVER")/../wine/hotkeys_probe.exe}
[[ -f $HOTKEYS_PROBE ]] || fail "no $HOTKEYS_PROBE (build the windows preset first)"
cp "$HOTKEYS_PROBE" "$E2E_APP_DIR/hotkeys_probe.exe"
readonly probe_title="Dalvoren hotkeys probe"

# A Linux path as Wine's Z: drive sees it.

record=$E2E_APP_DIR/started.txt
program="$(windows_path "$E2E_APP_DIR/hotkeys_probe.exe") record $(windows_path "$record") one \"two three\""
{
  hkd_string "Hotkey definitions, version 1.0"
  hkd_byte 1
  # description, action index, parameter, Ctrl Alt Shift Win, key index, on
  hkd_string "Показать"; hkd_byte 2; hkd_byte 3; ctrl_alt; hkd_byte 2; hkd_byte 80; hkd_byte 9
  hkd_string "Пробник"; hkd_byte 2; hkd_byte 0; hkd_string "$program"; ctrl_alt; hkd_byte 2; hkd_byte 79; hkd_byte 9
  hkd_string "Текст"; hkd_byte 2; hkd_byte 1; hkd_string "Hello, World{ENTER}"; ctrl_alt; hkd_byte 2; hkd_byte 78
  hkd_byte 9
  hkd_byte 0
} >"$E2E_APP_DIR/dalvoren.hkd"

start_dalvoren
wait_main_window

# "Показать" brings back the window that Esc hid.
driver focus "$E2E_MAIN_HWND" >/dev/null || fail "cannot focus the main window"
driver send-keys 1b
wait_for 5 not driver is-visible "$E2E_MAIN_HWND" || fail "Esc did not hide the main window"
driver send-keys 11+12+7b
wait_for 5 driver is-visible "$E2E_MAIN_HWND" || fail "Ctrl+Alt+F12 did not show the main window"

# The program hotkey passes its command line whole, with the window shown.
driver send-keys 11+12+7a
wait_for 10 test -f "$record" || fail "Ctrl+Alt+F11 did not start the program"
expect_eq "started program's record" "commandline=$program
show=5" "$(tr -d '\r' <"$record")"

# The key sequence goes to whatever window has the focus.
"$WINE_RUN" "$E2E_APP_DIR/hotkeys_probe.exe" edit >>"$E2E_ARTIFACTS/$E2E_NAME.log" 2>&1 &
_e2e_pids+=("$!")  # ended with the program copies when the test ends
wait_for 10 driver is-visible "$probe_title" || fail "the typing probe did not show its window"
driver focus "$probe_title" >/dev/null || fail "cannot focus the typing probe"
driver send-keys 11+12+79
typed() { driver texts "$probe_title" | grep -qxF $'Edit\tHello, World\\n'; }
wait_for 10 typed ||
  fail "Ctrl+Alt+F10 did not type its sequence (edit holds: $(driver texts "$probe_title"))"
screenshot hotkeys-typed "$(driver wait-window "$probe_title" 0)"
expect_eq "typed text" $'Edit\tHello, World\\n' "$(driver texts "$probe_title")"
driver close "$probe_title" >/dev/null
