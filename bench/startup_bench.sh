#!/usr/bin/env bash
# Start-up benchmark under Wine: four programs built the same way, side by side in the same
# rounds: a plain window (bench/startup_baseline.cpp), the floor of a tray utility
# (bench/tray_floor.cpp: common controls v6, menu bar, list box, twelve icon cells, progress bar,
# a label renewed every second, a notification-area icon), the lean floor (the same source built
# with LEAN_FLOOR: its cells empty and the system's icon, as dalvoren.exe is at a first start) and
# dalvoren.exe. Reports the
# start-to-visible times, the private memory at idle, the wake-ups of an idle process over 10 s
# (bursts of its threads' voluntary context switches) and its CPU time in those 10 s; medians and
# ratios at the end. Not a test: figures vary with the machine.
#   bash bench/startup_bench.sh [runs]
# With DALVOREN_COMPARE_EXE naming another build of dalvoren.exe (an earlier version), that one is
# measured in the same rounds too, as "earlier".
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-5}
build=$root/build/windows
cmake --build --preset windows --target dalvoren startup_baseline tray_floor lean_floor startup_probe >/dev/null

source "$root/scripts/wine-env.sh"
trap dalvoren_wine_stop EXIT
dalvoren_wine_start --own-display
wine_run=$root/scripts/wine-run
work=$(mktemp -d)
trap 'dalvoren_wine_stop; rm -rf "$work"' EXIT
# A copy of each program in its own directory, so nothing is left beside the build.
cp "$build/src/dalvoren.exe" "$build/bench/startup_baseline.exe" "$build/bench/tray_floor.exe" "$build/bench/lean_floor.exe" \
  "$work/"
compare=${DALVOREN_COMPARE_EXE:-}
if [[ -n $compare ]]; then
  mkdir -p "$work/earlier"
  cp "$compare" "$work/earlier/dalvoren.exe"
fi

# The Linux process whose program (first argument) is the given exe path; the newest one, since the
# copy ended in the round before may not have gone yet.
linux_pid() {
  local exe=$1 pid first started newest=-1 found=
  for pid in $(grep -l -a -F "$exe" /proc/[0-9]*/cmdline 2>/dev/null | cut -d/ -f3); do
    first=$({ tr '\0' '\n' <"/proc/$pid/cmdline"; } 2>/dev/null | head -n1) || continue
    [[ $first == "$exe" ]] || continue
    started=$(awk '{sub(/.*\) /, ""); print $20}' "/proc/$pid/stat" 2>/dev/null) || continue
    ((started > newest)) && newest=$started found=$pid
  done
  [[ -n $found ]] && echo "$found"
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

# CPU time (user and system) of the process so far, in clock ticks.
cpu_ticks() {
  local fields
  read -ra fields <"/proc/$1/stat"
  # Fields after the parenthesised name: utime and stime are the 14th and 15th of the whole line.
  local rest=${fields[*]}
  rest=${rest##*) }
  read -ra fields <<<"$rest"
  echo $((fields[11] + fields[12]))
}

# measure <exe name> <window class> [settings...]: prints "<ms> <private bytes> <wake-ups in 10 s> <CPU ms in them>"
measure() {
  local exe=$1 class=$2 line ms wake private pid before after setting
  shift 2
  wine reg delete 'HKCU\Software\Dalvoren' /f >/dev/null 2>&1 || true
  for setting in "$@"; do
    wine reg add 'HKCU\Software\Dalvoren' /v "${setting%%=*}" /t REG_SZ /d "${setting#*=}" /f >/dev/null
  done
  # dalvoren.exe writes the milestones of its start there (Wine passes the variable on).
  coproc PROBE { DALVOREN_START_TRACE=$(windows_path "$work/trace.txt") \
    "$wine_run" "$build/bench/startup_probe.exe" "$work/$exe" "$class" 2>/dev/null; }
  read -r line <&"${PROBE[0]}"
  line=${line%$'\r'}
  ms=${line#visible }
  read -r line <&"${PROBE[0]}"
  sleep 2
  pid=$(linux_pid "$work/$exe")
  before=$(cpu_ticks "$pid")
  wake=$(wakeups "$pid")
  after=$(cpu_ticks "$pid")
  echo >&"${PROBE[1]}"
  read -r line <&"${PROBE[0]}"
  line=${line%$'\r'}
  private=${line#private }
  read -r regions <&"${PROBE[0]}"
  wait "$PROBE_PID" 2>/dev/null || true
  echo "$ms $private $wake $(((after - before) * 1000 / $(getconf CLK_TCK)))"
  echo "${regions%$'\r'}"
}

programs=(plain floor lean dalvoren)
declare -A exe=([plain]=startup_baseline.exe [floor]=tray_floor.exe [lean]=lean_floor.exe [dalvoren]=dalvoren.exe [earlier]=earlier/dalvoren.exe
  [checks]=dalvoren.exe)
declare -A class=([plain]=Baseline [floor]=TrayFloor [lean]=LeanFloor [dalvoren]=TForm1 [earlier]=TForm1 [checks]=TForm1)
[[ -z $compare ]] || programs+=(earlier)
# STARTUP_BENCH_CHECKS=1: dalvoren.exe once more with the disk and memory checks every second, for
# its idle figures ("checks").
checks=(DiskEn=1 TimeDisk=1000 MemEn=1 TimeMemory=1000)
[[ -z ${STARTUP_BENCH_CHECKS:-} ]] || programs+=(checks)
declare -A all_ms=() all_mem=() all_wake=() all_cpu=() regions=() all_marks=()
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

printf '%-4s %-9s %11s %11s %14s %11s\n' run program visible-ms private-KB wake-ups/10s CPU-ms/10s
for ((i = 1; i <= runs; i++)); do
  # Each round starts with the next program.
  order=("${programs[@]:$(((i - 1) % ${#programs[@]}))}" "${programs[@]:0:$(((i - 1) % ${#programs[@]}))}")
  # Every other round goes the other way round, so no program always starts right after the same
  # one: the one before moves a start by tens of milliseconds under Wine.
  if ((i % 2 == 0)); then
    for ((j = 0, k = ${#order[@]} - 1; j < k; j++, k--)); do
      swap=${order[j]} order[j]=${order[k]} order[k]=$swap
    done
  fi
  for program in "${order[@]}"; do
    rm -f "$work/trace.txt"
    { read -r ms mem wake cpu && read -r regions[$program]; } < <(
      if [[ $program == checks ]]; then measure "${exe[$program]}" "${class[$program]}" "${checks[@]}"
      else measure "${exe[$program]}" "${class[$program]}"; fi)
    [[ $program != dalvoren || ! -f $work/trace.txt ]] || while read -r at milestone; do
      all_marks[${milestone%$'\r'}]+="$at "
    done <"$work/trace.txt"
    all_ms[$program]+="$ms "; all_mem[$program]+="$mem "; all_wake[$program]+="$wake "; all_cpu[$program]+="$cpu "
    printf '%-4s %-9s %11s %11s %14s %11s\n' "$i" "$program" "$ms" $((mem / 1024)) "$wake" "$cpu"
  done
done

# shellcheck disable=SC2086 # the lists are meant to split
median() { printf '%s\n' $1 | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
declare -A med_ms=() med_mem=() med_wake=() med_cpu=()
for program in "${programs[@]}"; do
  med_ms[$program]=$(median "${all_ms[$program]}")
  med_mem[$program]=$(median "${all_mem[$program]}")
  med_wake[$program]=$(median "${all_wake[$program]}")
  med_cpu[$program]=$(median "${all_cpu[$program]}")
done
echo
echo "medians of $runs rounds:"
printf '%-9s %11s %11s %14s %11s\n' program visible-ms private-KB wake-ups/10s CPU-ms/10s
for program in "${programs[@]}"; do
  printf '%-9s %11s %11s %14s %11s\n' "$program" "${med_ms[$program]}" $((med_mem[$program] / 1024)) \
    "${med_wake[$program]}" "${med_cpu[$program]}"
done
echo "start: floor/plain $(ratio "${med_ms[floor]}" "${med_ms[plain]}"), dalvoren/floor $(ratio "${med_ms[dalvoren]}" "${med_ms[floor]}"), dalvoren/lean $(ratio "${med_ms[dalvoren]}" "${med_ms[lean]}")"
echo "private memory: dalvoren - floor $(((med_mem[dalvoren] - med_mem[floor]) / 1024)) KB, dalvoren - lean $(((med_mem[dalvoren] - med_mem[lean]) / 1024)) KB"
[[ -z $compare ]] || echo "start: earlier/floor $(ratio "${med_ms[earlier]}" "${med_ms[floor]}"), earlier/lean $(ratio "${med_ms[earlier]}" "${med_ms[lean]}")"
echo
echo "committed memory at idle, last round:"
for program in "${programs[@]}"; do printf '%-9s %s\n' "$program" "${regions[$program]}"; done
if ((${#all_marks[@]})); then
  echo
  echo "dalvoren.exe's milestones, median ms since its process was created:"
  while read -r at milestone; do printf '%8s  %s\n' "$at" "$milestone"; done < <(
    for milestone in "${!all_marks[@]}"; do echo "$(median "${all_marks[$milestone]}") $milestone"; done | sort -g)
fi
