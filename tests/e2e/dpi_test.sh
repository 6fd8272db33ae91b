#!/usr/bin/env bash
# The main window, the About window, the task editor and the hotkey editor at 96, 144 and 192 DPI:
# each looks like the 96-DPI one,
# larger. The menu bar stays on one line (a wrapped bar would push the launch group out of the
# client area), every control lies inside its window, and no label or button text is clipped.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin dpi

about="О программе от 09.11.98"
task_editor="Планирование задач"
hotkey_editor="Редактор горячих клавиш"
fonts_key='HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'
desktop_key='HKCU\Control Panel\Desktop'

set_dpi() {
  wine_cmd reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  wine_cmd reg add "$fonts_key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}
# The prefix is shared with the other tests: back to 96 DPI whatever happens.
E2E_CLEANUP+=("set_dpi 96")

for dpi in 96 144 192; do
  set_dpi "$dpi"
  start_dalvoren
  wait_main_window
  sleep 0.5 # let the window paint before the picture
  screenshot "dpi-$dpi-main-window" "$E2E_MAIN_HWND"
  read -r _ _ width height <<<"$(window_field "$E2E_MAIN_HWND" rect)"
  ((width >= 176 * dpi / 96)) || fail "at $dpi DPI the main window is $width px wide, not scaled"
  driver layout-check "$E2E_MAIN_HWND" >"$E2E_ARTIFACTS/dpi-$dpi-main.txt" ||
    fail "main window at $dpi DPI: $(tr -d '\r' <"$E2E_ARTIFACTS/dpi-$dpi-main.txt")"

  driver menu-click "$E2E_MAIN_HWND" "Меню/О программе"
  wait_for 10 driver is-visible "$about" || fail "no About window at $dpi DPI"
  window=$(driver wait-window "$about" 0)
  sleep 0.5
  screenshot "dpi-$dpi-about-window" "$window"
  driver layout-check "$window" >"$E2E_ARTIFACTS/dpi-$dpi-about.txt" ||
    fail "About window at $dpi DPI: $(tr -d '\r' <"$E2E_ARTIFACTS/dpi-$dpi-about.txt")"
  driver click "$window" OK >/dev/null

  # The task editor is modal: it comes and goes before the hotkey editor, which stays on top.
  driver menu-click "$E2E_MAIN_HWND" "Меню/$task_editor"
  wait_for 10 driver is-visible "$task_editor" || fail "no task editor at $dpi DPI"
  window=$(driver wait-window "$task_editor" 0)
  sleep 0.5
  screenshot "dpi-$dpi-task-editor" "$window"
  driver layout-check "$window" >"$E2E_ARTIFACTS/dpi-$dpi-task-editor.txt" ||
    fail "task editor at $dpi DPI: $(tr -d '\r' <"$E2E_ARTIFACTS/dpi-$dpi-task-editor.txt")"
  driver click "$task_editor" "Закрыть" >/dev/null
  wait_for 5 not driver is-visible "$task_editor" || fail "the task editor did not close at $dpi DPI"

  driver menu-click "$E2E_MAIN_HWND" "Меню/Горячие клавиши"
  wait_for 10 driver is-visible "$hotkey_editor" || fail "no hotkey editor at $dpi DPI"
  window=$(driver wait-window "$hotkey_editor" 0)
  sleep 0.5
  screenshot "dpi-$dpi-hotkey-editor" "$window"
  driver layout-check "$window" >"$E2E_ARTIFACTS/dpi-$dpi-hotkey-editor.txt" ||
    fail "hotkey editor at $dpi DPI: $(tr -d '\r' <"$E2E_ARTIFACTS/dpi-$dpi-hotkey-editor.txt")"
  quit_dalvoren
done
