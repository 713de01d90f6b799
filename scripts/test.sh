#!/usr/bin/env bash
# Installs what is missing, builds and runs every test through CTest, then runs each fuzz
# target for a short while (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
cd ..
bash scripts/fuzz.sh
