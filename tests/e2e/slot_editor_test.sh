#!/usr/bin/env bash
# The slot editor: opened from the main menu, slot 3 is filled (program, directory, hint, icon
# file with its third icon, run type "Normal") and saved with OK. The seven values are then in
# the settings, the main window shows the icon and the hint, and a click starts the program.
# Screenshots of the editor at 96 and 144 DPI, each with the layout check.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin slot_editor

helpers=$(cd "$(dirname "$E2E_DRIVER")/../wine" && pwd)
for helper in launcher_probe.exe launcher_slots.exe three_icons.exe; do
  [[ -f $helpers/$helper ]] || fail "no $helpers/$helper (build the windows preset first)"
done
slots() { wine_cmd "$helpers/launcher_slots.exe" "$@" | tr -d '\r'; }
colours() { convert "$1" -format '%k' info:; }
# One value of the settings key, read back as the registry holds it (reg query speaks the OEM page).
stored() {
  local export=$E2E_APP_DIR/settings.reg
  wine_cmd reg export "$SETTINGS_KEY" "$(windows_path "$export")" /y >/dev/null 2>&1
  iconv -f utf-16 -t utf-8 "$export" | tr -d '\r' | sed -n "s/^\"$1\"=\"\\(.*\\)\"$/\\1/p" | sed 's/\\\\/\\/g'
}
editor="Создание элемента"
fonts_key='HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'
desktop_key='HKCU\Control Panel\Desktop'
set_dpi() {
  wine_cmd reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  wine_cmd reg add "$fonts_key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}
E2E_CLEANUP+=("set_dpi 96")

mkdir -p "$E2E_APP_DIR/bin" "$E2E_APP_DIR/work"
cp "$helpers/launcher_probe.exe" "$E2E_APP_DIR/bin/probe.exe"
cp "$helpers/three_icons.exe" "$E2E_APP_DIR/bin/three_icons.exe"
record=$E2E_APP_DIR/record.txt
program=$(windows_path "$E2E_APP_DIR/bin/probe.exe")
icons=$(windows_path "$E2E_APP_DIR/bin/three_icons.exe")
directory=$(windows_path "$E2E_APP_DIR/work")
export DALVOREN_PROBE_OUT
DALVOREN_PROBE_OUT=$(windows_path "$record")

# The editor at 144 DPI first: its picture and its layout.
set_dpi 144
start_dalvoren
wait_main_window
driver menu-click "$E2E_MAIN_HWND" "Меню/$editor"
window=$(driver wait-window "$editor") || fail "no slot editor at 144 DPI"
sleep 0.5
screenshot slot-editor-144 "$window"
driver layout-check "$window" >"$E2E_ARTIFACTS/slot-editor-144.txt" ||
  fail "slot editor at 144 DPI: $(tr -d '\r' <"$E2E_ARTIFACTS/slot-editor-144.txt")"
quit_dalvoren
set_dpi 96

start_dalvoren
wait_main_window
driver menu-click "$E2E_MAIN_HWND" "Меню/$editor"
window=$(driver wait-window "$editor") || fail "no slot editor"
sleep 0.3
driver layout-check "$window" >"$E2E_ARTIFACTS/slot-editor-96.txt" ||
  fail "slot editor at 96 DPI: $(tr -d '\r' <"$E2E_ARTIFACTS/slot-editor-96.txt")"

mapfile -t cells < <(slots "$window")
expect_eq "slot cells in the editor" 12 "${#cells[@]}"
read -r cell3 _ <<<"${cells[2]}"
driver post "$cell3" 0x201 1 0x100010 >/dev/null && driver post "$cell3" 0x202 0 0x100010 >/dev/null
sleep 0.3

driver set-text "$window" Edit#0 "$program"
driver set-text "$window" Edit#1 "$directory"
driver set-text "$window" Edit#2 "Проба редактора"
driver set-text "$window" Edit#3 "$icons"
list=$(driver child "$window" ListBox) || fail "no icon list"
items=$(driver list-items "$window" | tr -d '\r' | paste -sd ' ')
expect_eq "the icon list of a file with three icons" "0 1 2" "$items"
# A click on the third cell (each is 38 pixels wide at 96 DPI).
lparam=$(printf '0x%x' $(((19 << 16) | (2 * 38 + 19))))
driver post "$list" 0x201 1 "$lparam" >/dev/null && driver post "$list" 0x202 0 "$lparam" >/dev/null
driver click "$window" "Normal" >/dev/null
sleep 0.5
screenshot slot-editor-96 "$window"
driver click "$window" "OK" >/dev/null
wait_for 10 not driver is-visible "$editor" || fail "the editor stayed open after OK"
if driver wait-msgbox 300 >/dev/null 2>&1; then fail "an error box came up: $(driver wait-msgbox 0 | tail -1)"; fi

expect_eq "SpeedBtn3" "$program" "$(stored SpeedBtn3)"
expect_eq "SpeedBtn3Hint" "Проба редактора" "$(stored SpeedBtn3Hint)"
expect_eq "SpeedBtn3Type" "2" "$(stored SpeedBtn3Type)"
expect_eq "SpeedBtn3Bmp" "$icons" "$(stored SpeedBtn3Bmp)"
expect_eq "Picture3Name" "$icons" "$(stored Picture3Name)"
expect_eq "Icon3" "2" "$(stored Icon3)"
expect_eq "Dir3" "$directory" "$(stored Dir3)"

# The main window shows the new icon and hint; a click starts the program.
mapfile -t cells < <(slots "$E2E_MAIN_HWND")
read -r slot3 x y _ <<<"${cells[2]}"
sleep 0.5
screenshot slot-editor-main-slot3 "$slot3"
(($(colours "$E2E_ARTIFACTS/slot-editor-main-slot3.png") > 1)) || fail "slot 3 shows no icon"
hint_shown() { [[ $(slots hint) == "Проба редактора" ]]; }
xdotool mousemove $((x + 14)) $((y + 14)) sleep 0.1 mousemove $((x + 16)) $((y + 16))
wait_for 10 hint_shown || fail "no hint over slot 3 (shown: '$(slots hint)')"
driver post "$slot3" 0x201 1 0x100010 >/dev/null && driver post "$slot3" 0x202 0 0x100010 >/dev/null
wait_for 10 test -f "$record" || fail "slot 3 did not start its program"
field() { sed -n "s/^$1=//p" "$record" | tr -d '\r'; }
expect_eq "program started" "$program" "$(field module)"
expect_eq "its working directory" "$directory" "$(field directory)"
expect_eq "its show state (SW_SHOWNORMAL)" 1 "$(field show)"
quit_dalvoren
echo "PASS slot_editor"
