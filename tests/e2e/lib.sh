# Shared helpers of the end-to-end tests; a test sources this file and calls e2e_begin <name>.
#
# ctest passes DALVOREN_EXE, E2E_DRIVER, WINE_RUN and E2E_ARTIFACTS; run by hand, a test finds them
# in build/windows. Each test starts from a clean settings key and task file, runs its own copy of
# dalvoren.exe from a temporary directory (so files beside the program stay there), and on exit
# asks every copy it started to quit, ends what is left by PID and removes what it created.

set -Eeuo pipefail
# A command that ends a test through set -e says which one it was, so no failure is silent.
# (Inside a command substitution errexit is off and a failure there is the caller's to handle.)
trap '_e2e_status=$?; [[ $- != *e* ]] ||
  echo "FAIL: \"$BASH_COMMAND\" ended with $_e2e_status at ${BASH_SOURCE[0]##*/}:$LINENO" >&2' ERR

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
DALVOREN_ROOT=$(cd "$E2E_DIR/../.." && pwd)
source "$DALVOREN_ROOT/scripts/wine-env.sh"

DALVOREN_EXE=${DALVOREN_EXE:-$DALVOREN_ROOT/build/windows/src/dalvoren.exe}
E2E_DRIVER=${E2E_DRIVER:-$DALVOREN_ROOT/build/windows/tests/e2e/e2e_driver.exe}
WINE_RUN=${WINE_RUN:-$DALVOREN_ROOT/scripts/wine-run}
E2E_ARTIFACTS=${E2E_ARTIFACTS:-$DALVOREN_ROOT/build/windows/artifacts}

readonly SETTINGS_KEY='HKCU\Software\Dalvoren'
readonly MAIN_WINDOW='class:TForm1'

E2E_NAME=
TASK_FILE=          # the user's task file, in Wine's profile of the Linux user (set by e2e_begin)
OLD_TASK_FILE=      # where older versions kept it: the Windows directory
E2E_APP_DIR=        # temporary directory holding this test's dalvoren.exe
E2E_APP=            # its path
E2E_LAST_PID=       # Linux PID of the copy started last
E2E_MAIN_HWND=      # main window of the copy that wait_main_window found
E2E_MAIN_WINPID=    # its Windows process id
_e2e_pids=()        # Linux PIDs of every copy this test started
E2E_CLEANUP=()      # commands a test adds, run at its end whatever happened
_e2e_winpids=()     # Windows process ids of the copies whose main window appeared
_e2e_known_winpids=

# --- running things -------------------------------------------------------------------------

wine_cmd() { "$WINE_RUN" "$@"; }
# The Windows name of a Linux path, through Wine's Z: drive.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
# driver <command> [arguments...]: the test driver, in the program's Wine session. In long runs
# a driver has now and then ended with status 1 and without a word; one that did not even start
# (no mark written) has done nothing, so it runs once more, and the log says so.
driver() {
  local mark status try
  for try in 1 2; do
    mark=$(mktemp -u "${TMPDIR:-/tmp}/e2e-driver.XXXXXX")
    status=0
    E2E_DRIVER_STARTED=$(windows_path "$mark") "$WINE_RUN" "$E2E_DRIVER" "$@" || status=$?
    if ((status == 0)) || [[ -e $mark ]]; then
      rm -f "$mark"
      return "$status"
    fi
    echo "e2e: the driver did not start for \"$*\" (status $status, try $try of 2)" >&2
  done
  return "$status"
}
not() { ! "$@"; }

# wait_for <seconds> <command...>: runs the command (output hidden) until it succeeds.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

# True while the Linux process runs (an ended child waiting to be reaped does not count).
process_running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  [[ ${stat##*) } != Z* ]]
}

start_dalvoren() {
  _e2e_known_winpids=$(driver pids "$MAIN_WINDOW" 2>/dev/null || true)
  "$WINE_RUN" "$E2E_APP" >>"$E2E_ARTIFACTS/$E2E_NAME.log" 2>&1 &
  E2E_LAST_PID=$!
  _e2e_pids+=("$E2E_LAST_PID")
}

# Asks the copy started last to quit (as closing it from the outside does) and waits until it ended.
quit_dalvoren() {
  driver close-app "$E2E_MAIN_WINPID" >/dev/null 2>&1 || true
  wait_for 10 not process_running "$E2E_LAST_PID" || fail "dalvoren.exe did not quit"
}

# Waits until the copy started last shows its main window; sets E2E_MAIN_HWND and E2E_MAIN_WINPID.
wait_main_window() {
  local deadline=$((SECONDS + ${1:-30})) hwnd pid visibility
  while ((SECONDS < deadline)); do
    process_running "$E2E_LAST_PID" || fail "dalvoren.exe ended before its main window appeared"
    while read -r hwnd pid visibility; do
      grep -qxF "$pid" <<<"$_e2e_known_winpids" && continue
      # Known from here on, so that clean-up can ask this copy to quit even if it never shows.
      [[ " ${_e2e_winpids[*]} " == *" $pid "* ]] || _e2e_winpids+=("$pid")
      [[ $visibility == visible ]] || continue
      E2E_MAIN_HWND=$hwnd
      E2E_MAIN_WINPID=$pid
      return 0
    done < <(driver list "$MAIN_WINDOW" 2>/dev/null || true)
    sleep 0.2
  done
  fail "no visible main window within the time-out"
}

# window_field <window> <field>: one field of `driver info` (class, title, visible, pid, style...).
window_field() {
  driver info "$1" | sed -n "s/^$2 //p"
}

# Double-clicks the first icon of Wine's tray window, as a user would.
tray_double_click() {
  local x y
  read -r x y < <(tray_icon_point) || fail "no tray icon"
  xdotool mousemove $((x + 10)) $((y + 10)) click --repeat 2 --delay 100 1 ||
    fail "xdotool could not double-click the tray icon at $x,$y"
}

# Prints X Y of the tray icon once there is one (one query, so the icon cannot go between asking
# whether it is there and asking where).
tray_icon_point() {
  local deadline=$((SECONDS + 10)) point
  until point=$(driver tray-dblclick 2>/dev/null) && [[ -n $point ]]; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
  echo "$point"
}

# file_dialog <title> <path>: types the path into the open or save dialog and confirms it.
file_dialog() {
  wait_for 10 driver is-visible "$1" || fail "the dialog '$1' did not open"
  driver set-edit "$1" 0 "$2" >/dev/null || fail "cannot type into the dialog '$1'"
  driver focus "$1" >/dev/null
  driver send-keys 0d >/dev/null
  wait_for 10 not driver is-visible "$1" || fail "the dialog '$1' did not close"
}

# screenshot <name> [window]: the screen, or just the window, as $E2E_ARTIFACTS/<name>.png.
screenshot() {
  local file=$E2E_ARTIFACTS/$1.png
  if [[ -n ${2:-} ]]; then
    local x y w h
    read -r x y w h < <(window_field "$2" rect)
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$file"
  else
    import -window root "$file"
  fi
  echo "screenshot: $file"
}

# --- checking -------------------------------------------------------------------------------

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# expect_eq <what> <expected> <actual>
expect_eq() {
  if [[ $2 != "$3" ]]; then
    echo "FAIL: $1" >&2
    diff -u --label expected --label actual <(printf '%s\n' "$2") <(printf '%s\n' "$3") >&2 || true
    exit 1
  fi
}

# --- set-up and clean-up --------------------------------------------------------------------

# set_dpi <dpi>: the display's DPI for the processes started from now on (Wine reads it at a
# process's start). The prefix is shared by the tests: one that sets it adds "set_dpi 96" to
# E2E_CLEANUP.
set_dpi() {
  wine_cmd reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  wine_cmd reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}

# Leaves the user's data folder in place, empty, so a test can write a task file into it.
_e2e_reset_stores() {
  wine_cmd reg delete "$SETTINGS_KEY" /f >/dev/null 2>&1 || true
  rm -rf "$TASK_FILE" "$OLD_TASK_FILE"
  mkdir -p "${TASK_FILE%/*}"
}

e2e_begin() {
  E2E_NAME=$1
  [[ -f $DALVOREN_EXE ]] || fail "no $DALVOREN_EXE (build the windows preset first)"
  [[ -f $E2E_DRIVER ]] || fail "no $E2E_DRIVER (build the windows preset first)"
  mkdir -p "$E2E_ARTIFACTS"
  : >"$E2E_ARTIFACTS/$E2E_NAME.log"
  trap _e2e_end EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  # Inside the test run this finds the shared Xvfb and wineserver; run alone it starts its own.
  dalvoren_wine_start
  TASK_FILE=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Dalvoren/Dalvoren.ini
  OLD_TASK_FILE=$WINEPREFIX/drive_c/windows/Dalvoren.ini
  if driver pids "$MAIN_WINDOW" >/dev/null 2>&1; then
    fail "another dalvoren.exe runs in $WINEPREFIX; end it first"
  fi
  E2E_APP_DIR=$(mktemp -d "${TMPDIR:-/tmp}/dalvoren-e2e.XXXXXX")
  cp "$DALVOREN_EXE" "$E2E_APP_DIR/dalvoren.exe"
  E2E_APP=$E2E_APP_DIR/dalvoren.exe
  _e2e_reset_stores
  echo "== $E2E_NAME (display $DISPLAY, prefix $WINEPREFIX)"
}

_e2e_end() {
  local status=$? pid winpid
  set +e
  trap - INT TERM
  if ((status != 0)) && [[ -n ${DISPLAY:-} ]]; then
    screenshot "$E2E_NAME-failed" >&2
  fi
  # Ask each copy to quit as a user would, then end what is left, only by the PIDs started here.
  for winpid in "${_e2e_winpids[@]}"; do
    driver close-app "$winpid" >/dev/null 2>&1
  done
  for pid in "${_e2e_pids[@]}"; do
    wait_for 5 not process_running "$pid"
  done
  for winpid in "${_e2e_winpids[@]}"; do
    driver process-exists "$winpid" >/dev/null 2>&1 && driver kill-pid "$winpid" >/dev/null 2>&1
  done
  for pid in "${_e2e_pids[@]}"; do
    if process_running "$pid"; then
      kill "$pid" 2>/dev/null
      wait_for 3 not process_running "$pid" || kill -KILL "$pid" 2>/dev/null
    fi
    wait "$pid" 2>/dev/null
  done
  local command
  for command in "${E2E_CLEANUP[@]}"; do
    eval "$command"
  done
  if [[ -n $E2E_NAME ]]; then
    _e2e_reset_stores
  fi
  [[ -n $E2E_APP_DIR ]] && rm -rf "$E2E_APP_DIR"
  dalvoren_wine_stop
  if ((status == 0)); then
    echo "PASS: $E2E_NAME"
  else
    echo "log of the program: $E2E_ARTIFACTS/$E2E_NAME.log" >&2
  fi
  exit "$status"
}
