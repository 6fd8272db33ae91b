# Wine set-up shared by the scripts (source it): the project's prefix, a private Xvfb when there is
# no display, and one persistent wineserver for a run.
#   dalvoren_wine_env           export WINEPREFIX, WINEDEBUG, WINEDLLOVERRIDES, DALVOREN_WINE
#   dalvoren_wine_prefix_ready  prepare the prefix once (stamp file), fast afterwards
#   dalvoren_wine_start [--own-display]
#                               start Xvfb (when DISPLAY is empty, or always with --own-display)
#                               and a persistent wineserver, unless one already serves the prefix
#   dalvoren_wine_stop          end exactly what dalvoren_wine_start started
# Callers set their own traps to call dalvoren_wine_stop.

DALVOREN_ROOT=${DALVOREN_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}

# Bump when the preparation below changes, so existing prefixes are brought up to date.
DALVOREN_PREFIX_VERSION=1

_dalvoren_started_xvfb_pid=
_dalvoren_started_wineserver=
_dalvoren_saved_display=

dalvoren_wine_env() {
  export WINEPREFIX=${WINEPREFIX:-$DALVOREN_ROOT/build/wine-prefix}
  export WINEDEBUG=${WINEDEBUG:--all}
  # No Mono or Gecko download prompts: the program needs neither.
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  if command -v wine64 >/dev/null 2>&1; then
    DALVOREN_WINE=wine64
  else
    DALVOREN_WINE=wine
  fi
  export DALVOREN_WINE
}

# Runs a Wine tool in the Russian locale, so Wine works with code page 1251.
_dalvoren_wine_locale() {
  LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 "$@"
}

# The name of the directory in which a wineserver for $WINEPREFIX keeps its socket: Wine names it
# after the prefix's device and inode numbers (its parent directory differs between builds).
_dalvoren_server_dir_name() {
  local dev ino
  read -r dev ino < <(stat -L -c '%d %i' "$WINEPREFIX") || return 1
  printf 'server-%x-%x\n' "$dev" "$ino"
}

# Prints the PID of the wineserver serving $WINEPREFIX, if there is one (it runs in its socket dir).
_dalvoren_server_pid() {
  local name pid cwd
  [[ -d $WINEPREFIX ]] || return 1
  name=$(_dalvoren_server_dir_name) || return 1
  for pid in $(pgrep -x -u "$(id -u)" 'wineserver(64)?' 2>/dev/null); do
    cwd=$(readlink "/proc/$pid/cwd" 2>/dev/null) || continue
    if [[ ${cwd##*/} == "$name" ]]; then
      echo "$pid"
      return 0
    fi
  done
  return 1
}

_dalvoren_prepare_registry() {
  local wine=("$DALVOREN_WINE" reg add)
  # Without a window manager every hide or close stalls about 2 s unless Wine manages its windows.
  _dalvoren_wine_locale "${wine[@]}" 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
    >/dev/null || return 1
  _dalvoren_wine_locale "${wine[@]}" 'HKCU\Software\Wine\Drivers' /v Audio /t REG_SZ /d '' /f \
    >/dev/null || return 1
  # A crashing program must end, not wait behind a crash dialog.
  _dalvoren_wine_locale "${wine[@]}" 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog \
    /t REG_DWORD /d 0 /f >/dev/null || return 1
}

dalvoren_wine_prefix_ready() {
  dalvoren_wine_env
  local stamp=$WINEPREFIX/.dalvoren-prefix
  if [[ -f $stamp && $(<"$stamp") == "$DALVOREN_PREFIX_VERSION" ]]; then
    return 0
  fi

  mkdir -p "$(dirname "$WINEPREFIX")"
  local lock_fd
  exec {lock_fd}>"$WINEPREFIX.lock"
  flock "$lock_fd"
  # Another caller may have finished the work while this one waited.
  if [[ -f $stamp && $(<"$stamp") == "$DALVOREN_PREFIX_VERSION" ]]; then
    exec {lock_fd}>&-
    return 0
  fi

  echo "wine: preparing the prefix $WINEPREFIX" >&2
  local started=$SECONDS shared_server=
  _dalvoren_server_pid >/dev/null && shared_server=1
  # Each step is checked by hand: callers may run this where errexit does not apply.
  # Wine does not find its own fonts without the copy (title-bar buttons show as letters).
  if ! _dalvoren_wine_locale wineboot -i >/dev/null 2>&1 \
    || ! _dalvoren_prepare_registry \
    || ! mkdir -p "$WINEPREFIX/drive_c/windows/Fonts" \
    || ! cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"; then
    echo "wine: preparing the prefix failed" >&2
    exec {lock_fd}>&-
    return 1
  fi
  # Let the transient wineserver that wineboot started write the registry to disk before the
  # prefix counts as ready (a server that ran before may be persistent: never wait for that one).
  if [[ -z $shared_server ]]; then
    wineserver -w || true
  fi
  echo "$DALVOREN_PREFIX_VERSION" >"$stamp"
  echo "wine: prefix ready in $((SECONDS - started)) s" >&2
  exec {lock_fd}>&-
}

# Starts Xvfb on a free display (Xvfb picks it and reports it once it accepts connections).
_dalvoren_start_xvfb() {
  local log_dir=$DALVOREN_ROOT/build/logs
  mkdir -p "$log_dir"
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" \
    >>"$log_dir/xvfb.log" 2>&1 &
  _dalvoren_started_xvfb_pid=$!
  local waited=0
  while [[ ! -s $number_file ]]; do
    if ! kill -0 "$_dalvoren_started_xvfb_pid" 2>/dev/null || ((waited >= 100)); then
      echo "wine: Xvfb did not start (see $log_dir/xvfb.log)" >&2
      rm -f "$number_file"
      _dalvoren_stop_xvfb
      return 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  _dalvoren_saved_display=${DISPLAY-__unset__}
  export DISPLAY=":$(tr -dc '0-9' <"$number_file")"
  rm -f "$number_file"
}

_dalvoren_stop_xvfb() {
  local pid=$_dalvoren_started_xvfb_pid
  [[ -n $pid ]] || return 0
  _dalvoren_started_xvfb_pid=
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [[ $_dalvoren_saved_display == __unset__ ]]; then
    unset DISPLAY
  elif [[ -n $_dalvoren_saved_display ]]; then
    export DISPLAY=$_dalvoren_saved_display
  fi
  _dalvoren_saved_display=
}

dalvoren_wine_start() {
  local own_display=
  [[ ${1:-} == --own-display ]] && own_display=1
  dalvoren_wine_prefix_ready
  if [[ -z ${DISPLAY:-} || -n $own_display ]] && [[ -z $_dalvoren_started_xvfb_pid ]]; then
    _dalvoren_start_xvfb || return 1
    echo "wine: Xvfb on $DISPLAY (pid $_dalvoren_started_xvfb_pid)" >&2
  fi
  if _dalvoren_server_pid >/dev/null; then
    # Someone else's server: use it, and leave it running afterwards.
    return 0
  fi
  # A persistent server makes each later Wine process start in a fraction of a second.
  if _dalvoren_wine_locale wineserver -p; then
    _dalvoren_started_wineserver=1
    # Start the session's background services now, with their output going to a log: started
    # by the first test program they would inherit its output pipe and, living on with the
    # server, keep ctest waiting for that pipe to close.
    mkdir -p "$DALVOREN_ROOT/build/logs"
    _dalvoren_wine_locale wineboot </dev/null >>"$DALVOREN_ROOT/build/logs/wine-session.log" 2>&1 ||
      true
  elif ! _dalvoren_server_pid >/dev/null; then
    echo "wine: cannot start a wineserver for $WINEPREFIX" >&2
    return 1
  fi
}

dalvoren_wine_stop() {
  if [[ -n $_dalvoren_started_wineserver ]]; then
    _dalvoren_started_wineserver=
    # Ends the server of this prefix and every Wine process still attached to it.
    wineserver -k 2>/dev/null || true
    local tries=0
    while _dalvoren_server_pid >/dev/null && ((tries < 50)); do
      sleep 0.1
      tries=$((tries + 1))
    done
  fi
  _dalvoren_stop_xvfb
}
