#!/usr/bin/env bash
# Configures and builds Zelcor into build/ (Ninja, ccache); extra arguments go to the configure
# step (e.g. -DZELCOR_WERROR=ON). ZELCOR_JOBS limits the parallel jobs (default: all cores);
# ZELCOR_BUILD_DIR names another build folder and ZELCOR_TARGETS builds only the targets it
# lists (default: everything).
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache: paths relative to the checkout, so that another clone of the same sources hits the cache.
# With debug information ccache also hashes the build folder unless told not to, which would make
# every other clone miss.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# The tests use precompiled headers, which ccache caches only when told to overlook their defines,
# time macros and the freshly written header's time stamps.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
dir="${ZELCOR_BUILD_DIR:-build}"
read -r -a targets <<<"${ZELCOR_TARGETS:-all}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" --parallel "${ZELCOR_JOBS:-$(nproc)}" --target "${targets[@]}"
