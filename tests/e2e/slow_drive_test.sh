#!/usr/bin/env bash
# A drive that stops answering, as a share does when its server goes away: F: is a network drive
# whose free-space query waits 25 s. Throughout, the main window answers within a few tens of
# milliseconds, the clock ticks, Esc and a hotkey work, F: keeps its last figure marked "нет ответа"
# and no alarm comes; then a query that fails shows "нет данных" without a false alarm, and the
# drive's line comes back when it answers. Needs /dev/fuse: without it the test is skipped.
set -Eeuo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/slow_drive/slow_drive.sh"
if ! slow_drive_supported; then
  echo "SKIP: no usable /dev/fuse here, so no drive can be made to stop answering"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/dalvoren-slow-drive.XXXXXX")
trap 'slow_drive_down' EXIT
slow_drive_up "$work" 50
# The steps run in a shell of their own, so the prefix copy outlives their clean-up.
status=0
SLOW_DRIVE_FLAG=$SLOW_DRIVE_FLAG bash "$here/slow_drive/steps.sh" || status=$?
exit "$status"
