#!/usr/bin/env bash
# The monitor settings window: "Настройка" opens "Настройки" on its page "Диски"; ticking "Авто
# запуск" on a renamed copy of the program writes the start-with-Windows entry with that copy's own
# path; 50 typed into the physical-memory edit, OK and the answered message store MinPhys as half
# the total. The window is laid out within itself at 96 and 144 DPI (screenshots kept).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin options

readonly RUN_KEYS=('HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
  'HKCU\Software\Microsoft\Windows\CurrentVersion\Run')
readonly OPTIONS="Настройки"
fonts_key='HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'
desktop_key='HKCU\Control Panel\Desktop'

remove_entries() {
  local key
  for key in "${RUN_KEYS[@]}"; do wine_cmd reg delete "$key" /v Dalvoren /f >/dev/null 2>&1 || true; done
}
set_dpi() {
  wine_cmd reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  wine_cmd reg add "$fonts_key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}
# The data of a registry value as UTF-8 ("wine reg query" prints in the OEM code page).
reg_value() {
  local file=$E2E_APP_DIR/export.reg
  wine_cmd reg export "$1" "$(wine_cmd winepath -w "$file" 2>/dev/null)" /y >/dev/null 2>&1 || return 1
  iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r' | sed -n "s/^\"$2\"=\"\\(.*\\)\"\$/\\1/p"
}
E2E_CLEANUP+=("remove_entries" "set_dpi 96")
remove_entries

# A renamed copy: the entry must start this very file.
mv "$E2E_APP" "$E2E_APP_DIR/dv-renamed.exe"
E2E_APP=$E2E_APP_DIR/dv-renamed.exe
windows_path=$(wine_cmd winepath -w "$E2E_APP" 2>/dev/null | tr -d '\r')

open_options() {
  driver menu-click "$E2E_MAIN_HWND" "Меню/Настройка" >/dev/null
  wait_for 10 driver is-visible "$OPTIONS" || fail "no window \"$OPTIONS\""
  options=$(driver wait-window "$OPTIONS" 0)
  sleep 0.5 # let it paint before the picture
}

for dpi in 144 96; do
  set_dpi "$dpi"
  start_dalvoren
  wait_main_window
  open_options
  screenshot "options-$dpi-disks" "$options"
  driver layout-check "$options" >"$E2E_ARTIFACTS/options-$dpi-layout.txt" ||
    fail "layout at $dpi DPI: $(tr -d '\r' <"$E2E_ARTIFACTS/options-$dpi-layout.txt")"
  driver tab-click "$options" "Память" >/dev/null || fail "no tab \"Память\""
  sleep 0.5
  screenshot "options-$dpi-memory" "$options"
  ((dpi == 96)) || quit_dalvoren
done

# Start with Windows: the renamed copy's own path, quoted.
driver click "$options" "Авто запуск" >/dev/null
entry_written() { [[ -n $(reg_value "${RUN_KEYS[0]}" Dalvoren) || -n $(reg_value "${RUN_KEYS[1]}" Dalvoren) ]]; }
wait_for 10 entry_written || fail "no start-with-Windows entry after ticking \"Авто запуск\""
entry=$(reg_value "${RUN_KEYS[0]}" Dalvoren)
[[ -n $entry ]] || entry=$(reg_value "${RUN_KEYS[1]}" Dalvoren)
expect_eq "the entry" "\\\"${windows_path//\\/\\\\}\\\"" "$entry"

# 50 % of the physical memory, the total in kilobytes shown at the slider's right end.
total=$(driver texts "$options" | tr -d '\r' | awk -F'\t' '$2 ~ /^[0-9]+$/ && $2 != "0" { print $2; exit }')
[[ -n $total ]] || fail "no total of the physical memory in the window"
driver set-edit "$options" 0 50 >/dev/null
expect_eq "the physical edit" 50 "$(driver edit-text "$options" 0 | tr -d '\r')"
driver click "$options" OK >/dev/null
box=$(driver wait-msgbox 5000) || fail "no message after OK"
expect_eq "the message after OK" "Dalvoren
Новые параметры вступят в силу только после перезагрузки" "$(tr -d '\r' <<<"$box")"
driver msgbox-answer ok >/dev/null
wait_for 5 not driver is-visible "$OPTIONS" || fail "the window stays open after OK"
expect_eq "MinPhys" "$((50 * total / 100))" "$(reg_value "$SETTINGS_KEY" MinPhys)"
