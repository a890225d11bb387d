#!/usr/bin/env bash
# Builds the tests under AddressSanitizer and UndefinedBehaviorSanitizer and runs them headless.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
scripts/install_packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

cmake --preset test
cmake --build --preset test -j "$(nproc)"
scripts/check_layers.sh build/test/src/batch/antpath-batch
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
