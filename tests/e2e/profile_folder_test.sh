#!/usr/bin/env bash
# A user whose profile folder the system's code page cannot spell ("José" under code page 1251):
# the user shell folders' AppData points there, the task file there is listed by the task editor,
# and a task added and applied lands in it as Windows-1251 bytes, beside the one that was there.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin profile_folder

folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer'
saved=$E2E_APP_DIR/shell-folders.reg
wine_cmd reg export "$folders" "$saved" /y >/dev/null 2>&1 || fail "cannot save the shell folders"
E2E_CLEANUP+=("wine_cmd reg import '$saved' >/dev/null 2>&1")
roaming='C:\users\José\AppData\Roaming'
wine_cmd reg add "$folders\\User Shell Folders" /v AppData /t REG_EXPAND_SZ /d "$roaming" /f >/dev/null ||
  fail "cannot point AppData at $roaming"
wine_cmd reg add "$folders\\Shell Folders" /v AppData /t REG_SZ /d "$roaming" /f >/dev/null

user_file="$WINEPREFIX/drive_c/users/José/AppData/Roaming/Dalvoren/Dalvoren.ini"
mkdir -p "${user_file%/*}"
E2E_CLEANUP+=("rm -rf '$WINEPREFIX/drive_c/users/José'")
printf '[Task]\r\nCount=1\r\n[Program1]\r\nText=Обед\r\nTime=13:00\r\nDescript=обед\r\nFileName=\r\nDirectory=\r\nRun=every\r\nWindowsState=2\r\n' |
  iconv -f UTF-8 -t CP1251 >"$user_file"

editor='Планирование задач'
start_dalvoren
wait_main_window
if box=$(driver wait-msgbox 1000 2>/dev/null); then fail "a box at start: $box"; fi
driver menu-click "$E2E_MAIN_HWND" "Меню/$editor" >/dev/null || fail "cannot choose $editor"
driver wait-window "$editor" 5000 >/dev/null || fail "the task editor did not open"
wait_for 5 bash -c "[[ \$('$WINE_RUN' '$E2E_DRIVER' list-items '$editor' | tr -d '\r') == '1 13:00 обед' ]]" ||
  fail "the task in José's folder is not listed: $(driver list-items "$editor")"

driver click "$editor" "Добавить" >/dev/null
wait_for 5 bash -c "[[ \$('$WINE_RUN' '$E2E_DRIVER' list-items '$editor' | tr -d '\r' | tail -1) == '2  ' ]]" ||
  fail "no line for the new task: $(driver list-items "$editor")"
driver list-select "$editor" 1 >/dev/null || fail "cannot select the new task"
driver type "$editor" 0 "ужин" >/dev/null
driver type "$editor" 1 "Пора ужинать" >/dev/null
driver type "$editor" 4 "1930" 0 >/dev/null
driver click "$editor" "Ежедневно" >/dev/null
driver click "$editor" "В нормальном окне" >/dev/null
driver click "$editor" "Применить" >/dev/null
if box=$(driver wait-msgbox 1000 2>/dev/null); then fail "Apply said: $box"; fi
screenshot profile-folder-editor "$editor"

wait_for 5 grep -q 'Program2' "$user_file" || fail "Apply wrote nothing to José's file"
expected=$(printf '[Task]\nCount=2\n[Program1]\nText=Обед\nTime=13:00\nDescript=обед\nFileName=\nDirectory=\nRun=every\nWindowsState=2\n[Program2]\nText=Пора ужинать\nTime=19:30\nDescript=ужин\nFileName=\nDirectory=\nRun=every\nWindowsState=2')
expect_eq "José's task file, in Windows-1251" "$expected" "$(iconv -f CP1251 -t UTF-8 "$user_file" | tr -d '\r' | grep -v '^$')"
wait_for 5 bash -c "[[ \$('$WINE_RUN' '$E2E_DRIVER' list-items '$editor' | tr -d '\r' | tail -1) == '2 19:30 ужин' ]]" ||
  fail "the list was not rebuilt: $(driver list-items "$editor")"
driver click "$editor" "Закрыть" >/dev/null
quit_dalvoren
