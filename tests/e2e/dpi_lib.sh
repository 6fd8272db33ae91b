# The DPI tests' shared pieces (source after lib.sh): the windows' titles, the system DPI of the
# prefix, and the checks a window passes at every DPI.

about="О программе от 09.11.98"
task_editor="Планирование задач"
slot_editor="Создание элемента"
slots_helper=$(cd "$(dirname "$E2E_DRIVER")/../wine" && pwd)/launcher_slots.exe
options="Настройки"
hotkey_editor="Редактор горячих клавиш"

# set_dpi <dpi>: the system DPI of the programs started next.
set_dpi() {
  local fonts_key='HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'
  wine_cmd reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  wine_cmd reg add "$fonts_key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}

# check_window_at <window> <artifact name> <what> <dpi>: its screenshot and its layout at this
# DPI: every control inside the window, no label or button text clipped, and in pixels every
# control painted over its whole area, owner-drawn pictures included.
check_window_at() {
  sleep 0.5 # let the window paint before the picture
  screenshot "$2" "$1"
  driver layout-check "$1" >"$E2E_ARTIFACTS/$2.txt" || fail "$3 at $4 DPI: $(tr -d '\r' <"$E2E_ARTIFACTS/$2.txt")"
  driver pixel-check "$1" "$4" >"$E2E_ARTIFACTS/$2-pixels.txt" ||
    fail "$3 at $4 DPI, unpainted: $(tr -d '\r' <"$E2E_ARTIFACTS/$2-pixels.txt")"
}

# pick_slot_with_icons <slot editor>: a slot picked and a file of icons listed, so the editor's
# cells and its icon list draw their pictures.
pick_slot_with_icons() {
  local cell
  read -r cell _ < <("$WINE_RUN" "$slots_helper" "$1" | tr -d '\r')
  driver post "$cell" 0x201 1 0x100010 >/dev/null && driver post "$cell" 0x202 0 0x100010 >/dev/null
  driver set-text "$1" Edit#3 'C:\windows\system32\shell32.dll'
}
