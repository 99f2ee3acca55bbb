#!/usr/bin/env bash
# Configures and builds the suite into build/ (programs land in build/bin/).
# ZUMO_WERROR=ON makes compiler warnings errors, as CI builds; JOBS limits the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DZUMO_WERROR="${ZUMO_WERROR:-OFF}" "${launcher[@]}"
cmake --build build -j"${JOBS:-$(nproc)}"
