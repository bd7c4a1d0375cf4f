#!/usr/bin/env bash
# Builds the Debian package from a finished build and unpacks it into a throwaway root,
# where the other package tests find the package and the installed tree.
set -euo pipefail
cpack=$1
build=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
if ! "$cpack" -G DEB -B "$work/cpack" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
packages=("$work"/cpack/*.deb)
if [[ ${#packages[@]} -ne 1 || ! -f ${packages[0]} ]]; then
  echo "expected one package, found: ${packages[*]}"
  exit 1
fi
mv "${packages[0]}" "$work/velk.deb"
dpkg-deb -x "$work/velk.deb" "$work/root"
echo "unpacked $(dpkg-deb -f "$work/velk.deb" Package Version | tr '\n' ' ')into $work/root"
