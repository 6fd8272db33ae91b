# A drive F: that stops answering, for the end-to-end test and the benchmark (source it).
#   slow_drive_supported        true when this machine can mount a FUSE file system
#   slow_drive_up <work dir> <free MB>
#                               builds slowfs, mounts it, copies the project's Wine prefix into the
#                               work dir with F: mapped there as a network drive, and exports
#                               WINEPREFIX; SLOW_DRIVE_FLAG names the flag file
#   slow_drive_sleep, slow_drive_fail, slow_drive_answer
#                               the drive's free-space query waits / fails / answers from now on
#   slow_drive_down             unmounts, ends the prefix copy's wineserver, removes the work dir
# The prefix is a copy so the letter and the wineserver restart it needs touch no other test.

SLOW_DRIVE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SLOW_DRIVE_WORK=
SLOW_DRIVE_FLAG=
_slow_drive_fs_pid=

slow_drive_supported() {
  [[ -c /dev/fuse ]] && [[ -r /dev/fuse && -w /dev/fuse ]]
}

slow_drive_up() {
  local work=$1 free=$2 shared_prefix
  SLOW_DRIVE_WORK=$work
  SLOW_DRIVE_FLAG=$work/flag
  rm -f "$SLOW_DRIVE_FLAG"
  command -v pkg-config >/dev/null && pkg-config --exists fuse3 ||
    { echo "slow drive: libfuse3-dev is missing (scripts/setup.sh installs it)" >&2; return 1; }
  gcc -O1 -Wall -o "$work/slowfs" "$SLOW_DRIVE_DIR/slowfs.c" $(pkg-config --cflags --libs fuse3) || return 1
  mkdir -p "$work/mnt"
  "$work/slowfs" "$SLOW_DRIVE_FLAG" "$free" "$work/mnt" -f >>"$work/slowfs.log" 2>&1 &
  _slow_drive_fs_pid=$!
  local tries=0
  until mountpoint -q "$work/mnt"; do
    if ! kill -0 "$_slow_drive_fs_pid" 2>/dev/null || ((tries >= 100)); then
      echo "slow drive: slowfs did not mount (see $work/slowfs.log)" >&2
      return 1
    fi
    sleep 0.1
    tries=$((tries + 1))
  done
  # A copy of the project's prefix, ready-made (about 2 s), with F: on the mount.
  source "$SLOW_DRIVE_DIR/../../../scripts/wine-env.sh"
  dalvoren_wine_env
  dalvoren_wine_prefix_ready || return 1
  shared_prefix=$WINEPREFIX
  cp -a "$shared_prefix" "$work/prefix"
  export WINEPREFIX=$work/prefix
  ln -sfn "$work/mnt" "$WINEPREFIX/dosdevices/f:"
  # The type is set before the prefix's first wineserver starts, so no restart is needed.
  LANG=ru_RU.UTF-8 "$DALVOREN_WINE" reg add 'HKLM\Software\Wine\Drives' /v f: /d network /f >/dev/null || return 1
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}

slow_drive_sleep() { echo sleep >"$SLOW_DRIVE_FLAG"; }
slow_drive_fail() { echo fail >"$SLOW_DRIVE_FLAG"; }
slow_drive_answer() { rm -f "$SLOW_DRIVE_FLAG"; }

slow_drive_down() {
  [[ -n $SLOW_DRIVE_WORK ]] || return 0
  rm -f "$SLOW_DRIVE_FLAG"
  if [[ -n ${WINEPREFIX:-} && $WINEPREFIX == "$SLOW_DRIVE_WORK/prefix" ]]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  fi
  if mountpoint -q "$SLOW_DRIVE_WORK/mnt"; then
    fusermount3 -u "$SLOW_DRIVE_WORK/mnt" 2>/dev/null || umount -l "$SLOW_DRIVE_WORK/mnt" 2>/dev/null || true
  fi
  if [[ -n $_slow_drive_fs_pid ]]; then
    kill "$_slow_drive_fs_pid" 2>/dev/null || true
    wait "$_slow_drive_fs_pid" 2>/dev/null || true
    _slow_drive_fs_pid=
  fi
  rm -rf "$SLOW_DRIVE_WORK"
  SLOW_DRIVE_WORK=
}
