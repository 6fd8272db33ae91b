#!/usr/bin/env bash
# The main window, the About window, the slot editor, the monitor settings (both pages), the task
# editor, the hotkey editor and its conflict window at 96, 144 and 192 DPI: each looks like the 96-DPI one, larger. The menu bar stays on one line (a wrapped bar would push the launch group out of the
# client area), every control lies inside its window, no label or button text is clipped, and
# no control leaves part of its area unpainted (black).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin dpi
source "$E2E_DIR/dpi_lib.sh"

conflict="Hotkey definition error"
# The prefix is shared with the other tests: back to 96 DPI whatever happens.
E2E_CLEANUP+=("set_dpi 96")

check_window() { check_window_at "$1" "dpi-$dpi-$2" "$3" "$dpi"; }

# ctrl_alt_f9_row <description>: the hotkey editor's current row named and given Ctrl+Alt+F9. Clicks
# are posted and texts sent, so each step is let land before the next, as a user's would.
ctrl_alt_f9_row() {
  driver set-text "$editor" Edit#0 "$1"
  sleep 0.3
  driver click "$editor" Ctrl >/dev/null
  driver click "$editor" Alt >/dev/null
  sleep 0.3
  driver combo-pick "$editor" ComboBox#2 F9
  sleep 0.5
}

# open_window <menu path> <title> <what>: chooses the main window's menu item; sets $window.
open_window() {
  driver menu-click "$E2E_MAIN_HWND" "$1"
  wait_for 10 driver is-visible "$2" || fail "no $3 at $dpi DPI"
  window=$(driver wait-window "$2" 0)
}

for dpi in 96 144 192; do
  set_dpi "$dpi"
  rm -f "$E2E_APP_DIR/dalvoren.hkd" # each round's hotkey editor starts blank
  start_dalvoren
  wait_main_window
  read -r _ _ width height <<<"$(window_field "$E2E_MAIN_HWND" rect)"
  ((width >= 176 * dpi / 96)) || fail "at $dpi DPI the main window is $width px wide, not scaled"
  check_window "$E2E_MAIN_HWND" main-window "main window"

  open_window "Меню/О программе" "$about" "About window"
  check_window "$window" about-window "About window"
  driver click "$window" OK >/dev/null

  # The slot editor with a slot picked and a file of icons listed, so its cells and the icon
  # list draw their pictures.
  open_window "Меню/$slot_editor" "$slot_editor" "slot editor"
  pick_slot_with_icons "$window"
  check_window "$window" slot-editor "slot editor"
  driver click "$window" "Отмена" >/dev/null
  wait_for 5 not driver is-visible "$slot_editor" || fail "the slot editor did not close at $dpi DPI"

  open_window "Меню/Настройка" "$options" "settings window"
  check_window "$window" options-disks "settings window, page \"Диски\""
  driver tab-click "$window" "Память" >/dev/null || fail "no page \"Память\" at $dpi DPI"
  check_window "$window" options-memory "settings window, page \"Память\""
  driver close "$window" >/dev/null
  wait_for 5 not driver is-visible "$options" || fail "the settings window did not close at $dpi DPI"

  # The task editor is modal: it comes and goes before the hotkey editor, which stays on top.
  open_window "Меню/$task_editor" "$task_editor" "task editor"
  check_window "$window" task-editor "task editor"
  driver click "$task_editor" "Закрыть" >/dev/null
  wait_for 5 not driver is-visible "$task_editor" || fail "the task editor did not close at $dpi DPI"

  open_window "Меню/Горячие клавиши" "$hotkey_editor" "hotkey editor"
  check_window "$window" hotkey-editor "hotkey editor"
  # The conflict window: a row applied, a new row given the same keys.
  editor=$window
  ctrl_alt_f9_row "Первая"
  driver click "$editor" "Применить" >/dev/null
  sleep 0.5
  driver click "$editor" "Новая" >/dev/null
  sleep 0.5
  ctrl_alt_f9_row "Вторая"
  wait_for 10 driver is-visible "$conflict" || fail "no conflict window at $dpi DPI"
  check_window "$(driver wait-window "$conflict" 0)" conflict "conflict window"
  driver click "$conflict" Reset >/dev/null
  wait_for 5 not driver is-visible "$conflict" || fail "Reset did not close the conflict window at $dpi DPI"
  # The editor holds the new row, not applied: ending the program asks first.
  driver close-app "$E2E_MAIN_WINPID" >/dev/null
  box=$(driver wait-msgbox 10000) || fail "ending with the hotkey editor's row unapplied asked nothing at $dpi DPI"
  [[ $box == *"Были произведены изменения. Записать их?"* ]] || fail "the question at $dpi DPI reads: $box"
  driver msgbox-answer no >/dev/null
  wait_for 10 not process_running "$E2E_LAST_PID" || fail "dalvoren.exe did not quit at $dpi DPI"
done
