#!/usr/bin/env bash
# A damaged task file: Count says two thousand million tasks, the file holds three. The task editor
# opens at once, says once that the file is damaged, lists the three tasks and the last number, and
# the main window keeps its clock running meanwhile.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin task_damage

editor='Планирование задач'
ini=$TASK_FILE
printf '[Task]\r\nCount=2000000000\r\n[Program1]\r\nTime=8:00\r\nDescript=first\r\n[Program7]\r\nTime=9:30\r\nDescript=seventh\r\n[Program1999999999]\r\nDescript=far\r\n' >"$ini"

start_dalvoren
wait_main_window
started=$(date +%s%N)
driver menu-click "$E2E_MAIN_HWND" "Меню/$editor" >/dev/null || fail "cannot choose $editor"
box=$(driver wait-msgbox 20000) || fail "no word of the damage"
took=$((($(date +%s%N) - started) / 1000000))
echo "the editor spoke after $took ms"
[[ $box == *"Файл задач повреждён"* ]] || fail "another message: $box"
screenshot task-damage-message
driver msgbox-answer ok >/dev/null || fail "cannot close the message box"
# Within a second on a quiet machine; the limit leaves room for a loaded one.
((took < 5000)) || fail "the editor took $took ms to open"

driver wait-window "$editor" 5000 >/dev/null || fail "the task editor did not open"
expect_eq "the existing tasks and the last number" "1 8:00 first
7 9:30 seventh
1999999999  far
2000000000  " "$(driver list-items "$editor" | tr -d '\r')"
screenshot task-damage-editor "$editor"
driver click "$editor" "Закрыть" >/dev/null
wait_for 5 not driver is-visible "$editor" || fail "the editor did not close"
