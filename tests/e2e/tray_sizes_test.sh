#!/usr/bin/env bash
# The tray icon at 100, 125, 150 and 200 % display scaling: the program's icon at the small-icon
# size of each DPI (16, 20, 24 and 32 pixels), the image drawn for that size, pixel for pixel.
# Wine reads the DPI when a process starts, so the kit's tray test runs once at each.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin tray_sizes

kit_tests=$(cd "$(dirname "$E2E_DRIVER")/../wine" && pwd)/wine_ui_kit_tests.exe
[[ -f $kit_tests ]] || fail "no $kit_tests (build the windows preset first)"
# The prefix is shared with the other tests: back to 96 DPI whatever happens.
E2E_CLEANUP+=("set_dpi 96")

for dpi in 96 120 144 192; do
  set_dpi "$dpi"
  out=$E2E_ARTIFACTS/tray-sizes-$dpi.txt
  wine_cmd "$kit_tests" --gtest_filter='KitTray.TheIconFileHoldsAnImageDrawnForEachSizeTheShellAsks' >"$out" 2>&1 ||
    fail "the tray icon at $dpi DPI: $(grep -a -A4 'Failure' "$out" | tr -d '\r' | head -20)"
  grep -aq '\[  PASSED  \] 1 test' "$out" || fail "the tray icon test did not run at $dpi DPI"
done
