#!/usr/bin/env bash
# Builds the release: build/dist/Dalvoren-<version>-setup.exe (NSIS, per-user install) and
# build/dist/Dalvoren-<version>.zip (one folder "Dalvoren": the program, where it keeps its data,
# the licence). The
# version is the project's (CMakeLists.txt), the one place it is set.
# The tests package a program they have already built: DALVOREN_PACKAGE_EXE names it (no build
# then) and DALVOREN_DIST the output folder.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
exe=${DALVOREN_PACKAGE_EXE:-}
if [[ -z $exe ]]; then
  bash scripts/setup.sh
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target dalvoren -j "${DALVOREN_JOBS:-2}"
  exe=build/windows/src/dalvoren.exe
fi

version=$(sed -n 's/^project(Dalvoren VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n $version ]] || { echo "package: no project version in CMakeLists.txt" >&2; exit 1; }
dist=${DALVOREN_DIST:-$root/build/dist}
stage=$dist/stage
rm -rf "$stage"
mkdir -p "$stage/Dalvoren"
folder=$stage/Dalvoren
cp "$exe" "$folder/dalvoren.exe"
# Text files for Windows: CRLF line ends. README.txt is Russian and English in UTF-8; the byte
# order mark lets every Notepad read it as such.
{
  printf '\xEF\xBB\xBF'
  sed "s/@VERSION@/$version/; s/\$/\r/" installer/README.txt
} >"$folder/README.txt"
sed 's/$/\r/' LICENSE >"$folder/LICENSE.txt"
# The zip's copy is portable: this file beside the program keeps its settings, tasks and hotkeys
# in its folder. The setup never installs it (it names the files it installs).
printf '%s\r\n' 'Этот файл делает копию Dalvoren переносной: настройки, задачи и горячие клавиши' \
  'хранятся в этой папке. This file makes this copy of Dalvoren portable.' >"$folder/Dalvoren.portable"

setup=$dist/Dalvoren-$version-setup.exe
makensis -V2 -DVERSION="$version" -DEXE="$folder/dalvoren.exe" -DDOCS="$folder" \
  -DICON="$root/res/dalvoren.ico" -DFINISH_BITMAP="$root/res/setup-finish.bmp" -DOUTFILE="$setup" \
  installer/dalvoren.nsi

archive=$dist/Dalvoren-$version.zip
rm -f "$archive"
# Unpacked, it is one folder "Dalvoren", not three loose files among the user's own.
(cd "$stage" && zip -q -X "$archive" Dalvoren/dalvoren.exe Dalvoren/README.txt Dalvoren/LICENSE.txt Dalvoren/Dalvoren.portable)
rm -rf "$stage"
echo "package: $setup"
echo "package: $archive"
