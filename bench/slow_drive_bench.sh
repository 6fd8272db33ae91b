#!/usr/bin/env bash
# The user-interface thread's slowest answer while a drive hangs, under Wine: dalvoren.exe with
# the disk check every 3 s and a network drive F: (a FUSE file system, tests/e2e/slow_drive) is
# asked WM_NULL every 20 ms for 20 s while F: answers, then for 20 s while F:'s free-space query
# waits. Prints both and their difference; the bound is 50 ms. Needs /dev/fuse.
#   bash bench/slow_drive_bench.sh [seconds]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-20}
build=$root/build/windows
cmake --build --preset windows --target dalvoren e2e_driver >/dev/null

source "$root/tests/e2e/slow_drive/slow_drive.sh"
if ! slow_drive_supported; then
  echo "no usable /dev/fuse: no drive can be made to hang here" >&2
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/dalvoren-slow-bench.XXXXXX")
pids=()
finish() {
  local pid
  rm -f "$SLOW_DRIVE_FLAG"
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  dalvoren_wine_stop
  slow_drive_down
}
trap finish EXIT
slow_drive_up "$work" 50
dalvoren_wine_start --own-display
run=$root/scripts/wine-run
driver() { "$run" "$build/tests/e2e/e2e_driver.exe" "$@"; }

# Keeps the wineserver from waiting on F: itself (see tests/e2e/slow_drive/steps.sh).
driver hold-dir 'F:\' 3600 >"$work/hold.txt" 2>&1 &
pids+=("$!")
"$run" reg add 'HKCU\Software\Dalvoren' /v DiskEn /t REG_SZ /d 1 /f >/dev/null
"$run" reg add 'HKCU\Software\Dalvoren' /v TimeDisk /t REG_SZ /d 3000 /f >/dev/null
mkdir -p "$work/app"
cp "$build/src/dalvoren.exe" "$work/app/"
"$run" "$work/app/dalvoren.exe" >"$work/dalvoren.log" 2>&1 &
pids+=("$!")
driver wait-window class:TForm1 30000 >/dev/null
sleep 4  # past the start and the first pass

quiet=$(driver answer-times class:TForm1 "$seconds" 20)
slow_drive_sleep
hung=$(driver answer-times class:TForm1 "$seconds" 20)
lines=$(driver list-items class:TForm1 | tr '\n' '|')
slow_drive_answer

max() { sed -n 's/.* max-ms \([0-9.]*\).*/\1/p' <<<"$1"; }
printf '%-22s %s\n' "F: answering" "$quiet" "F: not answering" "$hung"
echo "drive list while F: hung: $lines"
awk -v q="$(max "$quiet")" -v h="$(max "$hung")" 'BEGIN {
  d = h - q
  printf "slowest answer: %.1f ms hanging against %.1f ms answering, difference %.1f ms (bound 50 ms): %s\n",
    h, q, d, (d <= 50 ? "within" : "OVER")
}'
