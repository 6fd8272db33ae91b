#!/usr/bin/env bash
# bash bench/soak.sh [minutes]: dalvoren.exe under Wine for that long (default 30) with the disk
# and the memory check every second (the memory check rewrites the tray icon's hint each time),
# hiding to the tray and coming back over and over. Every 30 s soak_sampler counts, from inside
# the process, its GDI objects, windows, menus and icons and its private memory. Prints the
# series; fails when a count ends above its value after the first 30 s of warm-up, or private
# memory ends more than 1 MB above it.
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../tests/e2e/lib.sh"
minutes=${1:-30}
SOAK_SAMPLER=${SOAK_SAMPLER:-$(dirname "$E2E_DRIVER")/../../bench/soak_sampler.exe}
[[ -f $SOAK_SAMPLER ]] || { echo "no $SOAK_SAMPLER (build the windows preset first)" >&2; exit 1; }
readonly interval=30 memory_slack_kb=1024
e2e_begin soak

seed() { wine_cmd reg add "$SETTINGS_KEY" /v "$1" /t REG_SZ /d "$2" /f >/dev/null; }
seed DiskEn 1
seed TimeDisk 1000
seed MemEn 1
seed TimeMemory 1000

start_dalvoren
wait_main_window

cycles=0 lost_clicks=0
# The soak counts resources, not clicks: a double-click that Wine's tray lets fall under load is
# tried once more and counted (the start-up test checks the double-click itself).
hide_and_show() {
  driver menu-click "$E2E_MAIN_HWND" "Скрыть(Esc)" >/dev/null || fail "cannot hide the main window"
  wait_for 5 not driver is-visible "$E2E_MAIN_HWND" || fail "the main window did not hide"
  tray_double_click
  if ! wait_for 5 driver is-visible "$E2E_MAIN_HWND"; then
    lost_clicks=$((lost_clicks + 1))
    echo "a tray double-click did not show the main window; once more" >&2
    tray_double_click
    wait_for 5 driver is-visible "$E2E_MAIN_HWND" || fail "two tray double-clicks did not show the main window"
  fi
  cycles=$((cycles + 1))
}

names=(gdi windows menus icons private)
declare -A first=() last=()
printf '%6s %7s %6s %8s %6s %6s %11s\n' seconds cycles gdi windows menus icons private-KB
started=$SECONDS
for ((sample = 0; sample <= minutes * 60 / interval; sample++)); do
  while ((SECONDS - started < sample * interval)); do hide_and_show; done
  line=$("$WINE_RUN" "$SOAK_SAMPLER" "TForm1" | tr -d '\r') || fail "no sample from inside dalvoren.exe"
  declare -A now=()
  read -r _ now[gdi] _ now[windows] _ now[menus] _ now[icons] _ now[private] <<<"$line"
  printf '%6d %7d %6d %8d %6d %6d %11d\n' $((SECONDS - started)) "$cycles" "${now[gdi]}" "${now[windows]}" \
    "${now[menus]}" "${now[icons]}" "${now[private]}"
  for name in "${names[@]}"; do
    ((sample != 1)) || first[$name]=${now[$name]}
    last[$name]=${now[$name]}
  done
done

((${#first[@]})) || fail "the run is too short for a sample after the warm-up"
grew=()
for name in gdi windows menus icons; do
  ((last[$name] <= first[$name])) || grew+=("$name ${first[$name]} → ${last[$name]}")
done
((last[private] <= first[private] + memory_slack_kb)) ||
  grew+=("private memory ${first[private]} → ${last[private]} KB")
((${#grew[@]} == 0)) || fail "grew after the warm-up: ${grew[*]}"
echo "no growth after the warm-up over $cycles hide/show cycles ($lost_clicks double-clicks tried twice)"
