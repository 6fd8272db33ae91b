#!/usr/bin/env bash
# The tray icon as a user meets it: a single click shows the hidden window; a TaskbarCreated that
# arrives while the icon is there (any program may send one) leaves the icon working: its hint
# still follows the memory check, and "Выход" takes the icon away. Wine's shell32 logs every
# Shell_NotifyIconW call with WINEDEBUG=+systray (0 add, 1 modify, 2 delete, 4 set version).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin tray

seed() { wine_cmd reg add "$SETTINGS_KEY" /v "$1" /t REG_SZ /d "$2" /f >/dev/null; }
seed MemEn 1
seed TimeMemory 3000 # the hint turns from "Dalvoren" to the figures 3 s after the start

WINEDEBUG=+systray start_dalvoren
wait_main_window
read -r x y < <(tray_icon_point) || fail "no tray icon"
calls() { grep -a -o 'Shell_NotifyIconW dwMessage = [0-9]*' "$E2E_ARTIFACTS/tray.log" | grep -o '[0-9]*$' | tr '\n' ' '; }
expect_eq "the icon's first calls: add, version 4" "0 4 " "$(calls)"

# At 96 DPI the tray shows the icon file's 16-pixel image as drawn, not a larger one scaled:
# every opaque pixel of it on screen (Wine draws icons 2 pixels inside their cell).
sleep 0.5
shot=$E2E_ARTIFACTS/tray-icon.png
import -window root -crop "16x16+$((x + 2))+$((y + 2))" +repage "$shot"
icon=$DALVOREN_ROOT/res/dalvoren.ico
frame=$(identify -format '%p %w\n' "$icon" | awk '$2 == 16 { print $1 }')
[[ -n $frame ]] || fail "the icon file has no 16-pixel image"
convert "$icon[$frame]" -alpha extract -threshold 99.9% "$E2E_ARTIFACTS/tray-icon-opaque.png"
convert "$shot" \( "$icon[$frame]" -background white -flatten \) -compose difference -composite \
  -colorspace gray -threshold 0 "$E2E_ARTIFACTS/tray-icon-opaque.png" -compose multiply -composite \
  "$E2E_ARTIFACTS/tray-icon-diff.png"
wrong=$(convert "$E2E_ARTIFACTS/tray-icon-diff.png" -format '%[fx:round(mean*w*h)]' info:)
expect_eq "opaque pixels of the tray icon unlike the 16-pixel image" 0 "$wrong"

driver focus "$E2E_MAIN_HWND" >/dev/null || fail "cannot focus the main window"
driver send-keys 1b
wait_for 5 not driver is-visible "$E2E_MAIN_HWND" || fail "Esc did not hide the main window"
xdotool mousemove $((x + 10)) $((y + 10)) click 1
wait_for 5 driver is-visible "$E2E_MAIN_HWND" || fail "a single click on the tray icon did not show the main window"

before=$(calls)
driver broadcast TaskbarCreated || fail "could not broadcast TaskbarCreated"
# The shell still holds the icon: its add is refused as a duplicate and a modify takes.
wait_for 5 eval '[[ "$(calls)" == "$before"0\ 1\ 4\ * ]]' ||
  fail "after TaskbarCreated: calls '$(calls)', wanted '${before}0 1 4 …'"

# The hint goes on following the memory check: hovering over the icon shows the figures.
hint_shows_figures() {
  xdotool mousemove $((x + 60)) $((y - 60))
  sleep 0.2
  xdotool mousemove $((x + 10)) $((y + 10))
  sleep 1.5
  driver tray-tips | grep -q "^Физическая - [0-9]*% Виртуальная - [0-9]*%"
}
wait_for 20 hint_shows_figures || fail "the tray hint did not follow the memory check (tips: $(driver tray-tips))"
sleep 0.3
screenshot tray-hint

driver menu-click "$E2E_MAIN_HWND" "Меню/Выход" >/dev/null || fail "cannot choose Выход"
wait_for 10 not process_running "$E2E_LAST_PID" || fail "dalvoren.exe did not end"
[[ $(calls) == *" 2 " ]] || fail "the exit did not delete the tray icon (calls: $(calls))"
wait_for 3 not driver tray-dblclick || fail "the tray icon stayed after the exit"
