#!/usr/bin/env bash
# "Меню/О программе" shows the About window; its OK button hides it, and the command shows the
# same window again.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin about

about="О программе от 09.11.98"
start_dalvoren
wait_main_window

driver menu-click "$E2E_MAIN_HWND" "Меню/О программе"
wait_for 10 driver is-visible "$about" || fail "no visible window \"$about\""
window=$(driver wait-window "$about" 0)
# Closed only by its button: a tool window without title-bar buttons.
styles=$(window_field "$window" style)
[[ " $styles " == *" toolwindow "* && " $styles " != *" sysmenu "* ]] ||
  fail "the About window should be a tool window without title-bar buttons ($styles)"
controls=$(driver texts "$window")
grep -q $'\tOK$' <<<"$controls" || fail "no OK button in the About window"
sleep 0.5 # let the window paint before the picture
screenshot about-window "$window"

driver click "$window" OK
wait_for 5 not driver is-visible "$window" || fail "OK did not close the About window"

driver menu-click "$E2E_MAIN_HWND" "Меню/О программе"
wait_for 10 driver is-visible "$about" || fail "the command did not show the About window again"
expect_eq "About window shown again" "$window" "$(driver wait-window "$about" 0)"
