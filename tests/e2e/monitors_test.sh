#!/usr/bin/env bash
# The monitors of the main window: with the disk check on every 3 s the drive list refreshes (also
# while a message box is open) and follows the free space; with the memory check on and a
# physical-memory threshold above the free memory, "Не достаточно физической памяти" appears exactly
# once and the physical gauge takes the warning colour.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin monitors

seed() { wine_cmd reg add "$SETTINGS_KEY" /v "$1" /t REG_SZ /d "$2" /f >/dev/null; }
seed DiskEn 1
seed TimeDisk 3000
seed MemEn 1
seed MinPhys 2147483647 # kilobytes: about 2 TB, more than any free memory here

c_line() { driver list-items "$E2E_MAIN_HWND" | grep '^C : ' || true; }
# The free megabytes shown for C:, once the check has made a whole line.
c_free() { c_line | sed -n 's/^C : \([0-9]*\) Мб$/\1/p'; }
whole_c_line() { [[ -n $(c_free) ]]; }
# Pixels of one colour in a picture.
count_color() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:; }

start_dalvoren
wait_main_window

# The start-up lines are cut to 10 characters: a figure of five digits loses its " Мб".
first=$(c_line)
[[ -n $first ]] || fail "no line for C: in the drive list"
if [[ $first != *Мб ]]; then
  expect_eq "start-up line of C:" 10 "${#first}"
else
  echo "note: the first check ran before the start-up line was read ($first)"
fi

# The memory check runs every second: its alarm comes up once.
box=$(driver wait-msgbox 10000) || fail "no memory alarm"
expect_eq "memory alarm" "Dalvoren
Не достаточно физической памяти" "$box"

# Timers keep running inside the box: the list is refreshed, and no second alarm comes up.
wait_for 10 whole_c_line || fail "the drive list was not refreshed while the box was open ($(c_line))"
sleep 2
expect_eq "message boxes while the alarm is open" 1 "$(driver list 'class:#32770' | wc -l)"
driver msgbox-answer ok >/dev/null || fail "cannot answer the alarm"
if driver wait-msgbox 3500 >/dev/null 2>&1; then
  fail "the memory alarm came up a second time: $(driver wait-msgbox 0 | tail -1)"
fi

sleep 0.5 # let the gauges repaint after the box
shot="$E2E_ARTIFACTS/monitors-main-window.png"
screenshot monitors-main-window "$E2E_MAIN_HWND"
warning=$(count_color "$shot" '#9D5D00') # the warning colour outside high contrast
blue=$(count_color "$shot" '#0000FF')
((warning > 20)) || fail "the physical gauge is not in the warning colour ($warning pixels)"
((blue > 20)) || fail "the virtual gauge is not blue ($blue blue pixels)"

# Taking 300 MB of the disk shows in the line of C: at a later pass (C: lies on this file system).
before=$(c_free)
fallocate -l 300M "$E2E_APP_DIR/filler" 2>/dev/null || dd if=/dev/zero of="$E2E_APP_DIR/filler" bs=1M count=300 status=none
dropped() { local now; now=$(c_free); [[ -n $now ]] && ((before - now >= 200)); }
wait_for 10 dropped || fail "the list did not follow the free space (before $before, now $(c_free))"
rm -f "$E2E_APP_DIR/filler"
