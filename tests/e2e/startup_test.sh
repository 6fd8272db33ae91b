#!/usr/bin/env bash
# dalvoren.exe starts: its main window with the menu appears, the settings key exists, Esc hides
# the window to the tray, a double-click on the tray icon brings it back, "Скрыть(Esc)" hides it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin startup

start_dalvoren
wait_main_window
expect_eq "main window title" "Dalvoren" "$(window_field "$E2E_MAIN_HWND" title)"
# A fixed single border without any title-bar buttons.
styles=$(window_field "$E2E_MAIN_HWND" style)
for unwanted in sysmenu minimizebox maximizebox sizable; do
  [[ " $styles " != *" $unwanted "* ]] || fail "the main window has '$unwanted' ($styles)"
done

expect_eq "main menu" "\
Меню [default]
  Горячие клавиши
  Создание элемента
  Планирование задач
  -
  Настройка
  О программе
  -
  Выход
Скрыть(Esc)" "$(driver menu "$E2E_MAIN_HWND")"

wine_cmd reg query "$SETTINGS_KEY" >/dev/null 2>&1 || fail "no $SETTINGS_KEY after the start"

sleep 0.5 # let the window paint before the picture
screenshot startup-main-window "$E2E_MAIN_HWND"
screenshot startup-screen

driver focus "$E2E_MAIN_HWND" >/dev/null || fail "cannot focus the main window"
driver send-keys 1b
wait_for 5 not driver is-visible "$E2E_MAIN_HWND" || fail "Esc did not hide the main window"
process_running "$E2E_LAST_PID" || fail "Esc ended the program"

tray_double_click
wait_for 5 driver is-visible "$E2E_MAIN_HWND" ||
  fail "a tray double-click did not show the main window"

driver menu-click "$E2E_MAIN_HWND" "Скрыть(Esc)"
wait_for 5 not driver is-visible "$E2E_MAIN_HWND" ||
  fail "the menu item \"Скрыть(Esc)\" did not hide the main window"
