#!/usr/bin/env bash
# The test command: installs what is missing, builds the native, fuzz and windows presets and runs
# all three test tiers through ctest (native unit tests; Windows tests and end-to-end tests under
# Wine) and the fuzz regression. Incremental: build directories and the Wine prefix are kept
# between runs.
# Exits non-zero when any step fails; the Wine pieces it started are stopped in every case.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=${DALVOREN_JOBS:-2}

summary=()
failed=0

# step <label> <command...>: runs one step, timing it for the summary.
step() {
  local label=$1 started=$SECONDS status=0
  shift
  echo
  echo "==> $label"
  "$@" || status=$?
  if ((status == 0)); then
    summary+=("$(printf 'ok       %4d s  %s' $((SECONDS - started)) "$label")")
  else
    summary+=("$(printf 'FAILED   %4d s  %s (exit %d)' $((SECONDS - started)) "$label" "$status")")
    failed=1
  fi
  return "$status"
}

skip() {
  summary+=("$(printf 'skipped          %s' "$1")")
}

print_summary() {
  echo
  echo "==> summary"
  printf '  %s\n' "${summary[@]}"
  if ((failed)); then
    echo "  result: FAILED"
  else
    echo "  result: all passed"
  fi
  if [[ -d build/windows/artifacts ]]; then
    echo "  screenshots and logs of the end-to-end tests: build/windows/artifacts"
  fi
}

if ! step "install what is missing" bash scripts/setup.sh; then
  print_summary
  exit 1
fi

if step "configure native" cmake --preset native &&
  step "build native" cmake --build --preset native -j "$jobs"; then
  step "native unit tests" ctest --preset native -j "$jobs" || true
else
  skip "native unit tests"
fi

# The fuzz targets over their seeds and a bounded number of new inputs (scripts/fuzz.sh runs
# them long).
if step "configure fuzz" cmake --preset fuzz &&
  step "build fuzz" cmake --build --preset fuzz -j "$jobs"; then
  step "fuzz regression" ctest --preset fuzz -L fuzz || true
else
  skip "fuzz regression"
fi

source scripts/wine-env.sh
trap dalvoren_wine_stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if step "configure windows" cmake --preset windows &&
  step "build windows" cmake --build --preset windows -j "$jobs"; then
  # A private display always: the end-to-end tests press keys and click at screen positions, and
  # Wine's own tray window (which they double-click) exists only where no desktop offers a tray.
  if step "start Wine and Xvfb" dalvoren_wine_start --own-display; then
    step "Windows tests and end-to-end tests under Wine" ctest --preset windows || true
  else
    skip "Windows tests and end-to-end tests under Wine"
  fi
  dalvoren_wine_stop
else
  skip "Windows tests and end-to-end tests under Wine"
fi

print_summary
exit "$failed"
