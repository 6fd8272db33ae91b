#!/usr/bin/env bash
# The windows as a keyboard user meets them, with real key input (SendInput): Tab reaches every
# field and button, flat tool-bar and browse buttons included, and comes round both ways; typing
# goes into the field that had the focus after the window was re-activated and after a message
# box; a button that disables itself under the focus passes it on; Enter and Esc press the
# default and cancel buttons; the masked time takes "9:05" typed from its start.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin keyboard

readonly task_editor='Планирование задач'
readonly hotkey_editor='Редактор горячих клавиш'
readonly slot_editor='Создание элемента'
readonly about='О программе от 09.11.98'

# Class names come in the case their windows were made with: compared in lower case.
lower_class() { tr -d '\r' | sed -E 's/^([A-Za-z0-9]+)/\L\1/'; }
focused() { driver focused "$1" | lower_class; }
keys() { driver send-keys "$@" >/dev/null; }

# tab_to <window> <pattern>: presses Tab until the focused control matches (bash pattern).
tab_to() {
  local i
  for ((i = 0; i < 40; i++)); do
    # shellcheck disable=SC2053 # the pattern is meant
    [[ $(focused "$1") == $2 ]] && return 0
    keys 09
  done
  fail "Tab never reached '$2' in $1; the focus is on: $(focused "$1")"
}

# walk <window> <name> <stop...>: Tab round the window and back; each stop (a control's class and
# text, as `driver focused` prints it) is visited both ways, and the focus is never lost.
walk() {
  local window=$1 name=$2 forth back stop
  shift 2
  driver focus "$window" >/dev/null
  forth=$(driver tab-walk "$window" 60 | lower_class)
  back=$(driver tab-walk "$window" 60 back | lower_class)
  printf 'forth:\n%s\nback:\n%s\n' "$forth" "$back" >"$E2E_ARTIFACTS/keyboard-$name-tabs.txt"
  for stop in "$@"; do
    grep -qxF -- "$stop" <<<"$forth" || fail "$name: Tab does not reach '$stop'; it visits: $(paste -sd '|' <<<"$forth")"
    grep -qxF -- "$stop" <<<"$back" || fail "$name: Shift+Tab does not reach '$stop'"
  done
  ! grep -qxE 'none|the window itself' <<<"$forth$back" || fail "$name: Tab left the focus nowhere"
}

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
keys 1b # Esc: Закрыть
wait_for 5 not driver is-visible "$hotkeys" || fail "Esc did not close the hotkey editor"

# --- the slot editor: browse buttons by Tab, Esc is Cancel -----------------------------------
driver menu-click "$E2E_MAIN_HWND" "Меню/$slot_editor" >/dev/null
slots_window=$(driver wait-window "$slot_editor" 5000) || fail "no slot editor"
# The fields open for input once a slot is picked: a click on the first cell.
slots_helper=$(cd "$(dirname "$E2E_DRIVER")/../wine" && pwd)/launcher_slots.exe
read -r cell _ < <("$WINE_RUN" "$slots_helper" "$slots_window" | tr -d '\r')
driver post "$cell" 0x201 1 0x100010 >/dev/null && driver post "$cell" 0x202 0 0x100010 >/dev/null
sleep 0.3
walk "$slot_editor" slot-editor "button ..." "button OK" "button Отмена" "button Maximized"
keys 1b
wait_for 5 not driver is-visible "$slot_editor" || fail "Esc did not close the slot editor"

# --- the About window: Enter presses OK ------------------------------------------------------
driver menu-click "$E2E_MAIN_HWND" "Меню/О программе" >/dev/null
wait_for 10 driver is-visible "$about" || fail "no About window"
driver focus "$about" >/dev/null
keys 0d
wait_for 5 not driver is-visible "$about" || fail "Enter did not close the About window"

quit_dalvoren
