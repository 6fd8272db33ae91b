#!/usr/bin/env bash
# A move to monitors of other scales, in the program's own process: each window, shown at 96 DPI,
# is sent WM_DPICHANGED for 144, then 192, then back to 96 (Wine has one DPI for every monitor,
# so the message is sent from inside the process). At each DPI the window takes the suggested
# rectangle, its controls lie inside it, no text is clipped and nothing is left unpainted; back
# at 96 every control stands exactly where it stood (scaled from the design, not from the last
# scale). The program tells the system it is per-monitor aware.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin dpi_change
source "$E2E_DIR/dpi_lib.sh"
set_dpi 96

# check_at <window> <artifact name> <what> <dpi> [suffix]
check_at() { check_window_at "$1" "dpi-change-$2-$4${5:-}" "$3" "$4"; }

# round_trip <window> <artifact name> <what> <designed client width>: 96 -> 144 -> 192 -> 96.
round_trip() {
  local window=$1 name=$2 what=$3 designed=$4 from=96 dpi suggested width height
  check_at "$window" "$name" "$what" 96
  local before
  before=$(driver child-rects "$window" | tr -d '\r')
  [[ -n $before ]] || fail "$what shows no controls"
  for dpi in 144 192 96; do
    suggested=$(driver dpi-change "$window" "$from" "$dpi" | tr -d '\r') || fail "$what: no DPI change to $dpi"
    from=$dpi
    check_at "$window" "$name" "$what" "$dpi" "$([[ $dpi == 96 ]] && echo -back)"
    read -r left top width height <<<"$(window_field "$window" rect)"
    read -r s_left s_top s_right s_bottom <<<"$suggested"
    [[ "$left $top $((left + width)) $((top + height))" == "$s_left $s_top $s_right $s_bottom" ]] ||
      fail "$what at $dpi DPI stands at $left $top ${width}x$height, not at the suggested $suggested"
    read -r client_width _ <<<"$(window_field "$window" client)"
    ((client_width >= designed * dpi / 96)) ||
      fail "$what at $dpi DPI has a client area $client_width px wide, not scaled from $designed"
  done
  local after
  after=$(driver child-rects "$window" | tr -d '\r')
  [[ $after == "$before" ]] || fail "$what is not laid out as before after 144, 192 and back to 96:
before: $before
after:  $after"
}

# open_window <menu path> <title> <what>: chooses the main window's menu item; sets $window.
open_window() {
  driver menu-click "$E2E_MAIN_HWND" "$1"
  wait_for 10 driver is-visible "$2" || fail "no $3"
  window=$(driver wait-window "$2" 0)
}

start_dalvoren
wait_main_window
expect_eq "per-monitor aware" 2 "$(driver dpi-awareness "$E2E_MAIN_HWND" | tr -d '\r')"
round_trip "$E2E_MAIN_HWND" main-window "the main window" 176

open_window "Меню/О программе" "$about" "About window"
round_trip "$window" about-window "the About window" 300
driver click "$window" OK >/dev/null

open_window "Меню/$slot_editor" "$slot_editor" "slot editor"
pick_slot_with_icons "$window"
round_trip "$window" slot-editor "the slot editor" 536
driver click "$window" "Отмена" >/dev/null
wait_for 5 not driver is-visible "$slot_editor" || fail "the slot editor did not close"

open_window "Меню/Настройка" "$options" "settings window"
round_trip "$window" options-disks "the settings window, page \"Диски\"" 300
driver tab-click "$window" "Память" >/dev/null || fail "no page \"Память\""
round_trip "$window" options-memory "the settings window, page \"Память\"" 300
driver close "$window" >/dev/null
wait_for 5 not driver is-visible "$options" || fail "the settings window did not close"

open_window "Меню/$task_editor" "$task_editor" "task editor"
round_trip "$window" task-editor "the task editor" 486
driver click "$task_editor" "Закрыть" >/dev/null
wait_for 5 not driver is-visible "$task_editor" || fail "the task editor did not close"

rm -f "$E2E_APP_DIR/dalvoren.hkd"
open_window "Меню/Горячие клавиши" "$hotkey_editor" "hotkey editor"
round_trip "$window" hotkey-editor "the hotkey editor" 542
# A blank editor holds its new row, not applied: ending the program asks first.
driver close-app "$E2E_MAIN_WINPID" >/dev/null
driver wait-msgbox 10000 >/dev/null || fail "ending with the hotkey editor's new row asked nothing"
driver msgbox-answer no >/dev/null
wait_for 10 not process_running "$E2E_LAST_PID" || fail "dalvoren.exe did not quit"
