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
readonly options_title='Настройка'
readonly options_window='Настройки'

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

helpers=$(cd "$(dirname "$E2E_DRIVER")/../wine" && pwd)
slots() { "$WINE_RUN" "$helpers/launcher_slots.exe" "$@" | tr -d '\r'; }
colours() { convert "$1" -format '%k' info:; }
seed() { wine_cmd reg add "$SETTINGS_KEY" /v "$1" /t REG_SZ /d "$2" /f >/dev/null; }

# Slots 1 and 6 start a probe that records its working directory, which tells them apart.
mkdir -p "$E2E_APP_DIR/one" "$E2E_APP_DIR/six"
cp "$helpers/launcher_probe.exe" "$E2E_APP_DIR/probe.exe"
record=$E2E_APP_DIR/record.txt
export DALVOREN_PROBE_OUT
DALVOREN_PROBE_OUT=$(windows_path "$record")
for slot in 1 6; do
  seed "SpeedBtn$slot" "$(windows_path "$E2E_APP_DIR/probe.exe")"
  seed "Dir$slot" "$(windows_path "$E2E_APP_DIR/$([[ $slot == 1 ]] && echo one || echo six)")"
done
# started_in <dir>: the probe ran, in that directory of the test's own.
started_in() {
  wait_for 10 test -f "$record" || fail "$2: no program started"
  expect_eq "$2: the slot's directory" "$(windows_path "$E2E_APP_DIR/$1")" "$(sed -n 's/^directory=//p' "$record" | tr -d '\r')"
  rm -f "$record"
  # The started program may take the foreground: the user comes back to the main window, whose
  # slot still has the focus.
  sleep 0.5
  driver focus "$E2E_MAIN_HWND" >/dev/null
}
# shows_focus <cell> <what>: a blank cell shows one colour; the focus mark adds more.
shows_focus() {
  screenshot "keyboard-main-cell" "$1" >/dev/null
  (($(colours "$E2E_ARTIFACTS/keyboard-main-cell.png") > 1))
}

start_dalvoren
wait_main_window

# --- the main window: the launch slots are one tab stop, arrows move on their grid, Enter and
# Space start the focused slot's program ------------------------------------------------------
mapfile -t cells < <(slots "$E2E_MAIN_HWND" | cut -d' ' -f1)
expect_eq "launch slots" 12 "${#cells[@]}"
walk "$E2E_MAIN_HWND" main-window "listbox " "image "
grep -c '^image ' <"$E2E_ARTIFACTS/keyboard-main-window-tabs.txt" | grep -qx 2 ||
  fail "the launch slots are not one tab stop each way: $(paste -sd '|' "$E2E_ARTIFACTS/keyboard-main-window-tabs.txt")"
driver focus "$E2E_MAIN_HWND" >/dev/null
tab_to "$E2E_MAIN_HWND" "image "
sleep 0.3
shows_focus "${cells[0]}" || fail "the focused slot 1 shows no focus mark"
keys 27 28 # Right, Down: slot 6
sleep 0.3
shows_focus "${cells[5]}" || fail "Right and Down did not move the focus to slot 6"
! shows_focus "${cells[0]}" || fail "slot 1 keeps a focus mark after the focus left it"
keys 0d
started_in six "Enter on slot 6"
keys 20
started_in six "Space on slot 6"
keys 25 # Left: slot 5, which is empty: nothing starts, no box
keys 0d
sleep 1
[[ ! -f $record ]] || fail "Enter on the empty slot 5 started a program"
! driver wait-msgbox 300 >/dev/null 2>&1 || fail "Enter on the empty slot 5 showed a box"
keys 26 # Up: slot 1
keys 20
started_in one "Space on slot 1"
# Tab leaves the group from the slot last focused, and comes back to it.
keys 09
[[ $(focused "$E2E_MAIN_HWND") == "listbox "* ]] || fail "Tab from the slots went to: $(focused "$E2E_MAIN_HWND")"
keys 10+09
keys 0d
started_in one "Enter on slot 1 after Tab and Shift+Tab"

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

# --- the monitor settings: both pages by the keyboard, typing after re-activation and after an
# error box, Enter and Space on OK, Esc as the close box ----------------------------------------
open_options() {
  driver menu-click "$E2E_MAIN_HWND" "Меню/$options_title" >/dev/null
  wait_for 10 driver is-visible "$options_window" || fail "no window \"$options_window\""
  options=$(driver wait-window "$options_window" 0)
  driver focus "$options" >/dev/null
}
# ok_answered <what>: OK's message, answered with Enter, and the window gone.
ok_answered() {
  box=$(driver wait-msgbox 5000) || fail "$1 showed no message"
  [[ $box == *"Новые параметры вступят в силу только после перезагрузки"* ]] || fail "$1: $box"
  keys 0d
  wait_for 5 not driver is-visible "$options" || fail "$1: the window stays open"
}
open_options
walk "$options" options-disks "systabcontrol32 " "msctls_trackbar32 " "edit 0" "button Авто запуск" "button OK"
grep -q '^combobox ' "$E2E_ARTIFACTS/keyboard-options-disks-tabs.txt" || fail "Tab does not reach the drive box"
tab_to "$options" "systabcontrol32 "
keys 25 # Left: the page "Память"
walk "$options" options-memory "systabcontrol32 " "msctls_trackbar32 " "edit 0" "button OK"
expect_eq "stops on the page \"Память\"" 2 "$(grep -c '^edit' <<<"$(sed -n '/^forth:/,/^back:/p' "$E2E_ARTIFACTS/keyboard-options-memory-tabs.txt")")"
tab_to "$options" "systabcontrol32 "
keys 27 # Right: back to "Диски"
tab_to "$options" "edit *"
driver focus "$E2E_MAIN_HWND" >/dev/null
driver focus "$options" >/dev/null
keys 24 10+23
driver send-text "7"
expect_eq "typed after re-activation" "edit 7" "$(focused "$options")"
keys 24 10+23
driver send-text "x"
box=$(driver wait-msgbox 5000) || fail "a letter in the megabytes showed no message"
[[ $box == *"'x' is not a valid integer value."* ]] || fail "the message for a letter: $box"
keys 0d
wait_for 5 not driver wait-msgbox 100 || fail "Enter did not close the message box"
keys 24 10+23
driver send-text "9"
expect_eq "typed after the message box" "edit 9" "$(focused "$options")"
keys 0d # Enter in the field: OK
ok_answered "Enter"
open_options
tab_to "$options" "button OK"
keys 20
ok_answered "Space on OK"
open_options
keys 1b
wait_for 5 not driver is-visible "$options" || fail "Esc did not close the settings window"
! driver wait-msgbox 300 >/dev/null 2>&1 || fail "Esc saved as OK does"

# --- the About window: Enter presses OK ------------------------------------------------------
driver menu-click "$E2E_MAIN_HWND" "Меню/О программе" >/dev/null
wait_for 10 driver is-visible "$about" || fail "no About window"
driver focus "$about" >/dev/null
keys 0d
wait_for 5 not driver is-visible "$about" || fail "Enter did not close the About window"

quit_dalvoren
