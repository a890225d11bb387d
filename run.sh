#!/usr/bin/env bash
# Builds the optimised program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
scripts/install_packages.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec build/release/src/antpath "$@"
