# Keyboard helpers of the end-to-end tests (source after lib.sh): what has the focus, keys typed
# with SendInput, Tab until a control, and a walk round a window's tab stops both ways.

# Class names come in the case their windows were made with: compared in lower case.
lower_class() { tr -d '\r' | sed -E 's/^([A-Za-z0-9]+)/\L\1/'; }
focused() { driver focused "$1" | lower_class; }
keys() { driver send-keys "$@" >/dev/null; }

# tab_to <window> <pattern>: presses Tab until the focused control matches (bash pattern).
tab_to() {
  local i
  for ((i = 0; i < 40; i++)); do
    # shellcheck disable=SC2053 # the pattern is meant
    [[ $(focused "$1") == $2 ]] && return 0
    keys 09
  done
  fail "Tab never reached '$2' in $1; the focus is on: $(focused "$1")"
}

# walk <window> <name> <stop...>: Tab round the window and back; each stop (a control's class and
# text, as `driver focused` prints it) is visited both ways, and the focus is never lost.
walk() {
  local window=$1 name=$2 forth back stop
  shift 2
  driver focus "$window" >/dev/null
  forth=$(driver tab-walk "$window" 60 | lower_class)
  back=$(driver tab-walk "$window" 60 back | lower_class)
  printf 'forth:\n%s\nback:\n%s\n' "$forth" "$back" >"$E2E_ARTIFACTS/keyboard-$name-tabs.txt"
  for stop in "$@"; do
    grep -qxF -- "$stop" <<<"$forth" || fail "$name: Tab does not reach '$stop'; it visits: $(paste -sd '|' <<<"$forth")"
    grep -qxF -- "$stop" <<<"$back" || fail "$name: Shift+Tab does not reach '$stop'"
  done
  ! grep -qxE 'none|the window itself' <<<"$forth$back" || fail "$name: Tab left the focus nowhere"
}
