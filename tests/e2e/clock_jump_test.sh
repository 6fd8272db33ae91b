#!/usr/bin/env bash
# A laptop's day with the wall clock moved under the program (libfaketime moves only the wall clock;
# the timers keep their pace, as after sleep or a correction of the time):
#   - 20 minutes ahead past a message task, then a resume message: the task is named once, at once;
#   - 2 more minutes and a time-change message: a task of that minute fires on time;
#   - set back 6 minutes and walked through the repeated minutes: the task that fired stays quiet.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin clock_jump

faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1
[[ -f $faketime_lib ]] || fail "no $faketime_lib (scripts/setup.sh installs faketime)"
offset_file=$E2E_APP_DIR/offset
echo +0 >"$offset_file"

# Early in a minute, so that the steps below keep to the minutes they are written for.
while (($(date +%-S) > 30)); do sleep 1; done
start_minute=$(($(date +%s) / 60))
at() { date -d "@$(((start_minute + $1) * 60))" "$2"; }
days=(понедельник вторник среда четверг пятница суббота воскресенье)
{
  printf '[Task]\r\nCount=2\r\n'
  printf '[Program1]\r\nText=Обед\r\nTime=%s\r\nDescript=обед\r\nRun=every\r\nWindowsState=2\r\n' "$(at 10 '+%k:%M')"
  printf '[Program2]\r\nText=Точно вовремя\r\nTime=%s\r\nRun=every\r\nWindowsState=2\r\n' "$(at 22 '+%k:%M')"
} | iconv -f UTF-8 -t CP1251 >"$TASK_FILE"

LD_PRELOAD=$faketime_lib FAKETIME_TIMESTAMP_FILE=$offset_file FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
  start_dalvoren
wait_main_window

WM_TIMECHANGE=30 WM_POWERBROADCAST=536 PBT_APMRESUMEAUTOMATIC=18

# Asleep for 20 minutes: the 13:00-style reminder of minute 10 was passed over.
echo +1200 >"$offset_file"
driver post "$E2E_MAIN_HWND" $WM_POWERBROADCAST $PBT_APMRESUMEAUTOMATIC >/dev/null || fail "cannot post the resume"
box=$(driver wait-msgbox 5000) || fail "no box at once after the resume"
expected="Dalvoren
Время этих задач прошло, когда программа не могла их выполнить (компьютер спал, часы переводились или окно сообщения оставалось открытым):

${days[$(($(at 10 +%u) - 1))]} $(at 10 +%-H:%M) — Обед"
expect_eq "the missed task, named once" "$expected" "$box"
screenshot clock-jump-missed
driver msgbox-answer ok >/dev/null || fail "cannot close the box"

# The clock is corrected to minute 22: its task fires when the change is announced.
echo +1320 >"$offset_file"
driver post "$E2E_MAIN_HWND" $WM_TIMECHANGE >/dev/null || fail "cannot post the time change"
box=$(driver wait-msgbox 5000) || fail "the task of minute 22 did not fire at the time change"
expect_eq "the task on time" "Dalvoren
Точно вовремя" "$box"
driver msgbox-answer ok >/dev/null || fail "cannot close the box"

# Set back 6 minutes and through the repeated minutes, each announced: nothing fires again, and
# the missed task is not named again.
for minute in 16 17 18 19 20 21 22 23; do
  echo "+$((minute * 60))" >"$offset_file"
  driver post "$E2E_MAIN_HWND" $WM_TIMECHANGE >/dev/null || fail "cannot post the time change"
  sleep 0.3
done
if box=$(driver wait-msgbox 3000 2>/dev/null); then
  fail "a box came up after the clock was set back: $box"
fi
quit_dalvoren
