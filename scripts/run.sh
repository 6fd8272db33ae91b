#!/usr/bin/env bash
# The run command: installs what is missing, builds dalvoren.exe and starts it under Wine.
# With a DISPLAY it simply runs there. Without one it starts Xvfb, waits for the main window,
# saves a screenshot and keeps running until Ctrl+C or DALVOREN_RUN_SECONDS (default 600) pass.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=${DALVOREN_JOBS:-2}
seconds=${DALVOREN_RUN_SECONDS:-600}
exe=$root/build/windows/src/dalvoren.exe
screenshot=$root/build/screenshots/dalvoren-run.png

bash scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target dalvoren -j "$jobs"

source scripts/wine-env.sh
dalvoren_wine_prefix_ready

if [[ -n ${DISPLAY:-} ]]; then
  exec scripts/wine-run "$exe"
fi

pid=
stop() {
  local status=$?
  set +e
  if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  dalvoren_wine_stop
  exit "$status"
}
trap stop EXIT
trap 'echo; exit 0' INT
trap 'exit 143' TERM

dalvoren_wine_start
mkdir -p "$root/build/logs"
log=$root/build/logs/dalvoren-run.log
scripts/wine-run "$exe" >"$log" 2>&1 &
pid=$!

# Wine gives its top-level windows their titles as X window names.
deadline=$((SECONDS + 60))
until xdotool search --onlyvisible --name '^Dalvoren$' >/dev/null 2>&1; do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "run: dalvoren.exe ended before its window appeared (log: $log)" >&2
    exit 1
  fi
  if ((SECONDS >= deadline)); then
    echo "run: no window \"Dalvoren\" within 60 s (log: $log)" >&2
    exit 1
  fi
  sleep 0.2
done
sleep 1 # let it paint
mkdir -p "$(dirname "$screenshot")"
import -window root "$screenshot"
echo "run: dalvoren.exe is running on the virtual display $DISPLAY"
echo "run: screenshot $screenshot"
echo "run: stops after $seconds s or on Ctrl+C (DALVOREN_RUN_SECONDS sets the time)"

end=$((SECONDS + seconds))
while ((SECONDS < end)) && kill -0 "$pid" 2>/dev/null; do
  sleep 1
done
