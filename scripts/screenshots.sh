#!/usr/bin/env bash
# Renews the pictures of docs/guide.md from the real program under Wine: starts build/windows's
# dalvoren.exe on its own Xvfb and wineserver with a few launch slots, alarms, two tasks and three
# hotkeys seeded, opens each window from the main window's menu, keeps a PNG of just that window in
# docs/images/ and closes it. The settings key and task file are reset afterwards.
#
#   bash scripts/screenshots.sh      (build the windows preset first)
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
IMAGES=${IMAGES:-$ROOT/docs/images}
export E2E_ARTIFACTS=${E2E_ARTIFACTS:-$ROOT/build/windows/artifacts}
source "$ROOT/tests/e2e/lib.sh"

# An Xvfb and wineserver of this script alone, ended by the clean-up of lib.sh.
dalvoren_wine_start --own-display
e2e_begin screenshots
mkdir -p "$IMAGES"

helpers=$(cd "$(dirname "$E2E_DRIVER")/../wine" && pwd)
slots() { wine_cmd "$helpers/launcher_slots.exe" "$@" | tr -d '\r'; }
seed() { wine_cmd reg add "$SETTINGS_KEY" /v "$1" /t REG_SZ /d "$2" /f >/dev/null; }

# shot <name> <window>: the window alone, as docs/images/<name>.png.
shot() {
  local x y w h
  sleep 0.7 # let it paint
  read -r x y w h < <(window_field "$2" rect)
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$IMAGES/$1.png"
  echo "picture: docs/images/$1.png (${w}x$h)"
}

# open <menu item> <window title>: chooses the item of "Меню" and prints the window's handle.
open() {
  driver menu-click "$E2E_MAIN_HWND" "Меню/$1" >/dev/null || fail "cannot choose $1"
  wait_for 10 driver is-visible "$2" || fail "\"$1\" did not open \"$2\""
  driver wait-window "$2" 0
}

# closed <window>: closes it with its close box and waits until it is hidden.
closed() {
  driver close "$1" >/dev/null
  wait_for 10 not driver is-visible "$1" || fail "window $1 did not close"
}

# --- what the windows show --------------------------------------------------------------------

system32='C:\windows\system32'
seed SpeedBtn1 "$system32\\notepad.exe"
seed SpeedBtn1Hint "Блокнот"
seed SpeedBtn1Bmp "$system32\\notepad.exe"
seed Picture1Name "$system32\\notepad.exe"
seed Icon1 0
seed Dir1 'C:\users\Public\Documents'
seed SpeedBtn1Type 2
seed SpeedBtn2 "$system32\\winecfg.exe"
seed SpeedBtn2Hint "Настройка Wine"
seed SpeedBtn2Bmp "$system32\\winecfg.exe"
seed Picture2Name "$system32\\winecfg.exe"
seed Icon2 0
seed SpeedBtn2Type 2
seed SpeedBtn3 "$system32\\cmd.exe"
seed SpeedBtn3Hint "Командная строка"
seed Picture3Name "$system32\\shell32.dll"
seed Icon3 3
seed SpeedBtn3Type 2
seed DiskEn 1
seed TimeDisk 3000
seed MemEn 1
seed MinPhys 0
seed MinVirt 0

# The task file: a message every morning and a program on Friday evenings.
printf '%s\r\n' '[Task]' 'Count=2' \
  '[Program1]' 'Text=Пора проверить почту' 'Time=10:30' 'Descript=почта' 'FileName=' 'Directory=' \
  'Run=every' 'WindowsState=2' \
  '[Program2]' 'Text=' 'Time=18:00' 'Descript=резервная копия' "FileName=$system32\\xcopy.exe" \
  'Directory=C:\users\Public' 'Run=пятница' 'WindowsState=1' |
  iconv -f UTF-8 -t CP1251 >"$TASK_FILE"

# The hotkey definitions beside the program (the format of src/hotkeys/definitions_file.cpp).
hkd_byte() { printf "\\x$(printf %02x "$1")"; }
hkd_string() {
  local LC_ALL=C bytes
  bytes=$(printf '%s' "$1" | iconv -f UTF-8 -t CP1251) || fail "not Windows-1251 text: $1"
  hkd_byte 6
  hkd_byte "${#bytes}"
  printf '%s' "$bytes"
}
ctrl_alt() { hkd_byte 9; hkd_byte 9; hkd_byte 8; hkd_byte 8; }
{
  hkd_string "Hotkey definitions, version 1.0"
  hkd_byte 1
  # description, action index, parameter, Ctrl Alt Shift Win, key index, on
  hkd_string "Подпись"; hkd_byte 2; hkd_byte 1; hkd_string "Best regards,{ENTER}Ivan"; ctrl_alt; hkd_byte 2; hkd_byte 78; hkd_byte 9
  hkd_string "Блокнот"; hkd_byte 2; hkd_byte 0; hkd_string "notepad.exe"; ctrl_alt; hkd_byte 2; hkd_byte 79; hkd_byte 9
  hkd_string "Показать"; hkd_byte 2; hkd_byte 3; ctrl_alt; hkd_byte 2; hkd_byte 80
  hkd_byte 9
  hkd_byte 0
} >"$E2E_APP_DIR/dalvoren.hkd"

# --- the windows ------------------------------------------------------------------------------

start_dalvoren
wait_main_window
sleep 4 # the first disk check fills the drive list
shot main-window "$E2E_MAIN_HWND"

# The tray icon's menu, opened by a right-click, then closed with Esc.
read -r x y < <(driver tray-dblclick)
xdotool mousemove $((x + 10)) $((y + 10)) click 3
wait_for 5 driver is-visible class:#32768 || fail "no tray menu"
shot tray-menu class:#32768
driver send-keys 1b
wait_for 5 not driver is-visible class:#32768 || fail "Esc did not close the tray menu"

# The slot editor with slot 4 filled as a user would, then left with Cancel.
editor=$(open "Создание элемента" "Создание элемента")
mapfile -t cells < <(slots "$editor")
read -r cell4 _ <<<"${cells[3]}"
driver post "$cell4" 0x201 1 0x100010 >/dev/null && driver post "$cell4" 0x202 0 0x100010 >/dev/null
sleep 0.3
driver set-text "$editor" Edit#0 "$system32\\taskmgr.exe"
driver set-text "$editor" Edit#1 'C:\users\Public'
driver set-text "$editor" Edit#2 "Диспетчер задач"
list=$(driver child "$editor" ListBox) || fail "no icon list"
driver post "$list" 0x201 1 0x130013 >/dev/null && driver post "$list" 0x202 0 0x130013 >/dev/null
driver click "$editor" "Normal" >/dev/null
shot slot-editor "$editor"
driver click "$editor" "Отмена" >/dev/null
wait_for 10 not driver is-visible "$editor" || fail "Cancel did not close the slot editor"

# The monitor settings, one picture a page.
options=$(open "Настройка" "Настройки")
driver tab-click "$options" "Диски" >/dev/null
driver combo-pick "$options" ComboBox#0 c: >/dev/null 2>&1 || echo "note: drive C: not chosen"
driver set-edit "$options" 2 2000 >/dev/null
shot settings-disks "$options"
driver tab-click "$options" "Память" >/dev/null
driver set-edit "$options" 0 10 >/dev/null
driver set-edit "$options" 1 20 >/dev/null
shot settings-memory "$options"
closed "$options"

# The task editor (a modal window), showing the first task.
tasks=$(open "Планирование задач" "Планирование задач")
driver list-select "$tasks" 0 >/dev/null || fail "cannot select the first task"
shot task-editor "$tasks"
closed "$tasks"

hotkeys=$(open "Горячие клавиши" "Редактор горячих клавиш")
shot hotkey-editor "$hotkeys"
closed "$hotkeys"

about=$(open "О программе" "О программе от 09.11.98")
shot about "$about"
driver click "$about" "OK" >/dev/null
wait_for 10 not driver is-visible "$about" || fail "OK did not close the About window"

# Export to a file, then the question that an import of it asks, answered "Нет".
# A folder a user would choose, so the picture shows a plain path.
backup=$WINEPREFIX/drive_c/users/Public/Dalvoren.dvs
# shellcheck disable=SC2016 # expanded when the clean-up runs
E2E_CLEANUP+=('rm -f "$backup"')
for command in "Экспорт настроек" "Импорт настроек"; do
  driver menu-click "$E2E_MAIN_HWND" "Меню/$command..." >/dev/null || fail "cannot choose $command..."
  wait_for 10 driver is-visible "$command" || fail "no dialog $command"
  driver set-edit "$command" 0 'C:\users\Public\Dalvoren.dvs' >/dev/null
  driver focus "$command" >/dev/null
  driver send-keys 0d >/dev/null
  driver wait-msgbox 10000 >/dev/null || fail "$command showed no message"
  [[ $command == "Экспорт настроек" ]] && driver msgbox-answer ok >/dev/null && sleep 0.5
done
shot import-question class:#32770
driver msgbox-answer no >/dev/null

quit_dalvoren
