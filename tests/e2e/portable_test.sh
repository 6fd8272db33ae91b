#!/usr/bin/env bash
# The zip's copy as a user meets it: unpacked to a folder and started, it keeps its settings,
# tasks and hotkeys in that folder (no registry key, no %APPDATA%\Dalvoren), and moved to another
# folder they move with it. Export, every store removed, import after the question: the same bytes
# back. A damaged file is refused and changes nothing. On a disk that fills up half-way through a
# save of the hotkeys, the old definitions file stays whole and no temporary file is left.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin portable

work=$(mktemp -d "${TMPDIR:-/tmp}/dalvoren-portable.XXXXXX")
mnt=$work/small
# shellcheck disable=SC2016 # expanded when the clean-up runs
E2E_CLEANUP+=('mountpoint -q "$mnt" && umount "$mnt"; rm -rf "$work"')
DALVOREN_PACKAGE_EXE=$DALVOREN_EXE DALVOREN_DIST=$work/dist bash "$DALVOREN_ROOT/scripts/package.sh" >/dev/null
unzip -q "$work"/dist/Dalvoren-*.zip -d "$work/first"
appdata=$(dirname "$TASK_FILE")
rm -rf "$appdata"

# start_copy <folder>: starts the copy in that folder and waits for its window.
start_copy() {
  E2E_APP=$1/dalvoren.exe
  start_dalvoren
  wait_main_window
}
# answer_box <expected text> <answer> [another box follows]
answer_box() {
  local box
  box=$(driver wait-msgbox 10000) || fail "no message box: expected '$1'"
  [[ $box == *"$1"* ]] || fail "the message box reads '$box', not '$1'"
  driver msgbox-answer "$2" >/dev/null
  if [[ -n ${3:-} ]]; then
    wait_for 5 not driver wait-msgbox 0 || true
  else
    wait_for 5 not driver wait-msgbox 0 || fail "the message box stayed"
  fi
}
no_settings_key() { ! wine_cmd reg query "$SETTINGS_KEY" >/dev/null 2>&1; }

folder=$work/first/Dalvoren
start_copy "$folder"
[[ -f $folder/Dalvoren.settings ]] || fail "no settings file in the program's folder: $(ls "$folder")"
no_settings_key || fail "the portable copy made the registry key"
[[ ! -e $appdata ]] || fail "the portable copy made $appdata"
quit_dalvoren

# What the user had chosen, in the folder's stores.
printf '; Dalvoren settings\r\nDiskEn=0\r\nMemEn=0\r\nSpeedBtn1Hint=\xd0\x91\xd0\xbb\xd0\xbe\xd0\xba\xd0\xbd\xd0\xbe\xd1\x82\r\n' \
  >"$folder/Dalvoren.settings"
printf '[Task]\r\nCount=1\r\n[Program1]\r\nText=\xcf\xee\xf7\xf2\xe0\r\nTime=14:30\r\nRun=every\r\nWindowsState=2\r\n' \
  >"$folder/Dalvoren.ini"
printf '\x06\x1fHotkey definitions, version 1.0\x01\x06\x04Calc\x02\x00\x06\x08calc.exe\x09\x09\x08\x08\x02\x1e\x09\x00' \
  >"$folder/dalvoren.hkd"

# Moved to another folder, they go with it.
mkdir -p "$work/second"
mv "$folder" "$work/second/"
folder=$work/second/Dalvoren
mkdir -p "$work/keep"
start_copy "$folder"
driver menu-click "$E2E_MAIN_HWND" "Меню/Экспорт настроек..." >/dev/null || fail "no Экспорт настроек..."
file_dialog "Экспорт настроек" "$(windows_path "$work/backup.dvs")"
answer_box "Настройки, задачи и горячие клавиши записаны в файл" ok
grep -qa 'SpeedBtn1Hint=Блокнот' "$work/backup.dvs" || fail "the export lacks the moved copy's settings"
grep -qa 'Time=14:30' "$work/backup.dvs" || fail "the export lacks the moved copy's tasks"
quit_dalvoren
for store in Dalvoren.settings Dalvoren.ini dalvoren.hkd; do cp "$folder/$store" "$work/keep/"; done

# Every store removed; the import after the question brings the same bytes back.
rm "$folder/Dalvoren.settings" "$folder/Dalvoren.ini" "$folder/dalvoren.hkd"
start_copy "$folder"
driver menu-click "$E2E_MAIN_HWND" "Меню/Импорт настроек..." >/dev/null || fail "no Импорт настроек..."
file_dialog "Импорт настроек" "$(windows_path "$work/backup.dvs")"
answer_box "будут заменены сохранёнными в файле" yes next
answer_box "Настройки, задачи и горячие клавиши загружены из файла" ok
quit_dalvoren
for store in Dalvoren.settings Dalvoren.ini dalvoren.hkd; do
  cmp -s "$work/keep/$store" "$folder/$store" || fail "the import did not give $store back byte for byte"
done
no_settings_key || fail "the import wrote the registry key"

# A damaged file is refused before the question, and nothing changes.
head -c 200 "$work/backup.dvs" >"$work/damaged.dvs"
start_copy "$folder"
driver menu-click "$E2E_MAIN_HWND" "Меню/Импорт настроек..." >/dev/null
file_dialog "Импорт настроек" "$(windows_path "$work/damaged.dvs")"
answer_box "не является файлом настроек Dalvoren или повреждён" ok
quit_dalvoren
for store in Dalvoren.settings Dalvoren.ini dalvoren.hkd; do
  cmp -s "$work/keep/$store" "$folder/$store" || fail "a refused import changed $store"
done

# A small disk that fills up in the middle of the save.
size=$(du -sk "$folder" | cut -f1)
mkdir -p "$mnt"
mount -t tmpfs -o size=$((size + 256))k tmpfs "$mnt" || fail "cannot mount a small tmpfs"
cp -a "$folder" "$mnt/"
dd if=/dev/zero of="$mnt/filler" bs=4k 2>/dev/null || true
truncate -s -8k "$mnt/filler"
folder=$mnt/Dalvoren
start_copy "$folder"
hotkeys='Редактор горячих клавиш'
driver menu-click "$E2E_MAIN_HWND" "Меню/Горячие клавиши" >/dev/null
wait_for 10 driver is-visible "$hotkeys" || fail "the hotkey editor did not open"
driver set-edit "$hotkeys" 0 "$(printf 'x%.0s' {1..200})" >/dev/null
driver set-edit "$hotkeys" 1 "$(printf 'c%.0s' {1..20000})" >/dev/null
driver click "$hotkeys" "Применить" >/dev/null
answer_box "Горячие клавиши не записаны в файл" ok
screenshot portable-disk-full
cmp -s "$work/keep/dalvoren.hkd" "$folder/dalvoren.hkd" || fail "the half-written save damaged the definitions file"
compgen -G "$folder/*.tmp" >/dev/null && fail "a temporary file was left: $(ls "$folder")"
driver close "$hotkeys" >/dev/null
answer_box "Были произведены изменения" no
quit_dalvoren
echo "portable: ok"
