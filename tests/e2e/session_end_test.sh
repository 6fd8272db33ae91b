#!/usr/bin/env bash
# The Windows session ends (wineboot -e signs the user out) while Dalvoren runs. Without hotkey
# edits, the blank row of a first start included, nothing is written and the sign-out goes on at
# once. With unapplied edits, and while the editor's own question about them is open, the
# sign-out goes on as quickly: the edits are kept as a draft beside the definitions file, which
# stays as it was, and the next start offers them back.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin session_end

# The sign-out ends every program of the session: a session of its own, on a copy of the prefix.
fresh=$(mktemp -d "${TMPDIR:-/tmp}/dalvoren-prefix.XXXXXX")
shared_prefix=$WINEPREFIX
# shellcheck disable=SC2016 # expanded when the clean-up runs
E2E_CLEANUP+=('WINEPREFIX=$fresh wineserver -k 2>/dev/null; export WINEPREFIX=$shared_prefix; rm -rf "$fresh"')
cp -a "$shared_prefix/." "$fresh/"
export WINEPREFIX=$fresh
# The shared wineserver writes its registry to disk only now and then, so the copy may still hold
# the DPI that an earlier test set and had already set back.
set_dpi 96

hotkeys='Редактор горячих клавиш'
definitions=$E2E_APP_DIR/dalvoren.hkd
draft=$definitions.draft

# sign_out <what>: ends the session; the program must be gone within two seconds.
sign_out() {
  local started=$SECONDS
  wine_cmd wineboot -e >>"$E2E_ARTIFACTS/$E2E_NAME.log" 2>&1 || fail "wineboot -e failed ($1)"
  wait_for 2 not process_running "$E2E_LAST_PID" || fail "the program still runs after the sign-out ($1)"
  echo "sign-out $1: $((SECONDS - started)) s"
  ((SECONDS - started <= 3)) || fail "the sign-out took $((SECONDS - started)) s ($1)"
}
open_editor() {
  driver menu-click "$E2E_MAIN_HWND" "Меню/Горячие клавиши" >/dev/null || fail "cannot choose Горячие клавиши"
  wait_for 10 driver is-visible "$hotkeys" || fail "the hotkey editor did not open"
}

# A first start: the editor holds its blank row, which nobody typed.
start_dalvoren
wait_main_window
open_editor
sign_out "without edits"
[[ ! -e $draft && ! -e $definitions ]] || fail "a sign-out without edits wrote: $(ls "$E2E_APP_DIR")"

# Unapplied edits: kept as a draft, nothing asked.
start_dalvoren
wait_main_window
open_editor
driver type "$hotkeys" 0 "Черновик" >/dev/null
sign_out "with edits"
[[ -f $draft ]] || fail "the unapplied edits were lost at the sign-out"
[[ ! -e $definitions ]] || fail "the sign-out applied the edits"

# The next start offers them back: Yes shows them in the editor, unapplied, until Apply.
start_dalvoren
wait_main_window
box=$(driver wait-msgbox 10000) || fail "the next start did not offer the draft"
[[ $box == *"Изменения горячих клавиш не были применены"*"Вернуть их в редактор?" ]] || fail "the offer reads '$box'"
screenshot session-end-draft-offered
driver msgbox-answer yes >/dev/null
wait_for 10 driver is-visible "$hotkeys" || fail "the editor did not show the draft"
expect_eq "the draft's row" "Черновик" "$(driver edit-text "$hotkeys" 0 | tr -d '\r')"
[[ ! -e $draft ]] || fail "the draft stayed after it was taken back"
screenshot session-end-draft-back "$(driver wait-window "$hotkeys")"

# The editor's question about them open when the session ends: the sign-out is not held up, and
# the edits are kept again.
driver click "$hotkeys" "Закрыть" >/dev/null
box=$(driver wait-msgbox 10000) || fail "closing the editor asked nothing"
[[ $box == *"Были произведены изменения. Записать их?"* ]] || fail "the close question reads '$box'"
sign_out "with the question open"
[[ -f $draft && ! -e $definitions ]] || fail "the edits were lost with the question open: $(ls "$E2E_APP_DIR")"

start_dalvoren
wait_main_window
driver wait-msgbox 10000 >/dev/null || fail "the draft was not offered again"
driver msgbox-answer yes >/dev/null
wait_for 10 driver is-visible "$hotkeys" || fail "the editor did not show the draft"
driver click "$hotkeys" "Применить" >/dev/null
wait_for 5 test -f "$definitions" || fail "Apply wrote nothing"
iconv -f CP1251 -t UTF-8 "$definitions" | grep -qa "Черновик" || fail "the applied file lacks the draft's row"
quit_dalvoren
