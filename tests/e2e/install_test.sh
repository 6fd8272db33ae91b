#!/usr/bin/env bash
# The setup program in a fresh prefix, as a user without administrator rights would run it: a
# silent install puts the program, its Start-menu shortcut and its uninstall entry in place and
# the installed program starts; installing again over a running copy closes it and leaves a whole
# program; a silent uninstall removes all of that and keeps the user's settings.
# Beside it runs a portable copy from a folder the user may not write (a directory stands where
# its hotkey definitions file goes): its failed save says so and keeps the edits, and the setup and
# the uninstaller leave that other window of class TForm1 alone. The installed copy holds unapplied
# hotkey edits when a silent setup closes it: it ends without a question and keeps them as a
# draft, not in its definitions file; the setup starts it again (only a copy it closed), and the
# new start offers the draft back, applied then into the file. The setup
# moves an earlier machine-wide start-with-Windows entry to the user's key, shows the entry ticked
# on its parts page, and removes it when the box is unticked. The downloads: the zip is one folder
# "Dalvoren", README.txt is Russian then English in UTF-8 with a byte order mark, and no page of
# the setup names the packaging tool. The release details: the program's version resource names
# it, the Apps entry has its help and about links, the shortcut its description, the parts pages
# of the setup and the uninstaller show their space line unwrapped, the uninstaller's with the
# program's size and its list without a horizontal scroll bar.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin install

dist=$(mktemp -d "${TMPDIR:-/tmp}/dalvoren-dist.XXXXXX")
fresh=$(mktemp -d "${TMPDIR:-/tmp}/dalvoren-prefix.XXXXXX")
shared_prefix=$WINEPREFIX
# shellcheck disable=SC2016 # expanded when the clean-up runs
E2E_CLEANUP+=('WINEPREFIX=$fresh wineserver -k 2>/dev/null; export WINEPREFIX=$shared_prefix; rm -rf "$fresh" "$dist"')

DALVOREN_PACKAGE_EXE=$DALVOREN_EXE DALVOREN_DIST=$dist bash "$DALVOREN_ROOT/scripts/package.sh" >/dev/null
setup=$(ls "$dist"/Dalvoren-*-setup.exe)
version=${setup##*/Dalvoren-}
version=${version%-setup.exe}

# A fresh prefix: a copy of the prepared one, served by its own wineserver.
cp -a "$shared_prefix/." "$fresh/"
export WINEPREFIX=$fresh
# The shared wineserver writes its registry to disk only now and then, so the copy may still hold
# the DPI that an earlier test set and had already set back.
set_dpi 96
cp "$setup" "$fresh/drive_c/setup.exe"

expect_eq "the zip's entries: one folder" "Dalvoren/dalvoren.exe
Dalvoren/README.txt
Dalvoren/LICENSE.txt
Dalvoren/Dalvoren.portable" "$(unzip -Z1 "$dist"/Dalvoren-"$version".zip)"
readme=$(mktemp)
E2E_CLEANUP+=('rm -f "$readme"')
unzip -p "$dist"/Dalvoren-"$version".zip Dalvoren/README.txt >"$readme"
[[ $(head -c 3 "$readme" | od -An -tx1 | tr -d ' \n') == efbbbf ]] || fail "README.txt has no UTF-8 byte order mark"
iconv -f UTF-8 -t UTF-16LE "$readme" >/dev/null || fail "README.txt is not UTF-8"
russian=$(grep -n 'Где Dalvoren хранит данные' "$readme" | cut -d: -f1)
english=$(grep -n 'Where Dalvoren keeps its data' "$readme" | cut -d: -f1)
[[ -n $russian && -n $english ]] && ((russian < english)) || fail "README.txt is not Russian, then English"

wine_cmd 'C:\setup.exe' /S || fail "the silent install failed"
sleep 1
if driver pids "$MAIN_WINDOW" >/dev/null 2>&1; then fail "a silent install with no copy running started one"; fi
programs=$(echo "$fresh"/drive_c/users/*/AppData/Local/Programs/Dalvoren)
[[ -f $programs/dalvoren.exe ]] || fail "no program in the user's local programs folder"
cmp -s "$DALVOREN_EXE" "$programs/dalvoren.exe" || fail "the installed program differs from the build"
[[ -f $programs/uninstall.exe && -f $programs/README.txt && -f $programs/LICENSE.txt ]] ||
  fail "files missing beside the program: $(ls "$programs")"
[[ ! -e $programs/Dalvoren.portable ]] || fail "the setup installed the portable copy's marker"
shortcut=$(echo "$fresh"/drive_c/users/*/AppData/Roaming/Microsoft/Windows/'Start Menu'/Programs/Dalvoren.lnk)
[[ -f $shortcut ]] || fail "no Start-menu shortcut"
hex() { od -An -tx1 -v | tr -d ' \n'; }
description_hex=$(printf '%s' "Запуск программ, контроль дисков и памяти, задачи и горячие клавиши" | iconv -f UTF-8 -t UTF-16LE | hex)
[[ $(hex <"$shortcut") == *"$description_hex"* ]] || fail "the shortcut has no description"

# Task Manager and the Apps list name the program by its version resource.
installed_windows_path=$(windows_path "$programs/dalvoren.exe")
for field in "FileDescription=Dalvoren" "ProductName=Dalvoren" \
  "LegalCopyright=© 2026 The Dalvoren developers, MIT License"; do
  expect_eq "the program's ${field%%=*}" "${field#*=}" "$(driver version-info "$installed_windows_path" "${field%%=*}" | tr -d '\r')"
done

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dalvoren'
entry=$(wine_cmd reg query "$uninstall_key" 2>/dev/null | tr -d '\r') || fail "no uninstall entry"
for field in "DisplayName    REG_SZ    Dalvoren" "DisplayVersion    REG_SZ    $version" \
  "Publisher    REG_SZ    Dalvoren" "QuietUninstallString" "EstimatedSize    REG_DWORD" \
  "HelpLink    REG_SZ    C:\users\\" "README.txt" "URLInfoAbout    REG_SZ    mailto:support@dalvoren.example"; do
  grep -qF "$field" <<<"$entry" || fail "uninstall entry lacks '$field': $entry"
done

hotkeys='Редактор горячих клавиш'
# open_hotkey_editor <main window>: "Меню" → "Горячие клавиши", then types a description.
open_hotkey_editor() {
  driver menu-click "$1" "Меню/Горячие клавиши" >/dev/null || fail "cannot choose Горячие клавиши"
  wait_for 10 driver is-visible "$hotkeys" || fail "the hotkey editor did not open"
  driver type "$hotkeys" 0 "$2" >/dev/null
}
# answer_box <expected text> <answer>: the message box that is up now must read so.
answer_box() {
  local box
  box=$(driver wait-msgbox 10000) || fail "no message box: expected '$1'"
  [[ $box == *"$1"* ]] || fail "the message box reads '$box', not '$1'"
  driver msgbox-answer "$2" >/dev/null
  wait_for 5 not driver wait-msgbox 0 || fail "the message box stayed"
}

# The task file of an older version, in the Windows directory: the first start takes it over.
old_tasks=$fresh/drive_c/windows/Dalvoren.ini
user_tasks=$(echo "$fresh"/drive_c/users/*/AppData/Roaming)/Dalvoren/Dalvoren.ini
printf '[Task]\r\nCount=1\r\n[Program1]\r\nTime=10:00\r\nDescript=почта\r\nRun=every\r\nWindowsState=2\r\n' |
  iconv -f UTF-8 -t CP1251 >"$old_tasks"
cp "$old_tasks" "$dist/old-tasks.ini"

# A portable copy under "Program Files", named apart so that no second-copy question comes: a
# folder in its definitions file's place, as good as a file the user may not write.
portable_dir=$fresh/drive_c/'Program Files'/Dalvoren
mkdir -p "$portable_dir/dalvoren-portable.hkd"
cp "$DALVOREN_EXE" "$portable_dir/dalvoren-portable.exe"
E2E_APP='C:\Program Files\Dalvoren\dalvoren-portable.exe'
start_dalvoren
wait_main_window
portable_pid=$E2E_LAST_PID
portable_window=$E2E_MAIN_HWND
portable_winpid=$E2E_MAIN_WINPID
cmp -s "$dist/old-tasks.ini" "$user_tasks" || fail "the first start did not take the task file over byte for byte"
cmp -s "$dist/old-tasks.ini" "$old_tasks" || fail "the first start changed the old task file"
open_hotkey_editor "$portable_window" "Проба"
driver click "$hotkeys" "Применить" >/dev/null
box=$(driver wait-msgbox 10000) || fail "a failed save of the hotkeys said nothing"
[[ $box == *'C:\Program Files\Dalvoren\dalvoren-portable.hkd'* ]] || fail "the box does not name the file: $box"
[[ $(wc -l <<<"$box") -ge 5 ]] || fail "the box gives no reason: $box"
screenshot install-hotkeys-not-saved
driver msgbox-answer ok >/dev/null
# The edits are kept: closing the editor asks about them.
driver click "$hotkeys" "Закрыть" >/dev/null
answer_box "Были произведены изменения. Записать их?" no
wait_for 5 not driver is-visible "$hotkeys" || fail "the hotkey editor did not close after No"

# The installed program starts and shows its window.
user=${programs#"$fresh"/drive_c/users/}
user=${user%%/*}
installed="C:\\users\\$user\\AppData\\Local\\Programs\\Dalvoren\\dalvoren.exe"
E2E_APP=$installed
start_dalvoren
wait_main_window
screenshot install-installed-program "$E2E_MAIN_HWND"
# Unapplied hotkey edits in the copy the setup replaces.
open_hotkey_editor "$E2E_MAIN_HWND" "Не записывать"

# An earlier setup's machine-wide start-with-Windows entry for this copy.
run_key='Software\Microsoft\Windows\CurrentVersion\Run'
wine_cmd reg add "HKLM\\$run_key" /v Dalvoren /t REG_SZ /d "\"$installed\"" /f >/dev/null

# Installing over the running copy asks it, and only it, to close and puts a whole program in place.
first_pid=$E2E_LAST_PID
wine_cmd 'C:\setup.exe' /S || fail "the install over a running copy failed"
wait_for 10 not process_running "$first_pid" || fail "the running copy was not closed"
cmp -s "$DALVOREN_EXE" "$programs/dalvoren.exe" || fail "a half-replaced program after the second install"
[[ ! -e $programs/dalvoren.exe.new ]] || fail "the new program was left beside the old one"
[[ ! -e $programs/dalvoren.hkd ]] || fail "the setup's close wrote the unapplied hotkey edits into the file"
[[ -f $programs/dalvoren.hkd.draft ]] || fail "the setup's close lost the unapplied hotkey edits"
process_running "$portable_pid" || fail "the setup closed another program's TForm1 window"
driver is-visible "$portable_window" >/dev/null || fail "the portable copy's window is gone"

# The silent upgrade started the copy it closed; its start offers the edits back.
restarted_winpid() { driver pids "$MAIN_WINDOW" 2>/dev/null | tr -d '\r' | grep -vx "$portable_winpid"; }
wait_for 20 restarted_winpid || fail "the silent upgrade did not start the program again"
answer_box "Изменения горячих клавиш не были применены" yes
wait_for 10 driver is-visible "$hotkeys" || fail "the hotkey editor did not open with the draft"
expect_eq "the draft's row in the editor" "Не записывать" "$(driver edit-text "$hotkeys" 0 | tr -d '\r')"
screenshot install-draft-offered
[[ ! -e $programs/dalvoren.hkd.draft ]] || fail "the draft stayed after it was taken back"
driver click "$hotkeys" "Применить" >/dev/null
wait_for 5 test -f "$programs/dalvoren.hkd" || fail "Apply did not write the draft's rows"
iconv -f CP1251 -t UTF-8 "$programs/dalvoren.hkd" | grep -qa "Не записывать" || fail "the file lacks the draft's row"
driver click "$hotkeys" "Закрыть" >/dev/null

# The entry now starts this copy for this user only.
run_value() { wine_cmd reg query "$1\\$run_key" /v Dalvoren 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }
expect_eq "the user's start-with-Windows entry after the upgrade" "\"$installed\"" "$(run_value HKCU)"
expect_eq "no machine-wide entry after the upgrade" "" "$(run_value HKLM)"

# The setup's pages: the parts page shows the entry ticked; unticked, the install removes it.
wine_cmd 'C:\setup.exe' >>"$E2E_ARTIFACTS/$E2E_NAME.log" 2>&1 &
setup_pid=$!
title='Установка Dalvoren ' # the setup's caption ends in a blank
wait_for 60 driver is-visible "$title" || fail "the setup's window did not open: $(driver list class:#32770) $(driver info class:#32770)"
driver click "$title" "Далее >" >/dev/null || fail "no Next button: $(driver texts "$title")"
wait_for 10 bash -c "'$WINE_RUN' '$E2E_DRIVER' tree-items '$title' | grep -q 'Запуск с Windows'" ||
  fail "no parts page: $(driver texts "$title")"
parts=$(driver tree-items "$title" | tr -d '\r')
screenshot install-parts-page
driver text-fits "$title" "Требуется на диске: " >/dev/null || fail "the space line wraps: $(driver text-fits "$title" "Требуется на диске: ")"
ticked=$(sed -n 's/\tЗапуск с Windows$//p' <<<"$parts")
read -r x y < <(driver tree-check-point "$title" "Запуск с Windows")
# A click that only brings the setup forward (another program had the foreground) is given again.
untick() {
  xdotool mousemove "$x" "$y" click 1
  wait_for 5 bash -c "! '$WINE_RUN' '$E2E_DRIVER' tree-items '$title' | tr -d '\r' | grep -qx '$ticked	Запуск с Windows'"
}
untick || untick || fail "a click did not untick the box: $(driver tree-items "$title")"
unticked=$(driver tree-items "$title" | tr -d '\r' | sed -n 's/\tЗапуск с Windows$//p')
echo "parts page: ticked box state $ticked, unticked $unticked"
if driver texts "$title" | grep -qi 'nullsoft'; then fail "the setup names the packaging tool: $(driver texts "$title")"; fi
driver click "$title" "Установить" >/dev/null
wait_for 30 bash -c "'$WINE_RUN' '$E2E_DRIVER' texts '$title' | grep -q 'Готово'" ||
  fail "the install did not finish: $(driver texts "$title")"
screenshot install-finish-page
[[ ! -e $programs/dalvoren.hkd.draft ]] || fail "a copy without edits left a draft"
if driver texts "$title" | grep -qi 'nullsoft'; then fail "the setup names the packaging tool: $(driver texts "$title")"; fi
# Not started from the last page: the uninstall below would only have it to close.
driver click "$title" "Запустить Dalvoren" >/dev/null || true
driver click "$title" "Готово" >/dev/null
wait_for 20 not process_running "$setup_pid" || fail "the setup did not end"
expect_eq "no start-with-Windows entry after unticking" "" "$(run_value HKCU)"
[[ $ticked != "$unticked" ]] || fail "the box was not ticked for the existing entry"

# The uninstaller's parts page: the program's size on one line, its list without a scroll bar.
wine_cmd "C:\\users\\$user\\AppData\\Local\\Programs\\Dalvoren\\uninstall.exe" >>"$E2E_ARTIFACTS/$E2E_NAME.log" 2>&1 &
untitle='Удаление Dalvoren '
wait_for 60 driver is-visible "$untitle" || fail "the uninstaller's window did not open"
wait_for 10 driver text-fits "$untitle" "Требуется на диске: " ||
  fail "the uninstaller's space line wraps: $(driver text-fits "$untitle" "Требуется на диске: ")"
space=$(driver texts "$untitle" | tr -d '\r' | sed -n 's/^Static\tТребуется на диске: //p')
[[ $space == *Мбайт || $space == *Кбайт && $space != 0.0* ]] || fail "the uninstaller counts the program as '$space'"
tree=$(driver child "$untitle" SysTreeView32 0)
[[ $(window_field "$tree" style) != *hscroll* ]] || fail "the uninstaller's list has a horizontal scroll bar"
echo "uninstaller: space $space"
screenshot install-uninstaller-parts-page
driver click "$untitle" "Отмена" >/dev/null
wait_for 10 not driver is-visible "$untitle" || fail "the uninstaller did not close"

# The user's settings survive a silent uninstall; everything else goes.
wine_cmd reg add "$SETTINGS_KEY" /v SpeedBtn1Hint /t REG_SZ /d "keep me" /f >/dev/null
wine_cmd "C:\\users\\$user\\AppData\\Local\\Programs\\Dalvoren\\uninstall.exe" /S || fail "the silent uninstall failed"
# The uninstaller runs from a copy of itself in the temporary folder: wait for its work.
gone() { [[ ! -e $programs/dalvoren.exe && ! -e $programs/uninstall.exe ]]; }
wait_for 20 gone || fail "the program is still installed: $(ls "$programs")"
[[ ! -e $shortcut ]] || fail "the Start-menu shortcut is still there"
if wine_cmd reg query "$uninstall_key" >/dev/null 2>&1; then fail "the uninstall entry is still there"; fi
wine_cmd reg query "$SETTINGS_KEY" /v SpeedBtn1Hint 2>/dev/null | grep -q "keep me" ||
  fail "the uninstall removed the user's settings"
process_running "$portable_pid" || fail "the uninstaller closed another program's TForm1 window"

# "Выход" with unapplied hotkey edits asks the editor's question first: Cancel keeps the program.
open_hotkey_editor "$portable_window" "Ещё проба"
driver menu-click "$portable_window" "Меню/Выход" >/dev/null || fail "cannot choose Выход"
answer_box "Были произведены изменения. Записать их?" cancel
sleep 1
process_running "$portable_pid" || fail "Cancel in the question did not keep the program running"
driver menu-click "$portable_window" "Меню/Выход" >/dev/null || fail "cannot choose Выход"
answer_box "Были произведены изменения. Записать их?" no
wait_for 10 not process_running "$portable_pid" || fail "No in the question did not end the program"
