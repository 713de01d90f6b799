#!/usr/bin/env bash
# Builds the program and the end-to-end tests with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (the same CMake, ccache, only the zelcor and test_e2e targets) and runs the
# end-to-end tests under them. A memory error, undefined behaviour or a leak ends the test that
# meets it with the sanitizer's report and fails the script. ZELCOR_JOBS limits the parallel build
# jobs and test processes (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs="${ZELCOR_JOBS:-$(nproc)}"
# The build already runs the test executable (to list its tests), so the options hold for it too.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer"
# A light optimisation keeps the stacks readable and the build short; line tables are all the
# reports need, at a tenth of the disk of full debugging information.
ZELCOR_BUILD_DIR=build-asan ZELCOR_TARGETS="zelcor test_e2e" ZELCOR_JOBS="$jobs" bash scripts/build.sh \
  -DZELCOR_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
# Only the end-to-end suite was built: the other suites stand in the list as not built.
ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --timeout 1200 -E '_NOT_BUILT$'
