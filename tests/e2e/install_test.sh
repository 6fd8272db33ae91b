#!/usr/bin/env bash
# The setup program in a fresh prefix, as a user without administrator rights would run it: a
# silent install puts the program, its Start-menu shortcut and its uninstall entry in place and
# the installed program starts; installing again over a running copy closes it and leaves a whole
# program; a silent uninstall removes all of that and keeps the user's settings.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin install

dist=$(mktemp -d "${TMPDIR:-/tmp}/dalvoren-dist.XXXXXX")
fresh=$(mktemp -d "${TMPDIR:-/tmp}/dalvoren-prefix.XXXXXX")
shared_prefix=$WINEPREFIX
# shellcheck disable=SC2016 # expanded when the clean-up runs
E2E_CLEANUP+=('WINEPREFIX=$fresh wineserver -k 2>/dev/null; export WINEPREFIX=$shared_prefix; rm -rf "$fresh" "$dist"')

DALVOREN_PACKAGE_EXE=$DALVOREN_EXE DALVOREN_DIST=$dist bash "$DALVOREN_ROOT/scripts/package.sh" >/dev/null
setup=$(ls "$dist"/Dalvoren-*-setup.exe)
version=${setup##*/Dalvoren-}
version=${version%-setup.exe}

# A fresh prefix: a copy of the prepared one, served by its own wineserver.
cp -a "$shared_prefix/." "$fresh/"
export WINEPREFIX=$fresh
cp "$setup" "$fresh/drive_c/setup.exe"

wine_cmd 'C:\setup.exe' /S || fail "the silent install failed"
programs=$(echo "$fresh"/drive_c/users/*/AppData/Local/Programs/Dalvoren)
[[ -f $programs/dalvoren.exe ]] || fail "no program in the user's local programs folder"
cmp -s "$DALVOREN_EXE" "$programs/dalvoren.exe" || fail "the installed program differs from the build"
[[ -f $programs/uninstall.exe && -f $programs/README.txt && -f $programs/LICENSE.txt ]] ||
  fail "files missing beside the program: $(ls "$programs")"
shortcut=$(echo "$fresh"/drive_c/users/*/AppData/Roaming/Microsoft/Windows/'Start Menu'/Programs/Dalvoren.lnk)
[[ -f $shortcut ]] || fail "no Start-menu shortcut"

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dalvoren'
entry=$(wine_cmd reg query "$uninstall_key" 2>/dev/null | tr -d '\r') || fail "no uninstall entry"
for field in "DisplayName    REG_SZ    Dalvoren" "DisplayVersion    REG_SZ    $version" \
  "Publisher    REG_SZ    Dalvoren" "QuietUninstallString" "EstimatedSize    REG_DWORD"; do
  grep -qF "$field" <<<"$entry" || fail "uninstall entry lacks '$field': $entry"
done

# The installed program starts and shows its window.
user=${programs#"$fresh"/drive_c/users/}
user=${user%%/*}
E2E_APP="C:\\users\\$user\\AppData\\Local\\Programs\\Dalvoren\\dalvoren.exe"
start_dalvoren
wait_main_window
screenshot install-installed-program "$E2E_MAIN_HWND"

# Installing over the running copy asks it to close and puts a whole program in place.
first_pid=$E2E_LAST_PID
wine_cmd 'C:\setup.exe' /S || fail "the install over a running copy failed"
wait_for 10 not process_running "$first_pid" || fail "the running copy was not closed"
cmp -s "$DALVOREN_EXE" "$programs/dalvoren.exe" || fail "a half-replaced program after the second install"
[[ ! -e $programs/dalvoren.exe.new ]] || fail "the new program was left beside the old one"

# The user's settings survive a silent uninstall; everything else goes.
wine_cmd reg add "$SETTINGS_KEY" /v SpeedBtn1Hint /t REG_SZ /d "keep me" /f >/dev/null
wine_cmd "C:\\users\\$user\\AppData\\Local\\Programs\\Dalvoren\\uninstall.exe" /S || fail "the silent uninstall failed"
# The uninstaller runs from a copy of itself in the temporary folder: wait for its work.
gone() { [[ ! -e $programs/dalvoren.exe && ! -e $programs/uninstall.exe ]]; }
wait_for 20 gone || fail "the program is still installed: $(ls "$programs")"
[[ ! -e $shortcut ]] || fail "the Start-menu shortcut is still there"
if wine_cmd reg query "$uninstall_key" >/dev/null 2>&1; then fail "the uninstall entry is still there"; fi
wine_cmd reg query "$SETTINGS_KEY" /v SpeedBtn1Hint 2>/dev/null | grep -q "keep me" ||
  fail "the uninstall removed the user's settings"
