#!/usr/bin/env bash
# A second start while the first copy runs asks before going on; No, and Esc like No, end the
# second copy while the first keeps running, and hand over to it: its main window, hidden in the
# tray before, is shown and in front.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin second_instance

start_dalvoren
wait_main_window
first_pid=$E2E_LAST_PID
first_window=$E2E_MAIN_HWND

question="Приложение dalvoren.exe уже запущено. Вы действительно хотите запустить еще один экземпляр"
for answer in no escape; do
  driver menu-click "$first_window" "Скрыть(Esc)" >/dev/null || fail "cannot hide the first copy"
  wait_for 5 not driver is-visible "$first_window" || fail "the first copy's window did not hide"
  start_dalvoren
  second_pid=$E2E_LAST_PID
  box=$(driver wait-msgbox 30000) || fail "no question at the second start"
  expect_eq "question title" "Confirm" "$(head -n 1 <<<"$box")"
  expect_eq "question text" "$question" "$(tail -n +2 <<<"$box")"
  [[ $answer == no ]] && screenshot second-instance-question

  case $answer in
    no) driver msgbox-answer no ;;
    escape)
      driver focus Confirm >/dev/null || fail "cannot focus the question"
      driver send-keys 1b
      ;;
  esac
  wait_for 20 not process_running "$second_pid" ||
    fail "the second copy still runs after answering '$answer'"
  process_running "$first_pid" || fail "the first copy ended after answering '$answer'"
  wait_for 5 driver is-visible "$first_window" ||
    fail "the first copy's main window was not shown after answering '$answer'"
  wait_for 5 bash -c "[[ \$('$WINE_RUN' '$E2E_DRIVER' foreground) == '$first_window' ]]" ||
    fail "the first copy's main window is not in front after '$answer': $(driver foreground) $(driver info "$(driver foreground)" | head -3)"
  if [[ $answer == no ]]; then screenshot second-instance-handed-over; fi
done
