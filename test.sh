#!/usr/bin/env bash
# Builds the tests under AddressSanitizer and UndefinedBehaviorSanitizer and runs them headless,
# then makes the plain Release build without a preset.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
scripts/install_packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

cmake --preset test
cmake --build --preset test -j "$(nproc)"
scripts/check_layers.sh build/test/src/batch/antpath-batch
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/test --output-on-failure -j "$(nproc)"

# The build a packager types, without a preset: GCC, Release, the tests built but not run here.
# Warnings are errors in it as in the presets.
cmake -S . -B build/plain -DCMAKE_BUILD_TYPE=Release -DANTPATH_TESTS=ON -DANTPATH_WERROR=ON \
  -DCMAKE_CXX_COMPILER=g++
cmake --build build/plain -j "$(nproc)"
