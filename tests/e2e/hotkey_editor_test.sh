#!/usr/bin/env bash
# The hotkey editor as a user meets it on a first start (no definitions file): opened from the
# menu, a hotkey made (description, program, Ctrl, Alt, a key) and applied, pressed and seen to
# start the program; then a field changed, the window closed, No answered to the question, and
# the hotkey pressed again starts the program as it was saved; message 3025 shows it again.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin hotkey_editor

HOTKEYS_PROBE=${HOTKEYS_PROBE:-$(dirname "$E2E_DRIVER")/../wine/hotkeys_probe.exe}
[[ -f $HOTKEYS_PROBE ]] || fail "no $HOTKEYS_PROBE (build the windows preset first)"
cp "$HOTKEYS_PROBE" "$E2E_APP_DIR/hotkeys_probe.exe"

readonly editor="Редактор горячих клавиш"
record=$E2E_APP_DIR/started.txt
program="$(windows_path "$E2E_APP_DIR/hotkeys_probe.exe") record $(windows_path "$record") saved"
ctrl_alt_f9() { driver send-keys 11+12+78; }

start_dalvoren
wait_main_window
driver menu-click "$E2E_MAIN_HWND" "Меню/Горячие клавиши"
wait_for 10 driver is-visible "$editor" || fail "the menu did not show the hotkey editor"
window=$(driver wait-window "$editor" 0)
styles=$(window_field "$window" style)
[[ $styles == *topmost* && $styles != *minimizebox* && $styles != *maximizebox* && $styles != *sizable* ]] ||
  fail "editor styles: $styles"
read -r width height <<<"$(window_field "$window" client)"
expect_eq "client area" "542 364" "$width $height"
driver layout-check "$window" >"$E2E_ARTIFACTS/$E2E_NAME-layout.txt" ||
  fail "editor layout: $(tr -d '\r' <"$E2E_ARTIFACTS/$E2E_NAME-layout.txt")"

# Edits: description, command line, keys to send. Drop-down lists: actions, parameters, keys.
driver set-text "$window" Edit#0 "Пробник"
driver set-text "$window" Edit#1 "$program"
driver click "$window" Ctrl >/dev/null
driver click "$window" Alt >/dev/null
driver combo-pick "$window" ComboBox#2 F9
sleep 0.5
screenshot "$E2E_NAME-made" "$window"
driver click "$window" "Применить" >/dev/null
sleep 0.5
[[ -s $E2E_APP_DIR/dalvoren.hkd ]] || fail "Apply wrote no definitions file"

ctrl_alt_f9
wait_for 10 test -f "$record" || fail "Ctrl+Alt+F9 did not start the program after Apply"
expect_eq "started program's record" "commandline=$program
show=5" "$(tr -d '\r' <"$record")"
rm -f "$record"

# A change drops the hotkeys until it is saved or thrown away.
driver set-text "$window" Edit#1 "$program changed"
ctrl_alt_f9
sleep 1
[[ ! -f $record ]] || fail "the hotkey fired while the editor held unsaved changes"

driver close "$window" >/dev/null
box=$(driver wait-msgbox) || fail "closing asked nothing"
[[ $box == *"Были произведены изменения. Записать их?"* ]] || fail "close question: $box"
screenshot "$E2E_NAME-question"
driver msgbox-answer no >/dev/null
wait_for 5 not driver is-visible "$window" || fail "No did not close the editor"

ctrl_alt_f9
wait_for 10 test -f "$record" || fail "Ctrl+Alt+F9 did not start the program after No"
expect_eq "record after No" "commandline=$program
show=5" "$(tr -d '\r' <"$record")"

# Any program may ask the hidden editor to show itself.
driver post "$window" 3025 3025 >/dev/null
wait_for 5 driver is-visible "$window" || fail "message 3025 did not show the editor"

# A new row given the saved row's combination meets the conflict window; Reset keeps it apart.
readonly conflict="Hotkey definition error"
driver click "$window" "Новая" >/dev/null
driver set-text "$window" Edit#0 "Тест"
driver click "$window" Ctrl >/dev/null
driver click "$window" Alt >/dev/null
driver combo-pick "$window" ComboBox#2 F9
wait_for 10 driver is-visible "$conflict" || fail "the same combination did not open the conflict window"
question=$(driver wait-window "$conflict" 0)
sleep 0.3
screenshot "$E2E_NAME-conflict" "$question"
driver layout-check "$question" >"$E2E_ARTIFACTS/$E2E_NAME-conflict-layout.txt" ||
  fail "conflict window layout: $(tr -d '\r' <"$E2E_ARTIFACTS/$E2E_NAME-conflict-layout.txt")"
driver texts "$question" | grep -qxF $'DalvorenLabel\tПробник' ||
  fail "the conflict window does not name the row: $(driver texts "$question")"
driver texts "$question" | grep -qF "Кобинация клавиш 'Тест' не будет работать." ||
  fail "the conflict window does not name the later row: $(driver texts "$question")"
driver click "$question" Reset >/dev/null
wait_for 5 not driver is-visible "$question" || fail "Reset did not close the conflict window"
