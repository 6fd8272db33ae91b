#!/usr/bin/env bash
# Alarms as notifications, on a real drive: T: is a tmpfs of 64 MB with a threshold of 40 MB and
# the physical-memory threshold is above any free memory. "Предупреждать уведомлением" is ticked
# in "Настройки" with the mouse; then T: filled with fallocate is told beside the tray icon, its
# line and the physical gauge are drawn in the warning colour, and no dialog window of the program
# comes up; freed, the line is drawn as before; filled again within ten minutes, nothing is told.
# Needs the right to mount a tmpfs: without it the test is skipped.
set -Eeuo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [[ ${1:-} != steps ]]; then
  work=$(mktemp -d "${TMPDIR:-/tmp}/dalvoren-alarm-drive.XXXXXX")
  mkdir -p "$work/mnt"
  if ! mount -t tmpfs -o size=64m tmpfs "$work/mnt" 2>/dev/null; then
    rmdir "$work/mnt" "$work"
    echo "SKIP: no tmpfs can be mounted here"
    exit 77
  fi
  down() {
    if [[ ${WINEPREFIX:-} == "$work/prefix" ]]; then
      wineserver -k 2>/dev/null || true
      wineserver -w 2>/dev/null || true
    fi
    umount -l "$work/mnt" 2>/dev/null || true
    rm -rf "$work"
  }
  trap down EXIT
  # A copy of the project's prefix with T: on the tmpfs as a fixed drive, its type set before the
  # copy's first wineserver starts.
  source "$here/../../scripts/wine-env.sh"
  dalvoren_wine_env
  dalvoren_wine_prefix_ready
  cp -a "$WINEPREFIX" "$work/prefix"
  export WINEPREFIX=$work/prefix
  ln -sfn "$work/mnt" "$WINEPREFIX/dosdevices/t:"
  LANG=ru_RU.UTF-8 "$DALVOREN_WINE" reg add 'HKLM\Software\Wine\Drives' /v t: /d hd /f >/dev/null
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  # The steps run in a shell of their own, so the prefix copy outlives their clean-up.
  status=0
  ALARM_DRIVE=$work/mnt bash "${BASH_SOURCE[0]}" steps || status=$?
  exit "$status"
fi

source "$here/lib.sh"
e2e_begin alarm_notify

seed() { wine_cmd reg add "$SETTINGS_KEY" /v "$1" /t REG_SZ /d "$2" /f >/dev/null; }
seed DiskEn 1
seed TimeDisk 3000
seed T 40              # megabytes, of 64
seed MemEn 1
seed MinPhys 2147483647 # kilobytes: more than any free memory here

readonly OPTIONS="Настройки"
readonly TOLD="Недостаточно места на диске T"
t_line() { driver list-items "$E2E_MAIN_HWND" | grep '^T : ' || true; }
t_free() { t_line | sed -n 's/^T : \([0-9]*\) Мб$/\1/p'; }
t_below() { local free; free=$(t_free); [[ -n $free ]] && ((free < 40)); }
t_above() { local free; free=$(t_free); [[ -n $free ]] && ((free >= 60)); }
told() { driver tray-tips | grep -qF "$TOLD"; }
# Dialog windows of the program: a message box would be one.
dialogs() { { driver list 'class:#32770' 2>/dev/null || true; } | awk -v pid="$E2E_MAIN_WINPID" '$2 == pid' | wc -l; }
no_dialog() { expect_eq "dialog windows of the program ($1)" 0 "$(dialogs)"; }
count_color() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:; }
readonly WARNING='#9D5D00' # the warning colour outside high contrast

start_dalvoren
wait_main_window
wait_for 10 t_above || fail "no whole line for T: ($(t_line))"

# The memory alarm is a box until the choice is made: answered, it is not repeated.
box=$(driver wait-msgbox 10000) || fail "no memory alarm box before the choice"
expect_eq "memory alarm box" "Dalvoren
Не достаточно физической памяти" "$box"
driver msgbox-answer ok >/dev/null || fail "cannot answer the memory alarm"

# The choice, clicked with the mouse in the settings window, then its close box.
driver menu-click "$E2E_MAIN_HWND" "Меню/Настройка" >/dev/null
wait_for 10 driver is-visible "$OPTIONS" || fail "no window \"$OPTIONS\""
options=$(driver wait-window "$OPTIONS" 0)
box_handle=$(driver child "$options" Button 1) || fail "no second button in \"$OPTIONS\""
expect_eq "the choice's caption" "Предупреждать уведомлением" "$(window_field "$box_handle" title)"
read -r bx by bw bh < <(window_field "$box_handle" rect)
xdotool mousemove $((bx + 6)) $((by + bh / 2)) click 1
stored() { wine_cmd reg query "$SETTINGS_KEY" /v AlarmNotify 2>/dev/null | grep -q 'REG_SZ *1'; }
wait_for 5 stored || fail "ticking the choice did not store AlarmNotify = 1"
screenshot alarm-notify-options "$options"
driver close "$options" >/dev/null
wait_for 5 not driver is-visible "$OPTIONS" || fail "the settings window did not close"

# Filled below its threshold: told beside the tray icon, with no dialog window.
fallocate -l 30M "$ALARM_DRIVE/filler"
wait_for 15 t_below || fail "the line of T: did not follow the fill ($(t_line))"
no_dialog "while T: is below"
wait_for 40 told || fail "no notification for T: (on screen: $(driver tray-tips))"
no_dialog "while the notification shows"
screenshot alarm-notify-told
sleep 0.5
screenshot alarm-notify-main "$E2E_MAIN_HWND"
list=$(driver child "$E2E_MAIN_HWND" ListBox) || fail "no drive list"
screenshot alarm-notify-list-low "$list"
low=$(count_color "$E2E_ARTIFACTS/alarm-notify-list-low.png" "$WARNING")
gauge=$(count_color "$E2E_ARTIFACTS/alarm-notify-main.png" "$WARNING")
((low > 20)) || fail "the line of T: is not in the warning colour ($low pixels)"
((gauge - low > 200)) || fail "the physical gauge is not in the warning colour ($gauge pixels in all)"

# Freed: the line is drawn as before.
rm -f "$ALARM_DRIVE/filler"
wait_for 15 t_above || fail "the line of T: did not follow the freeing ($(t_line))"
sleep 0.5
screenshot alarm-notify-list-freed "$list"
freed=$(count_color "$E2E_ARTIFACTS/alarm-notify-list-freed.png" "$WARNING")
((freed == 0)) || fail "the line of T: keeps the warning colour after the freeing ($freed pixels)"

# Filled again within ten minutes: the line says so, nothing is told.
wait_for 40 not told || fail "the notification for T: never went"
fallocate -l 30M "$ALARM_DRIVE/filler"
wait_for 15 t_below || fail "the line of T: did not follow the second fill ($(t_line))"
sleep 7 # two more passes
if told; then fail "T: was told again within ten minutes"; fi
no_dialog "after the second fill"
rm -f "$ALARM_DRIVE/filler"
