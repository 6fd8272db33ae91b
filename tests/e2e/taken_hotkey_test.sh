#!/usr/bin/env bash
# A combination that another program took before Dalvoren started: Ctrl+Alt+K is held by a
# helper, so its hotkey is told in a notification beside the tray icon and the others still
# fire from SendInput. Then a key-sequence hotkey of 300 characters pressed twice, the second
# time while the first is still being typed into another program's edit: 300 arrive.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/definitions_lib.sh"
e2e_begin taken_hotkey

HOTKEYS_PROBE=${HOTKEYS_PROBE:-$(dirname "$E2E_DRIVER")/../wine/hotkeys_probe.exe}
[[ -f $HOTKEYS_PROBE ]] || fail "no $HOTKEYS_PROBE (build the windows preset first)"
cp "$HOTKEYS_PROBE" "$E2E_APP_DIR/hotkeys_probe.exe"
readonly probe_title="Dalvoren hotkeys probe"
readonly holder_title="Dalvoren hotkey holder"

sequence=
for _ in $(seq 30); do sequence+=abcdefghij; done
record=$E2E_APP_DIR/started.txt
program="$(windows_path "$E2E_APP_DIR/hotkeys_probe.exe") record $(windows_path "$record")"
{
  hkd_string "Hotkey definitions, version 1.0"
  hkd_byte 1
  # description, action index, parameter, Ctrl Alt Shift Win, key index, on
  hkd_string "Блокировка"; hkd_byte 2; hkd_byte 0; hkd_string "$program"; ctrl_alt; hkd_byte 2; hkd_byte 38; hkd_byte 9
  hkd_string "Показать"; hkd_byte 2; hkd_byte 3; ctrl_alt; hkd_byte 2; hkd_byte 80; hkd_byte 9
  hkd_string "Текст"; hkd_byte 2; hkd_byte 1; hkd_long_string "$sequence"; ctrl_alt; hkd_byte 2; hkd_byte 78; hkd_byte 9
  hkd_byte 0
} >"$E2E_APP_DIR/dalvoren.hkd"

"$WINE_RUN" "$E2E_APP_DIR/hotkeys_probe.exe" hold >>"$E2E_ARTIFACTS/$E2E_NAME.log" 2>&1 &
_e2e_pids+=("$!")
wait_for 10 driver is-visible "$holder_title" || fail "the helper did not take Ctrl+Alt+K"

start_dalvoren
wait_main_window

told() { driver tray-tips | grep -qF "«Блокировка»: комбинацию Ctrl+Alt+K заняла другая программа"; }
wait_for 15 told || fail "no notification of the taken Ctrl+Alt+K (on screen: $(driver tray-tips))"
screenshot "$E2E_NAME-told"

# The other hotkeys work: Esc hides the window, Ctrl+Alt+F12 shows it again.
driver focus "$E2E_MAIN_HWND" >/dev/null || fail "cannot focus the main window"
driver send-keys 1b
wait_for 5 not driver is-visible "$E2E_MAIN_HWND" || fail "Esc did not hide the main window"
driver send-keys 11+12+7b
wait_for 5 driver is-visible "$E2E_MAIN_HWND" || fail "Ctrl+Alt+F12 did not show the main window"
# Ctrl+Alt+K stays the helper's: no program starts.
driver send-keys 11+12+4b
sleep 1
[[ ! -f $record ]] || fail "Ctrl+Alt+K started the program although another program holds it"

# The sequence pressed twice, 0.4 s apart: typed once.
"$WINE_RUN" "$E2E_APP_DIR/hotkeys_probe.exe" edit >>"$E2E_ARTIFACTS/$E2E_NAME.log" 2>&1 &
_e2e_pids+=("$!")
wait_for 10 driver is-visible "$probe_title" || fail "the typing probe did not show its window"
driver focus "$probe_title" >/dev/null || fail "cannot focus the typing probe"
driver send-keys 11+12+79 &
sleep 0.4
driver send-keys 11+12+79
wait "$!"
edit_text() { driver texts "$probe_title" | sed -n 's/^Edit\t//p'; }
settled() {
  local before
  before=$(edit_text)
  sleep 1
  [[ -n $before && $before == "$(edit_text)" ]]
}
wait_for 20 settled || fail "the probe's edit never settled"
typed=$(edit_text)
echo "typed ${#typed} characters: $typed" >>"$E2E_ARTIFACTS/$E2E_NAME.log"
# The second press's own Ctrl and Alt, held while the first one types, may turn a few of its
# keys into combinations; a second copy would add 300 more.
((${#typed} <= 300)) || fail "two presses typed ${#typed} characters, more than the sequence's 300"
((${#typed} >= 290)) || fail "two presses typed only ${#typed} of the sequence's 300 characters"
[[ $typed == abcdefghijabcdefghij* ]] || fail "the typed text does not start with the sequence: $typed"
driver close "$probe_title" >/dev/null
