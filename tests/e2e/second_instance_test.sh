#!/usr/bin/env bash
# A second start while the first copy runs asks before going on; No, and Esc like No, end the
# second copy while the first keeps running.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin second_instance

start_dalvoren
wait_main_window
first_pid=$E2E_LAST_PID
first_window=$E2E_MAIN_HWND

question="Приложение dalvoren.exe уже запущено. Вы действительно хотите запустить еще один экземпляр"
for answer in no escape; do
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
  driver is-visible "$first_window" >/dev/null ||
    fail "the first copy's main window is gone after answering '$answer'"
done
