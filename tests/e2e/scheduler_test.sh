#!/usr/bin/env bash
# Scheduled tasks: a task file in the Windows directory with a message task and a program task due
# in the next minute. The message box comes up at the first check (about a minute after the
# start); once it is closed, the program task starts its program in the task's directory and
# maximized. A probe program records how it was started. Takes up to two minutes.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin scheduler

helpers=$(cd "$(dirname "$E2E_DRIVER")/../wine" && pwd)
[[ -f $helpers/launcher_probe.exe ]] || fail "no $helpers/launcher_probe.exe (build the windows preset first)"

mkdir -p "$E2E_APP_DIR/bin" "$E2E_APP_DIR/task dir"
cp "$helpers/launcher_probe.exe" "$E2E_APP_DIR/bin/probe.exe"
record=$E2E_APP_DIR/record.txt
export DALVOREN_PROBE_OUT
DALVOREN_PROBE_OUT=$(windows_path "$record")

# The editor's forms: a blank instead of a leading zero, the Russian name of the day.
days=(понедельник вторник среда четверг пятница суббота воскресенье)
due=$(date -d '+1 minute' '+%k:%M')
today=${days[$(($(date -d '+1 minute' +%u) - 1))]}
{
  printf '[Task]\r\nCount=3\r\n'
  printf '[Program1]\r\nText=Пора на обед\r\nTime=%s\r\nDescript=обед\r\nFileName=\r\nDirectory=\r\nRun=%s\r\nWindowsState=2\r\n' \
    "$due" "$today"
  printf '[Program2]\r\nText=\r\nTime=%s\r\nDescript=проба\r\nFileName=%s\r\nDirectory=%s\\\r\nRun=every\r\nWindowsState=3\r\n' \
    "$due" "$(windows_path "$E2E_APP_DIR/bin/probe.exe")" "$(windows_path "$E2E_APP_DIR/task dir")"
  printf '[Program3]\r\nText=Не сегодня\r\nTime=%s\r\nRun=%s\r\n' "$due" "${days[$(($(date -d '+1 minute' +%u) % 7))]}"
} | iconv -f UTF-8 -t CP1251 >"$TASK_FILE"
echo "tasks due at '$due' on $today"

start_dalvoren
wait_main_window

box=$(driver wait-msgbox 130000) || fail "no message box for the task due at $due"
expect_eq "the task's message" "Dalvoren
Пора на обед" "$box"
screenshot scheduler-message
[[ ! -f $record ]] || fail "the program task fired before the message box was closed"
driver msgbox-answer ok >/dev/null || fail "cannot close the message box"

wait_for 10 test -f "$record" || fail "the program task did not start its program"
field() { sed -n "s/^$1=//p" "$record" | tr -d '\r'; }
expect_eq "the task's program" "$(windows_path "$E2E_APP_DIR/bin/probe.exe")" "$(field module)"
expect_eq "its working directory" "$(windows_path "$E2E_APP_DIR/task dir")" "$(field directory)"
expect_eq "its show state (SW_SHOWMAXIMIZED)" 3 "$(field show)"
# The task of another weekday stays quiet.
if driver wait-msgbox 1000 >/dev/null 2>&1; then
  fail "another box came up: $(driver wait-msgbox 0 | tail -1)"
fi
