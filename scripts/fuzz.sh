#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang into build/fuzz and runs each for a while
# (FUZZ_SECONDS, 10 by default) from an empty corpus. A crash fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-10}"
CXX=clang++ cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz --parallel "$(nproc)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for target in fuzz_serial_receive fuzz_tcp_receive fuzz_tftp_request fuzz_conv_frames fuzz_modem_response fuzz_dial_string \
    fuzz_block_panel fuzz_block_dact fuzz_block_op fuzz_block_oh fuzz_block_user_key \
    fuzz_configured_record fuzz_actual_record fuzz_loop0_record fuzz_packed_date; do
  mkdir -p "$work/$target"
  echo "Fuzzing $target for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1 "build/fuzz/$target" -max_total_time="$seconds" -max_len=10000 \
    -artifact_prefix="$work/" -print_final_stats=1 "$work/$target" 2>&1 | tail -n 3
  if ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* >/dev/null 2>&1; then
    echo "$target found a failing input:" "$work"/crash-* "$work"/leak-* "$work"/timeout-* 2>/dev/null
    exit 1
  fi
done
