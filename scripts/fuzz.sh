#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang into build/fuzz and runs each for a while
# (FUZZ_SECONDS, 10 by default) from an empty corpus, plus the target's seeds in fuzz/seeds/<target>
# when it has some: every fuzz_* executable the project builds.
# A crash fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-10}"
# Line tables are all a crash report needs, at a fraction of the disk of full debugging information.
CXX=clang++ cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" >/dev/null
cmake --build build/fuzz --parallel "$(nproc)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
targets=()
for exe in build/fuzz/fuzz_*; do
  [ -f "$exe" ] && [ -x "$exe" ] && targets+=("$(basename "$exe")")
done
[ "${#targets[@]}" -gt 0 ] || { echo "no fuzz targets were built" >&2; exit 1; }
for target in "${targets[@]}"; do
  mkdir -p "$work/$target"
  seeds=()
  [ -d "fuzz/seeds/$target" ] && seeds=("fuzz/seeds/$target")
  echo "Fuzzing $target for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1 "build/fuzz/$target" -max_total_time="$seconds" -max_len=10000 \
    -artifact_prefix="$work/" -print_final_stats=1 "$work/$target" "${seeds[@]}" 2>&1 | tail -n 3
  if ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* >/dev/null 2>&1; then
    echo "$target found a failing input:" "$work"/crash-* "$work"/leak-* "$work"/timeout-* 2>/dev/null
    exit 1
  fi
done
