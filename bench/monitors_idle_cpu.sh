#!/usr/bin/env bash
# Idle CPU of dalvoren.exe under Wine with both monitors switched off, then with both at 1 s,
# measured in the same run: CPU time of the program's process over a stretch of wall time.
#   bench/monitors_idle_cpu.sh [seconds, default 30]
# Uses the end-to-end set-up (tests/e2e/lib.sh): DALVOREN_EXE and E2E_DRIVER as there.
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../tests/e2e/lib.sh"
e2e_begin monitors-idle-cpu

seconds=${1:-30}
ticks_per_second=$(getconf CLK_TCK)

seed() { wine_cmd reg add "$SETTINGS_KEY" /v "$1" /t REG_SZ /d "$2" /f >/dev/null; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Prints the CPU milliseconds the program used over $seconds, once it has settled.
measure() {
  start_dalvoren
  wait_main_window
  sleep 3
  local before after
  before=$(cpu_ticks "$E2E_LAST_PID")
  sleep "$seconds"
  after=$(cpu_ticks "$E2E_LAST_PID")
  driver close-app "$E2E_MAIN_WINPID" >/dev/null
  wait_for 10 not process_running "$E2E_LAST_PID" || fail "dalvoren.exe did not end"
  echo $(((after - before) * 1000 / ticks_per_second))
}

off=$(measure)
seed DiskEn 1
seed TimeDisk 1000
seed MemEn 1
seed TimeMemory 1000
on=$(measure)

echo "CPU of dalvoren.exe over ${seconds} s (resolution $((1000 / ticks_per_second)) ms):"
echo "  monitors off:     ${off} ms ($(awk -v ms="$off" -v s="$seconds" 'BEGIN { printf "%.3f", ms / s / 10 }') %)"
echo "  both at 1 s:      ${on} ms ($(awk -v ms="$on" -v s="$seconds" 'BEGIN { printf "%.3f", ms / s / 10 }') %)"
echo "  per second added: $(awk -v a="$on" -v b="$off" -v s="$seconds" 'BEGIN { printf "%.2f", (a - b) / s }') ms"
