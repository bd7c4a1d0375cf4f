#!/usr/bin/env bash
# Builds the Debian package of the Velk, build-package/velk_VERSION_ARCH.deb, with
# Debian's hardening flags. Install it with: sudo apt-get install ./build-package/velk_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-packages.sh" $(cat "$root/tools/build-packages.txt")
build="$root/build-package"
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
CXXFLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" LDFLAGS="$(flags LDFLAGS)" \
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVELK_BUILD_TESTS=OFF -DVELK_BUILD_BENCH=OFF
cmake --build "$build"
(cd "$build" && cpack -G DEB)
