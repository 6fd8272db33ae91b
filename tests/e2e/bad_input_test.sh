#!/usr/bin/env bash
# Starts on damaged stores, one case a start: definitions files that are truncated, claim huge
# lengths or carry wrong tags; task files with a huge or odd Count, over-long values or random
# bytes; settings of the wrong type. Each start shows the main window, shows the store's message
# where the case has one (and nothing else), takes the answer, and quits cleanly on "Выход".
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin bad_input

readonly ini=$TASK_FILE
hkd() { printf "$1" >"$E2E_APP_DIR/dalvoren.hkd"; }
task_file() { printf "$1" >"$ini"; }
setting() { wine_cmd reg add "$SETTINGS_KEY" /v "$1" /t "$2" /d "$3" /f >/dev/null; }
# The same bytes on every run.
random_bytes() {
  local i out=
  RANDOM=$1
  local b
  for ((i = 0; i < $2; i++)); do
    printf -v b '\\x%02x' $((RANDOM % 256))
    out+=$b
  done
  printf "$out"
}
long() { printf "%${1}s" '' | tr ' ' "$2"; }

readonly header='\x06\x1fHotkey definitions, version 1.0'
readonly calc='\x06\x04Calc\x02\x00\x06\x08calc.exe\x09\x09\x08\x08\x02\x1e\x09'

# name | what to do before the start | the message it must show ("" for none)
cases=(
  "hkd truncated mid-record|hkd '$header\x01\x06\x04Calc\x02\x00\x06\x08cal'|"
  "hkd huge string length|hkd '$header\x01\x0c\xff\xff\xff\x7fabc'|"
  "hkd huge header length|hkd '\x0c\xf0\xff\xff\xff'|"
  "hkd wrong tags|hkd '$header\x01\x07\x04Calc\x05\x00'|"
  "hkd key index out of range|hkd '$header\x01\x06\x01A\x02\x03\x08\x08\x08\x08\x04\xff\xff\xff\x7f\x09\x00'|"
  "hkd records after a good one|hkd '$header\x01$calc\x02'|"
  "hkd random bytes|random_bytes 14 3000 >\"\$E2E_APP_DIR/dalvoren.hkd\"|"
  "ini huge Count|task_file '[Task]\r\nCount=2147483647\r\n[Program1]\r\nTime=25:99\r\nRun=every\r\n'|"
  "ini hexadecimal and negative Count|task_file '[Task]\r\nCount=0x7FFFFFFF\r\nCount=-5\r\n'|"
  "ini long values|task_file \"[Task]\r\nCount=1\r\n[Program1]\r\nTime=\$(long 5000 9)\r\nRun=\$(long 5000 y)\r\nText=\$(long 5000 z)\r\n\"|"
  "ini random bytes|random_bytes 7 4000 >\"\$ini\"|"
  "DiskEn as REG_DWORD|setting DiskEn REG_DWORD 1|Invalid data type for 'DiskEn'"
  "slot hint as REG_BINARY|setting SpeedBtn3Hint REG_BINARY 414243|Invalid data type for 'SpeedBtn3Hint'"
  "MinPhys as REG_DWORD|setting MinPhys REG_DWORD 100|Invalid data type for 'MinPhys'"
  "TimeDisk as REG_EXPAND_SZ, MemEn not a number|setting TimeDisk REG_EXPAND_SZ 3000; setting MemEn REG_SZ abc|"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name prepare message <<<"$entry"
  echo "-- $name"
  rm -f "$E2E_APP_DIR/dalvoren.hkd"
  _e2e_reset_stores
  eval "$prepare"

  start_dalvoren
  if [[ -n $message ]]; then
    box=$(driver wait-msgbox 20000) || fail "$name: no message box"
    expect_eq "$name: message" "Dalvoren
$message" "$box"
    driver msgbox-answer ok >/dev/null || fail "$name: cannot answer the message box"
  fi
  wait_main_window
  if box=$(driver wait-msgbox 300 2>/dev/null); then
    fail "$name: an unexpected message box: $box"
  fi

  driver menu-click "$E2E_MAIN_HWND" "Меню/Выход" >/dev/null || fail "$name: cannot choose Выход"
  wait_for 15 not process_running "$E2E_LAST_PID" || fail "$name: the program did not quit"
  status=0
  wait "$E2E_LAST_PID" || status=$?
  expect_eq "$name: exit status" 0 "$status"
done
