#!/usr/bin/env bash
# Launch slots: with slot 1 seeded in the settings (program, hint, icon file and index, directory,
# run type) the main window shows its icon and, on hover, its hint; a click on the cell starts the
# program in that directory with the slot's show state. A probe program records how it was started.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin launcher

helpers=$(cd "$(dirname "$E2E_DRIVER")/../wine" && pwd)
for helper in launcher_probe.exe launcher_slots.exe; do
  [[ -f $helpers/$helper ]] || fail "no $helpers/$helper (build the windows preset first)"
done
seed() { wine_cmd reg add "$SETTINGS_KEY" /v "$1" /t REG_SZ /d "$2" /f >/dev/null; }
slots() { wine_cmd "$helpers/launcher_slots.exe" "$@" | tr -d '\r'; }
# How many colours a picture holds.
colours() { convert "$1" -format '%k' info:; }

mkdir -p "$E2E_APP_DIR/bin" "$E2E_APP_DIR/slot work"
cp "$helpers/launcher_probe.exe" "$E2E_APP_DIR/bin/probe.exe"
record=$E2E_APP_DIR/record.txt
program=$(windows_path "$E2E_APP_DIR/bin/probe.exe")
directory=$(windows_path "$E2E_APP_DIR/slot work")
# The probe finds its record file here; dalvoren.exe hands its environment on.
export DALVOREN_PROBE_OUT
DALVOREN_PROBE_OUT=$(windows_path "$record")

seed SpeedBtn1 "$program"
seed SpeedBtn1Hint "Проба запуска"
seed Picture1Name 'C:\windows\system32\shell32.dll'
seed Icon1 3
seed Dir1 "$directory\\"
seed SpeedBtn1Type 1 # minimized
seed SpeedBtn2Hint "без программы"

start_dalvoren
wait_main_window

mapfile -t cells < <(slots "$E2E_MAIN_HWND")
expect_eq "launch slot images" 12 "${#cells[@]}"
read -r slot1 x y w h <<<"${cells[0]}"
read -r slot2 _ <<<"${cells[1]}"
expect_eq "slot size" "32 32" "$w $h"

sleep 0.5 # let the slots paint
screenshot launcher-main-window "$E2E_MAIN_HWND"
screenshot launcher-slot1 "$slot1"
screenshot launcher-slot2 "$slot2"
(($(colours "$E2E_ARTIFACTS/launcher-slot1.png") > 4)) || fail "slot 1 shows no icon"
expect_eq "colours of the empty slot 2" 1 "$(colours "$E2E_ARTIFACTS/launcher-slot2.png")"

# Resting the pointer on slot 1 shows its hint.
# Any further move would start the hint's delay again, so the pointer moves once and waits.
hint_shown() { [[ $(slots hint) == "Проба запуска" ]]; }
xdotool mousemove $((x + 14)) $((y + 14)) sleep 0.1 mousemove $((x + 16)) $((y + 16))
wait_for 10 hint_shown || fail "no hint over slot 1 (shown: '$(slots hint)')"

# A click on the cell (the button goes up over it) starts the program.
driver post "$slot1" 0x201 1 0x100010 >/dev/null && driver post "$slot1" 0x202 0 0x100010 >/dev/null ||
  fail "cannot click slot 1"
wait_for 10 test -f "$record" || fail "the slot's program did not start"
field() { sed -n "s/^$1=//p" "$record" | tr -d '\r'; }
expect_eq "program started" "$program" "$(field module)"
expect_eq "its command line" "$program" "$(field commandline)"
expect_eq "its working directory" "$directory" "$(field directory)"
expect_eq "its show state (SW_SHOWMINIMIZED)" 2 "$(field show)"
if driver wait-msgbox 500 >/dev/null 2>&1; then
  fail "an error box came up: $(driver wait-msgbox 0 | tail -1)"
fi

# An empty slot does nothing, even with a hint.
rm -f "$record"
driver post "$slot2" 0x201 1 0x100010 >/dev/null
driver post "$slot2" 0x202 0 0x100010 >/dev/null
sleep 1
[[ ! -f $record ]] || fail "the empty slot started something"
if driver wait-msgbox 500 >/dev/null 2>&1; then
  fail "the empty slot showed a box: $(driver wait-msgbox 0 | tail -1)"
fi
