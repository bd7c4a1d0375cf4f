#!/usr/bin/env bash
# Builds the desktop program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-packages.sh" $(cat "$root/tools/build-packages.txt")
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELK_BUILD_TESTS=OFF -DVELK_BUILD_BENCH=OFF
cmake --build "$root/build" --target velk velk-cli
exec "$root/build/bin/velk"
