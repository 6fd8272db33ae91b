#!/usr/bin/env bash
# The main window and the monitor settings as a keyboard user meets them, with real key input
# (SendInput): the twelve launch slots are one tab stop whose arrows move on the slots' grid, with
# a focus mark, and Enter or Space on a slot starts its program as a click does; the settings'
# two pages are walked with Tab both ways, typing goes into the field after re-activation and
# after an error box, Enter and Space press OK, Esc closes the window as its close box does.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/keyboard_lib.sh"
e2e_begin keyboard_main

readonly options_title='Настройка'
readonly options_window='Настройки'

helpers=$(cd "$(dirname "$E2E_DRIVER")/../wine" && pwd)
slots() { "$WINE_RUN" "$helpers/launcher_slots.exe" "$@" | tr -d '\r'; }
colours() { convert "$1" -format '%k' info:; }
seed() { wine_cmd reg add "$SETTINGS_KEY" /v "$1" /t REG_SZ /d "$2" /f >/dev/null; }

# Slots 1 and 6 start a probe that records its working directory, which tells them apart.
mkdir -p "$E2E_APP_DIR/one" "$E2E_APP_DIR/six"
cp "$helpers/launcher_probe.exe" "$E2E_APP_DIR/probe.exe"
record=$E2E_APP_DIR/record.txt
export DALVOREN_PROBE_OUT
DALVOREN_PROBE_OUT=$(windows_path "$record")
for slot in 1 6; do
  seed "SpeedBtn$slot" "$(windows_path "$E2E_APP_DIR/probe.exe")"
  seed "Dir$slot" "$(windows_path "$E2E_APP_DIR/$([[ $slot == 1 ]] && echo one || echo six)")"
done
# started_in <dir>: the probe ran, in that directory of the test's own.
started_in() {
  wait_for 10 test -f "$record" || fail "$2: no program started"
  expect_eq "$2: the slot's directory" "$(windows_path "$E2E_APP_DIR/$1")" "$(sed -n 's/^directory=//p' "$record" | tr -d '\r')"
  rm -f "$record"
  # The started program may take the foreground: the user comes back to the main window, whose
  # slot still has the focus.
  sleep 0.5
  driver focus "$E2E_MAIN_HWND" >/dev/null
}
# shows_focus <cell>: a blank cell shows one colour; the focus mark adds more.
shows_focus() {
  screenshot "keyboard-main-cell" "$1" >/dev/null
  (($(colours "$E2E_ARTIFACTS/keyboard-main-cell.png") > 1))
}

start_dalvoren
wait_main_window

# --- the main window: the launch slots are one tab stop, arrows move on their grid, Enter and
# Space start the focused slot's program ------------------------------------------------------
mapfile -t cells < <(slots "$E2E_MAIN_HWND" | cut -d' ' -f1)
expect_eq "launch slots" 12 "${#cells[@]}"
walk "$E2E_MAIN_HWND" main-window "listbox " "image "
grep -c '^image ' <"$E2E_ARTIFACTS/keyboard-main-window-tabs.txt" | grep -qx 2 ||
  fail "the launch slots are not one tab stop each way: $(paste -sd '|' "$E2E_ARTIFACTS/keyboard-main-window-tabs.txt")"
driver focus "$E2E_MAIN_HWND" >/dev/null
tab_to "$E2E_MAIN_HWND" "image "
sleep 0.3
shows_focus "${cells[0]}" || fail "the focused slot 1 shows no focus mark"
keys 27 28 # Right, Down: slot 6
sleep 0.3
shows_focus "${cells[5]}" || fail "Right and Down did not move the focus to slot 6"
! shows_focus "${cells[0]}" || fail "slot 1 keeps a focus mark after the focus left it"
keys 0d
started_in six "Enter on slot 6"
keys 20
started_in six "Space on slot 6"
keys 25 # Left: slot 5, which is empty: nothing starts, no box
keys 0d
sleep 1
[[ ! -f $record ]] || fail "Enter on the empty slot 5 started a program"
! driver wait-msgbox 300 >/dev/null 2>&1 || fail "Enter on the empty slot 5 showed a box"
keys 26 # Up: slot 1
keys 20
started_in one "Space on slot 1"
# Tab leaves the group from the slot last focused, and comes back to it.
keys 09
[[ $(focused "$E2E_MAIN_HWND") == "listbox "* ]] || fail "Tab from the slots went to: $(focused "$E2E_MAIN_HWND")"
keys 10+09
keys 0d
started_in one "Enter on slot 1 after Tab and Shift+Tab"

# --- the monitor settings: both pages by the keyboard, typing after re-activation and after an
# error box, Enter and Space on OK, Esc as the close box ----------------------------------------
open_options() {
  driver menu-click "$E2E_MAIN_HWND" "Меню/$options_title" >/dev/null
  wait_for 10 driver is-visible "$options_window" || fail "no window \"$options_window\""
  options=$(driver wait-window "$options_window" 0)
  driver focus "$options" >/dev/null
}
# ok_answered <what>: OK's message, answered with Enter, and the window gone.
ok_answered() {
  box=$(driver wait-msgbox 5000) || fail "$1 showed no message"
  [[ $box == *"Новые параметры вступят в силу только после перезагрузки"* ]] || fail "$1: $box"
  keys 0d
  wait_for 5 not driver is-visible "$options" || fail "$1: the window stays open"
}
open_options
walk "$options" options-disks "systabcontrol32 " "msctls_trackbar32 " "edit 0" "button Авто запуск" "button OK"
grep -q '^combobox ' "$E2E_ARTIFACTS/keyboard-options-disks-tabs.txt" || fail "Tab does not reach the drive box"
tab_to "$options" "systabcontrol32 "
keys 25 # Left: the page "Память"
walk "$options" options-memory "systabcontrol32 " "msctls_trackbar32 " "edit 0" "button OK"
expect_eq "stops on the page \"Память\"" 2 "$(grep -c '^edit' <<<"$(sed -n '/^forth:/,/^back:/p' "$E2E_ARTIFACTS/keyboard-options-memory-tabs.txt")")"
tab_to "$options" "systabcontrol32 "
keys 27 # Right: back to "Диски"
tab_to "$options" "edit *"
driver focus "$E2E_MAIN_HWND" >/dev/null
driver focus "$options" >/dev/null
keys 24 10+23
driver send-text "7"
expect_eq "typed after re-activation" "edit 7" "$(focused "$options")"
keys 24 10+23
driver send-text "x"
box=$(driver wait-msgbox 5000) || fail "a letter in the megabytes showed no message"
[[ $box == *"'x' is not a valid integer value."* ]] || fail "the message for a letter: $box"
keys 0d
wait_for 5 not driver wait-msgbox 100 || fail "Enter did not close the message box"
keys 24 10+23
driver send-text "9"
expect_eq "typed after the message box" "edit 9" "$(focused "$options")"
keys 0d # Enter in the field: OK
ok_answered "Enter"
open_options
tab_to "$options" "button OK"
keys 20
ok_answered "Space on OK"
open_options
keys 1b
wait_for 5 not driver is-visible "$options" || fail "Esc did not close the settings window"
! driver wait-msgbox 300 >/dev/null 2>&1 || fail "Esc saved as OK does"

quit_dalvoren
