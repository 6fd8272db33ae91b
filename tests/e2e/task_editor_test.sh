#!/usr/bin/env bash
# The task editor: opened from the menu, a task is added, filled in (a message, a time two minutes
# ahead with a blank for a single-digit hour, every day, a normal window) and applied; the user's
# task file then holds its keys in order, in Windows-1251. The editor is closed
# and the task's message comes up at its minute. Takes up to three minutes.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin task_editor

editor='Планирование задач'
# Late in a minute the task could come due before the user has finished: start early in one.
while (($(date +%-S) > 40)); do sleep 1; done
due=$(date -d '+2 minutes' '+%k:%M')  # " 9:05" or "14:30"
echo "task due at '$due'"

start_dalvoren
wait_main_window
driver menu-click "$E2E_MAIN_HWND" "Меню/$editor" >/dev/null || fail "cannot choose $editor"
driver wait-window "$editor" 5000 >/dev/null || fail "the task editor did not open"
[[ $(window_field "$E2E_MAIN_HWND" style) == *disabled* ]] || fail "the editor is not modal"
expect_eq "a fixed-size dialog with only a close box" "caption sysmenu" "$(window_field "$editor" style)"

driver click "$editor" "Добавить" >/dev/null
wait_for 5 bash -c "[[ \$('$WINE_RUN' '$E2E_DRIVER' list-items '$editor' | tr -d '\r') == '1  ' ]]" ||
  fail "no line for the new task: $(driver list-items "$editor")"
driver list-select "$editor" 0 >/dev/null || fail "cannot select the new task"
# The fields in their order: Описание, Текст сообщения, Программа, Директория, Время.
driver type "$editor" 0 "проверка" >/dev/null
driver type "$editor" 1 "Пора проверить почту" >/dev/null
# The time field: a single-digit hour starts at the second position.
if [[ ${due:0:1} == ' ' ]]; then
  driver type "$editor" 4 "${due:1:1}${due:3:2}" 1 >/dev/null
else
  driver type "$editor" 4 "${due:0:2}${due:3:2}" 0 >/dev/null
fi
driver click "$editor" "Ежедневно" >/dev/null
driver click "$editor" "В нормальном окне" >/dev/null
screenshot task-editor-filled "$editor"
driver click "$editor" "Применить" >/dev/null

ini=$TASK_FILE
wait_for 5 grep -q WindowsState "$ini" || fail "Apply wrote no task: $(cat "$ini" 2>/dev/null)"
# Wine's profile writer drops the blank before a single-digit hour (Windows keeps it; both read the
# time back without it).
expected=$(printf '[Task]\nCount=1\n[Program1]\nText=Пора проверить почту\nTime=%s\nDescript=проверка\nFileName=\nDirectory=\nRun=every\nWindowsState=2' "${due# }")
expect_eq "the task file, keys in order, Windows-1251" "$expected" \
  "$(iconv -f CP1251 -t UTF-8 "$ini" | tr -d '\r' | grep -v '^$')"
wait_for 5 bash -c "[[ \$('$WINE_RUN' '$E2E_DRIVER' list-items '$editor' | tr -d '\r') == '1 ${due# } проверка' ]]" ||
  fail "the list was not rebuilt: $(driver list-items "$editor")"

driver click "$editor" "Закрыть" >/dev/null
wait_for 5 not driver is-visible "$editor" || fail "the editor did not close"

box=$(driver wait-msgbox 200000) || fail "no message box for the task due at $due"
expect_eq "the task's message" "Dalvoren
Пора проверить почту" "$box"
screenshot task-editor-fired
driver msgbox-answer ok >/dev/null || fail "cannot close the message box"
