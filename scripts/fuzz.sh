#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs one of them for a given time, or replays every seed corpus once.
#   scripts/fuzz.sh TARGET SECONDS   e.g. scripts/fuzz.sh hive_reader 600
#   scripts/fuzz.sh --replay         every target over its seed corpus (what CI runs)
# Targets: hive_reader hive_roundtrip value_writer history ini. New inputs the fuzzer finds go to
# build-fuzz/corpus/TARGET (the seeds in tests/fuzz/corpus stay as they are); a crash leaves its
# input in build-fuzz/crashes/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLANE_BUILD_FUZZ=ON >/dev/null
# Quiet when it builds; the end of the log when it does not.
if ! cmake --build build-fuzz -j"$(nproc)" >build-fuzz/build.log 2>&1; then
  tail -n 40 build-fuzz/build.log >&2
  exit 1
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ "${1:-}" = "--replay" ]; then
  exec ctest --test-dir build-fuzz -L fuzz --output-on-failure
fi
target=${1:?target}
seconds=${2:?seconds}
binary=build-fuzz/tests/fuzz/${target}_fuzz
[ -x "$binary" ] || { echo "no fuzz target $target" >&2; exit 2; }
mkdir -p "build-fuzz/corpus/$target" "build-fuzz/crashes/$target"
"$binary" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="build-fuzz/crashes/$target/" \
  "build-fuzz/corpus/$target" "tests/fuzz/corpus/$target"
