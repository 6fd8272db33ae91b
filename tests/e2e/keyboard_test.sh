#!/usr/bin/env bash
# The windows as a keyboard user meets them, with real key input (SendInput): Tab reaches every
# field and button, flat tool-bar and browse buttons included, and comes round both ways; typing
# goes into the field that had the focus after the window was re-activated and after a message
# box (the slot editor's refused file name included); a button that disables itself under the
# focus passes it on; Enter and Esc press the default and cancel buttons, in the hotkey conflict
# window too; a slot of the slot editor is picked with Space; the masked time takes "9:05" typed
# from its start. The main window and the settings: keyboard_main_test.sh.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/keyboard_lib.sh"
e2e_begin keyboard

readonly task_editor='Планирование задач'
readonly hotkey_editor='Редактор горячих клавиш'
readonly slot_editor='Создание элемента'
readonly about='О программе от 09.11.98'

start_dalvoren
wait_main_window

# --- the task editor: flat buttons, the masked time, a message box ---------------------------
driver menu-click "$E2E_MAIN_HWND" "Меню/$task_editor" >/dev/null
driver wait-window "$task_editor" 5000 >/dev/null || fail "the task editor did not open"
driver click "$task_editor" "Добавить" >/dev/null
wait_for 5 bash -c "[[ \$('$WINE_RUN' '$E2E_DRIVER' list-items '$task_editor' | tr -d '\r') == '1  ' ]]" ||
  fail "no line for the new task"
driver list-select "$task_editor" 0 >/dev/null
walk "$task_editor" task-editor "speedbutton Добавить" "speedbutton Удалить" \
  "speedbutton Применить" "speedbutton Закрыть" "button ..." "edit __:__"

tab_to "$task_editor" "edit __:__"
keys 24 # Home: the caret at the start
driver send-text "9:05"
expect_eq "9:05 typed into the time from its start" "_9:05" "$(driver edit-text "$task_editor" 4 | tr -d '\r')"
keys 24 10+23 2e # Home, Shift+End, Delete: the time cleared
expect_eq "the cleared time" "__:__" "$(driver edit-text "$task_editor" 4 | tr -d '\r')"

# Apply by the keyboard with no time: the message box, answered with Enter; the focus is back on
# the button, and typing on works.
tab_to "$task_editor" "speedbutton Применить"
keys 20
box=$(driver wait-msgbox 5000) || fail "Apply without a time showed no message"
[[ $box == *"Не задано время"* ]] || fail "Apply without a time: $box"
keys 0d
wait_for 5 not driver wait-msgbox 100 || fail "Enter did not close the message box"
expect_eq "the focus after the message box" "speedbutton Применить" "$(focused "$task_editor")"
tab_to "$task_editor" "edit __:__"
driver send-text "1230"
expect_eq "the time typed after the message box" "12:30" "$(driver edit-text "$task_editor" 4 | tr -d '\r')"

keys 1b # Esc closes the modal editor as its close box would
wait_for 5 not driver is-visible "$task_editor" || fail "Esc did not close the task editor"

# --- the hotkey editor: re-activation, Apply disabling itself under the focus, Esc -----------
driver menu-click "$E2E_MAIN_HWND" "Меню/Горячие клавиши" >/dev/null
wait_for 10 driver is-visible "$hotkey_editor" || fail "no hotkey editor"
hotkeys=$(driver wait-window "$hotkey_editor" 0)
walk "$hotkeys" hotkey-editor "button Новая" "button Закрыть" "button ..." "button Ctrl"

tab_to "$hotkeys" "edit "
# Another window active, then the editor again: the field still has the focus.
driver focus "$E2E_MAIN_HWND" >/dev/null
driver focus "$hotkeys" >/dev/null
driver send-text "Проба"
expect_eq "typed after re-activation" "edit Проба" "$(focused "$hotkeys")"

driver set-text "$hotkeys" Edit#1 "notepad.exe"
driver click "$hotkeys" Ctrl >/dev/null
driver click "$hotkeys" Alt >/dev/null
driver combo-pick "$hotkeys" ComboBox#2 F11
tab_to "$hotkeys" "button Применить"
keys 20 # Space: Apply, which disables itself
wait_for 5 bash -c "[[ -s '$E2E_APP_DIR/dalvoren.hkd' ]]" || fail "Space on Apply wrote no definitions"
after=$(focused "$hotkeys")
[[ $after != none && $after != "the window itself" && $after != "button Применить" ]] ||
  fail "the focus after Apply disabled itself: $after"
keys 09
[[ $(focused "$hotkeys") != "$after" ]] || fail "Tab does nothing after Apply"

# The conflict window, met three times by a new row given the applied row's keys: Esc, Space on
# "Reset" and Enter on "Continue" each close it.
readonly conflict='Hotkey definition error'
driver click "$hotkeys" "Новая" >/dev/null
driver set-text "$hotkeys" Edit#0 "Второй"
meet_conflict() {
  driver click "$hotkeys" Ctrl >/dev/null
  driver click "$hotkeys" Alt >/dev/null
  driver combo-pick "$hotkeys" ComboBox#2 F11
  wait_for 10 driver is-visible "$conflict" || fail "the same keys did not bring the conflict window ($1)"
  question=$(driver wait-window "$conflict" 0)
  driver focus "$question" >/dev/null
}
meet_conflict Esc
walk "$question" conflict "button Continue" "button Reset"
keys 1b
wait_for 5 not driver is-visible "$question" || fail "Esc did not close the conflict window"
driver texts "$hotkeys" | tr -d '\r' >"$E2E_ARTIFACTS/keyboard-after-reset.txt"
! grep -qiP 'ComboBox\tF11$' "$E2E_ARTIFACTS/keyboard-after-reset.txt" || fail "Esc kept the key (Reset puts it back)"
meet_conflict "Space on Reset"
tab_to "$question" "button Reset"
keys 20
wait_for 5 not driver is-visible "$question" || fail "Space on Reset did not close the conflict window"
meet_conflict Enter
# The window keeps its focus between showings (on Reset, from the round before).
expect_eq "the focus as the conflict window comes again" "button Reset" "$(focused "$question")"
tab_to "$question" "button Continue"
keys 0d
wait_for 5 not driver is-visible "$question" || fail "Enter did not close the conflict window"
driver texts "$hotkeys" | tr -d '\r' | grep -qiP 'ComboBox\tF11$' || fail "Enter did not continue with the key"
driver focus "$hotkeys" >/dev/null
[[ $(focused "$hotkeys") != none && $(focused "$hotkeys") != "the window itself" ]] ||
  fail "the focus after the conflict window: $(focused "$hotkeys")"

keys 1b # Esc: Закрыть, which asks about the new row
box=$(driver wait-msgbox 5000) || fail "Esc with a new row asked nothing"
[[ $box == *"Были произведены изменения. Записать их?"* ]] || fail "the question on Esc: $box"
driver msgbox-answer no >/dev/null
wait_for 5 not driver is-visible "$hotkeys" || fail "Esc did not close the hotkey editor"

# --- the slot editor: a slot picked by the keyboard, browse buttons by Tab, a refused file name
# and typing on after its box, Esc is Cancel ---------------------------------------------------
driver menu-click "$E2E_MAIN_HWND" "Меню/$slot_editor" >/dev/null
slots_window=$(driver wait-window "$slot_editor" 5000) || fail "no slot editor"
driver focus "$slots_window" >/dev/null
# The fields open for input once a slot is picked: Space on the first cell, as a click does.
tab_to "$slot_editor" "image "
keys 20
sleep 0.3
walk "$slot_editor" slot-editor "image " "edit " "button ..." "button OK" "button Отмена" "button Maximized"

# The program path: the first field after the cells.
tab_to "$slot_editor" "image "
keys 09
expect_eq "the field after the slots" "edit " "$(focused "$slot_editor")"
driver send-text 'C:\a|'
box=$(driver wait-msgbox 5000) || fail "a refused file name showed no message"
[[ $box == *'Invalid file name - C:\a|.'* ]] || fail "the message for a refused file name: $box"
keys 0d
wait_for 5 not driver wait-msgbox 100 || fail "Enter did not close the message box"
keys 08 # Backspace: the bar goes again
driver send-text "b"
expect_eq "typed after the message box" 'edit C:\ab' "$(focused "$slot_editor")"
keys 1b
wait_for 5 not driver is-visible "$slot_editor" || fail "Esc did not close the slot editor"

# --- the About window: Enter presses OK ------------------------------------------------------
driver menu-click "$E2E_MAIN_HWND" "Меню/О программе" >/dev/null
wait_for 10 driver is-visible "$about" || fail "no About window"
driver focus "$about" >/dev/null
keys 0d
wait_for 5 not driver is-visible "$about" || fail "Enter did not close the About window"

quit_dalvoren
