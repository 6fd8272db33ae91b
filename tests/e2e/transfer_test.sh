#!/usr/bin/env bash
# Export and import in an installed copy: the registry key's values, the task file in %APPDATA%
# and the definitions file beside the program go to one file; with the key and both files removed,
# the import after the question brings the same values and the same bytes back.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin transfer

work=$(mktemp -d "${TMPDIR:-/tmp}/dalvoren-transfer.XXXXXX")
# shellcheck disable=SC2016 # expanded when the clean-up runs
E2E_CLEANUP+=('rm -rf "$work"')

answer_box() {
  local box
  box=$(driver wait-msgbox 10000) || fail "no message box: expected '$1'"
  [[ $box == *"$1"* ]] || fail "the message box reads '$box', not '$1'"
  driver msgbox-answer "$2" >/dev/null
}
# The key's values as text, to compare.
key_values() {
  wine_cmd reg export "$SETTINGS_KEY" "$(windows_path "$work/key.reg")" /y >/dev/null 2>&1 || return 1
  iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r' | grep -v '^Windows Registry\|^$' | sort
}

wine_cmd reg add "$SETTINGS_KEY" /v SpeedBtn1Hint /t REG_SZ /d 'Блокнот' /f >/dev/null
wine_cmd reg add "$SETTINGS_KEY" /v c /t REG_SZ /d 300 /f >/dev/null
wine_cmd reg add "$SETTINGS_KEY" /v Dir1 /t REG_SZ /d '' /f >/dev/null
printf '[Task]\r\nCount=1\r\n[Program1]\r\nText=\xcf\xee\xf7\xf2\xe0\r\nTime=14:30\r\nRun=every\r\nWindowsState=2\r\n' >"$TASK_FILE"
printf '\x06\x1fHotkey definitions, version 1.0\x01\x06\x04Calc\x02\x00\x06\x08calc.exe\x09\x09\x08\x08\x02\x1e\x09\x00' \
  >"$E2E_APP_DIR/dalvoren.hkd"

start_dalvoren
wait_main_window
driver menu-click "$E2E_MAIN_HWND" "Меню/Экспорт настроек..." >/dev/null || fail "no Экспорт настроек..."
file_dialog "Экспорт настроек" "$(windows_path "$work/backup.dvs")"
answer_box "записаны в файл" ok
quit_dalvoren
before=$(key_values) || fail "no settings key"
cp "$TASK_FILE" "$work/tasks.ini"
cp "$E2E_APP_DIR/dalvoren.hkd" "$work/dalvoren.hkd"

wine_cmd reg delete "$SETTINGS_KEY" /f >/dev/null
rm "$TASK_FILE" "$E2E_APP_DIR/dalvoren.hkd"
start_dalvoren
wait_main_window
driver menu-click "$E2E_MAIN_HWND" "Меню/Импорт настроек..." >/dev/null || fail "no Импорт настроек..."
file_dialog "Импорт настроек" "$(windows_path "$work/backup.dvs")"
answer_box "будут заменены сохранёнными в файле" yes
answer_box "загружены из файла" ok
quit_dalvoren
expect_eq "the key's values after the import" "$before" "$(key_values)"
cmp -s "$work/tasks.ini" "$TASK_FILE" || fail "the import did not give the task file back byte for byte"
cmp -s "$work/dalvoren.hkd" "$E2E_APP_DIR/dalvoren.hkd" || fail "the import did not give the definitions back byte for byte"
grep -q 'SpeedBtn1Hint"="Блокнот"' <<<"$before" || fail "the key's values read back wrong: $before"
echo "transfer: ok"
