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
  Экспорт настроек...
  Импорт настроек...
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

# The tray icon's menu, with the window hidden: a right-click opens it (a menu window of the
# system class #32768); "Показать" comes first, "Выход" last.
tray_right_click() {
  local x y
  read -r x y < <(tray_icon_point) || fail "no tray icon"
  xdotool mousemove $((x + 10)) $((y + 10)) click 3
  wait_for 5 driver is-visible class:#32768 || fail "a right-click on the tray icon opened no menu"
}
tray_right_click
sleep 0.3
screenshot startup-tray-menu
driver send-keys 28 0d # Down selects the first item, Enter chooses it
wait_for 5 not driver is-visible class:#32768 || fail "the tray menu stayed open"
wait_for 5 driver is-visible "$E2E_MAIN_HWND" || fail "the tray menu's first item did not show the window"

# The menu closes when the user clicks elsewhere, and nothing is chosen.
tray_right_click
read -r x y _ < <(window_field "$E2E_MAIN_HWND" rect)
xdotool mousemove $((x + 60)) $((y + 60)) click 1
wait_for 5 not driver is-visible class:#32768 || fail "a click elsewhere left the tray menu open"
process_running "$E2E_LAST_PID" || fail "a click beside the tray menu ended the program"

tray_right_click
driver send-keys 26 0d # Up wraps to the last item, "Выход"
wait_for 10 not process_running "$E2E_LAST_PID" || fail "\"Выход\" in the tray menu did not end the program"
