#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, runs every test through CTest (the
# suites and the check that the built-in data matches its generators), then the end-to-end tests
# under AddressSanitizer and UndefinedBehaviorSanitizer (scripts/asan.sh), then runs each fuzz
# target for a short while (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh -DZELCOR_WERROR=ON
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
cd ..
bash scripts/asan.sh
bash scripts/fuzz.sh
