#!/usr/bin/env bash
# Builds the tree with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzzers'
# coverage instrumentation, runs every test suite in it, and runs each fuzz target
# briefly on its corpus. Called by tools/test.sh; FUZZ_SECONDS sets the length of each
# fuzz run (default 15).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-sanitize"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -fsanitize=fuzzer-no-link"
# The Debian package is checked in the plain build; this one checks the code.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELK_BUILD_FUZZ=ON -DVELK_BUILD_BENCH=OFF -DVELK_TEST_PACKAGE=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$build"
(cd "$build" && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure --timeout 600)

seconds=${FUZZ_SECONDS:-15}
for target in "$build"/bin/*_fuzz; do
  name=$(basename "$target")
  corpus="$root/fuzz/corpus/${name%_fuzz}"
  work=$(mktemp -d)
  echo "Fuzzing $name for ${seconds}s on $corpus"
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$work" "$corpus" 2>&1 | tail -n 12
  rm -rf "$work"
done
