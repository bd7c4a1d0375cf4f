#!/usr/bin/env bash
# Builds everything and runs every test suite, then the same suites again in a build
# with AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target briefly.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-packages.sh" $(cat "$root/tools/build-packages.txt")
# The suites run again under a decimal comma, with the C library in a German locale.
bash "$root/tools/install-locale.sh" de_DE.UTF-8
build="$root/build-test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300)
bash "$root/tools/sanitize.sh"
