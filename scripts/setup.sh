#!/usr/bin/env bash
# Installs what building, testing and running Dalvoren need on Debian 12, and only what is missing,
# so a second run costs one dpkg query and one locale listing.
set -euo pipefail

packages=(
  cmake ninja-build g++ googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  g++-mingw-w64-x86-64-posix
  wine wine64 xvfb xdotool x11-utils imagemagick fonts-wine fonts-dejavu-core locales
  nsis zip unzip
  faketime fuse3 libfuse3-dev pkg-config
)

as_root() {
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "setup: '$*' needs root (run this script as root)" >&2
    return 1
  fi
}

# One query for all packages; unknown ones print nothing and count as missing.
installed=$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${packages[@]}" 2>/dev/null \
  | awk '$2 == "ii" { print $1 }' || true)
missing=()
for package in "${packages[@]}"; do
  grep -qxF "$package" <<<"$installed" || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

# Wine picks code page 1251 only when LANG names a generated Russian locale.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  echo "setup: generating the ru_RU.UTF-8 locale"
  if grep -q '^[# ]*ru_RU\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    as_root sed -i 's/^[# ]*ru_RU\.UTF-8 UTF-8.*/ru_RU.UTF-8 UTF-8/' /etc/locale.gen
  else
    echo 'ru_RU.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  fi
  as_root locale-gen
fi
