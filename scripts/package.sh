#!/usr/bin/env bash
# Builds the release: build/dist/Dalvoren-<version>-setup.exe (NSIS, per-user install) and
# build/dist/Dalvoren-<version>.zip (the program, where it keeps its data, the licence). The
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
mkdir -p "$stage"
cp "$exe" "$stage/dalvoren.exe"
# Text files for Windows: CRLF line ends.
sed "s/@VERSION@/$version/; s/\$/\r/" installer/README.txt >"$stage/README.txt"
sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"

setup=$dist/Dalvoren-$version-setup.exe
makensis -V2 -DVERSION="$version" -DEXE="$stage/dalvoren.exe" -DDOCS="$stage" \
  -DICON="$root/res/dalvoren.ico" -DOUTFILE="$setup" installer/dalvoren.nsi

archive=$dist/Dalvoren-$version.zip
rm -f "$archive"
(cd "$stage" && zip -q -X "$archive" dalvoren.exe README.txt LICENSE.txt)
rm -rf "$stage"
echo "package: $setup"
echo "package: $archive"
