#!/usr/bin/env bash
# Builds the unit and gui tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs them. Reports of libraries that are not ours are suppressed by name in
# tests/sanitizers/; nothing of ours is.
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLANE_SANITIZE=ON \
  -DQUILLANE_BUILD_BENCH=OFF -DQUILLANE_WERROR="$werror" >/dev/null
cmake --build build-asan -j"$(nproc)" --target unit_tests gui_tests registry_writer
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$PWD/tests/sanitizers/ubsan.supp
xvfb-run -a -s "-screen 0 1280x960x24" ctest --test-dir build-asan -L "unit|gui" --output-on-failure -j2 "$@"
