#!/usr/bin/env bash
# The steps of slow_drive_test.sh, run with WINEPREFIX on the prefix copy that maps F:.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
e2e_begin slow_drive

seed() { wine_cmd reg add "$SETTINGS_KEY" /v "$1" /t REG_SZ /d "$2" /f >/dev/null; }
seed DiskEn 1
seed TimeDisk 3000
seed F 10  # megabytes; F: has 50 free, so an alarm for it is a false one

# "Показать" on Ctrl+Alt+F12.
hkd_byte() { printf "\\x$(printf %02x "$1")"; }
hkd_string() {
  local LC_ALL=C bytes
  bytes=$(printf '%s' "$1" | iconv -f UTF-8 -t CP1251)
  hkd_byte 6
  hkd_byte "${#bytes}"
  printf '%s' "$bytes"
}
{
  hkd_string "Hotkey definitions, version 1.0"
  hkd_byte 1
  hkd_string "Показать"; hkd_byte 2; hkd_byte 3
  hkd_byte 9; hkd_byte 9; hkd_byte 8; hkd_byte 8; hkd_byte 2; hkd_byte 80; hkd_byte 9
  hkd_byte 0
} >"$E2E_APP_DIR/dalvoren.hkd"

f_line() { driver list-items "$E2E_MAIN_HWND" | grep '^F : ' || true; }
line_is() { [[ $(f_line) == "$1" ]]; }
clock() { driver texts "$E2E_MAIN_HWND" | grep -E '[0-9]{1,2}:[0-9]{2}:[0-9]{2}' | head -n1; }
no_alarm() {
  if driver wait-msgbox 0 >/dev/null 2>&1; then
    fail "a message box came up: $(driver wait-msgbox 0 | tr '\n' ' ')"
  fi
}

# Wine's own limit, not the program's: the wineserver asks a file system's type (statfs) when it
# opens the first file of a device it holds nothing of, and while that waits every Wine process
# waits with it. A handle kept open on F: keeps the device known, so only the asking thread waits,
# as on Windows.
"$WINE_RUN" "$E2E_DRIVER" hold-dir 'F:\' 600 >"$E2E_APP_DIR/hold.txt" 2>&1 &
_e2e_pids+=("$!")
wait_for 10 grep -q holding "$E2E_APP_DIR/hold.txt" || fail "cannot hold F: open ($(cat "$E2E_APP_DIR/hold.txt"))"

start_dalvoren
wait_main_window
wait_for 15 line_is "F : 50 Мб" || fail "F: did not show its 50 MB (line: $(f_line))"

# F: stops answering for 25 s.
echo sleep >"$SLOW_DRIVE_FLAG"
driver answer-times "$E2E_MAIN_HWND" 25 20 >"$E2E_APP_DIR/answers.txt" &
probe=$!
wait_for 10 line_is "F : 50 Мб, нет ответа" || fail "F: was not marked as not answering (line: $(f_line))"
first_clock=$(clock)
[[ -n $first_clock ]] || fail "no clock text in the main window"
# Esc hides the window and the hotkey brings it back, while F: says nothing.
driver focus "$E2E_MAIN_HWND" >/dev/null || fail "cannot focus the main window"
driver send-keys 1b
wait_for 5 not driver is-visible "$E2E_MAIN_HWND" || fail "Esc did not hide the main window"
driver send-keys 11+12+7b
wait_for 5 driver is-visible "$E2E_MAIN_HWND" || fail "Ctrl+Alt+F12 did not show the main window"
sleep 3
[[ $(clock) != "$first_clock" ]] || fail "the clock stood still at $first_clock"
no_alarm
screenshot slow-drive-not-answering "$E2E_MAIN_HWND"
wait "$probe" || fail "the answer probe failed"
answers=$(cat "$E2E_APP_DIR/answers.txt")
echo "while F: did not answer: $answers"
read -r _ samples _ slowest _ _ _ late <<<"$answers"
((samples >= 200)) || fail "too few answers measured: $answers"
((${slowest%.*} < 100)) || fail "the main window took $slowest ms to answer while F: hung"
((late == 0)) || fail "$late answers over 100 ms"
line_is "F : 50 Мб, нет ответа" || fail "F: lost its last figure (line: $(f_line))"
no_alarm

# F: answers again; then its query fails: it says so, and 0 MB free raises no alarm.
echo answer >"$SLOW_DRIVE_FLAG"
wait_for 10 line_is "F : 50 Мб" || fail "F: did not come back (line: $(f_line))"
echo fail >"$SLOW_DRIVE_FLAG"
wait_for 10 line_is "F : нет данных" || fail "a failed query was not shown (line: $(f_line))"
sleep 7  # two more passes
no_alarm
rm -f "$SLOW_DRIVE_FLAG"
wait_for 10 line_is "F : 50 Мб" || fail "F: did not come back after failing (line: $(f_line))"
no_alarm
