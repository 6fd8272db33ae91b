#!/usr/bin/env bash
# Start-up benchmark under Wine: dalvoren.exe against a minimal Win32 program built the same way
# (bench/startup_baseline.cpp), side by side in one run. Reports the start-to-visible times, the
# private memory at idle and the wake-ups of an idle process over 10 s (voluntary context
# bursts of its threads). Not a test: figures vary with the machine.
#   bash bench/startup_bench.sh [runs]
# With DALVOREN_COMPARE_EXE naming another build of dalvoren.exe (an earlier version), that one is
# measured in the same rounds too, as "earlier".
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-5}
build=$root/build/windows
cmake --build --preset windows --target dalvoren startup_baseline startup_probe >/dev/null

source "$root/scripts/wine-env.sh"
trap dalvoren_wine_stop EXIT
dalvoren_wine_start --own-display
wine_run=$root/scripts/wine-run
work=$(mktemp -d)
trap 'dalvoren_wine_stop; rm -rf "$work"' EXIT
# A copy of each program in its own directory, so nothing is left beside the build.
cp "$build/src/dalvoren.exe" "$build/bench/startup_baseline.exe" "$work/"
compare=${DALVOREN_COMPARE_EXE:-}
if [[ -n $compare ]]; then
  mkdir -p "$work/earlier"
  cp "$compare" "$work/earlier/dalvoren.exe"
fi

# The Linux process whose program (first argument) is the given exe.
linux_pid() {
  local exe=$1 pid first
  for pid in $(grep -l -a -F "$exe" /proc/[0-9]*/cmdline 2>/dev/null | cut -d/ -f3); do
    first=$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -n1) || continue
    [[ $first == *"$exe" ]] && echo "$pid" && return 0
  done
  return 1
}

# Wake-ups over 10 s: bursts of activity of the process's threads, sampled every 10 ms; a burst
# is activity after at least 100 ms of quiet (one timer tick costs several context switches for
# the X round trips of its repaint, spread over some milliseconds).
wakeups() {
  local pid=$1 last=-1 now bursts=0 quiet_since=0 t start key value task
  start=${EPOCHREALTIME/./}
  while :; do
    t=${EPOCHREALTIME/./}
    ((t - start < 10000000)) || break
    now=0
    for task in /proc/$pid/task/*/status; do
      while read -r key value; do
        [[ $key == voluntary_ctxt_switches: ]] && now=$((now + value))
      done <"$task"
    done
    if ((last >= 0 && now != last)); then
      ((t - quiet_since >= 100000)) && bursts=$((bursts + 1))
      quiet_since=$t
    fi
    last=$now
    sleep 0.01
  done
  echo "$bursts"
}

# measure <exe name> <window class>: prints "<ms> <private bytes> <wake-ups in 10 s>"
measure() {
  local exe=$1 class=$2 line ms wake private
  wine reg delete 'HKCU\Software\Dalvoren' /f >/dev/null 2>&1 || true
  coproc PROBE { "$wine_run" "$build/bench/startup_probe.exe" "$work/$exe" "$class" 2>/dev/null; }
  read -r line <&"${PROBE[0]}"
  line=${line%$'\r'}
  ms=${line#visible }
  read -r line <&"${PROBE[0]}"
  sleep 2
  wake=$(wakeups "$(linux_pid "$exe")")
  echo >&"${PROBE[1]}"
  read -r line <&"${PROBE[0]}"
  line=${line%$'\r'}
  private=${line#private }
  wait "$PROBE_PID" 2>/dev/null || true
  echo "$ms $private $wake"
}

printf '%-10s %12s %14s %18s\n' run program visible-ms private-KB
declare -a base_ms dal_ms base_mem dal_mem base_wake dal_wake old_ms
for ((i = 1; i <= runs; i++)); do
  read -r ms mem wake < <(measure startup_baseline.exe Baseline)
  base_ms+=("$ms"); base_mem+=("$mem"); base_wake+=("$wake")
  printf '%-10s %12s %14s %10s %7s wake-ups/10 s\n' "$i" baseline "$ms" $((mem / 1024)) "$wake"
  read -r ms mem wake < <(measure dalvoren.exe TForm1)
  dal_ms+=("$ms"); dal_mem+=("$mem"); dal_wake+=("$wake")
  printf '%-10s %12s %14s %10s %7s wake-ups/10 s\n' "$i" dalvoren "$ms" $((mem / 1024)) "$wake"
  if [[ -n $compare ]]; then
    read -r ms mem wake < <(measure earlier/dalvoren.exe TForm1)
    old_ms+=("$ms")
    printf '%-10s %12s %14s %10s %7s wake-ups/10 s\n' "$i" earlier "$ms" $((mem / 1024)) "$wake"
  fi
done

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
bm=$(median "${base_ms[@]}"); dm=$(median "${dal_ms[@]}")
bp=$(median "${base_mem[@]}"); dp=$(median "${dal_mem[@]}")
bw=$(median "${base_wake[@]}"); dw=$(median "${dal_wake[@]}")
echo
echo "median start-to-visible: baseline $bm ms, dalvoren $dm ms, ratio $(awk -v a="$dm" -v b="$bm" 'BEGIN {printf "%.2f", a / b}')"
echo "median private memory at idle: baseline $((bp / 1024)) KB, dalvoren $((dp / 1024)) KB, difference $(((dp - bp) / 1024)) KB"
if [[ -n $compare ]]; then
  om=$(median "${old_ms[@]}")
  echo "median start-to-visible of the earlier build: $om ms, ratio $(awk -v a="$om" -v b="$bm" 'BEGIN {printf "%.2f", a / b}') to the baseline"
fi
echo "median wake-ups in 10 s of idle: baseline $bw, dalvoren $dw (the clock label renews once a second)"
