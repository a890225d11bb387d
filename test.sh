#!/usr/bin/env bash
# Builds the tests under AddressSanitizer and UndefinedBehaviorSanitizer and runs them headless,
# builds the fuzz targets and runs each briefly, then makes the plain Release build without a
# preset and runs the command blocks of README.md against it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
scripts/install_packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}" \
  "${BENCH_PACKAGES[@]}"
# lab_smoke_czech drives the lab under the Czech locale, which a minimal Debian lacks.
if ! locale -a | grep -qix 'cs_CZ.utf8'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo sed -i 's/^# *\(cs_CZ.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  $sudo locale-gen
fi

cmake --preset test
cmake --build --preset test -j "$(nproc)"
scripts/check_layers.sh build/test/src/batch/antpath-batch
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/test --output-on-failure -j "$(nproc)"

# Every fuzz target (fuzz/fuzz_*.cpp), built by clang with libFuzzer and run briefly over its seeds.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DANTPATH_FUZZ=ON -DANTPATH_TESTS=OFF \
  -DANTPATH_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
fuzzers=()
for source in fuzz/fuzz_*.cpp; do fuzzers+=("$(basename "$source" .cpp)"); done
cmake --build build/fuzz -j "$(nproc)" --target "${fuzzers[@]}"
scripts/run_fuzzers.sh build/fuzz/fuzz 20000 "${fuzzers[@]}"

# The build a packager types, without a preset: GCC, Release, the tests and the benchmarks built
# but not run here. Warnings are errors in it as in the presets.
cmake -S . -B build/plain -DCMAKE_BUILD_TYPE=Release -DANTPATH_TESTS=ON -DANTPATH_BENCHMARKS=ON \
  -DANTPATH_WERROR=ON -DCMAKE_CXX_COMPILER=g++
cmake --build build/plain -j "$(nproc)"

# Every command block of README.md, in a copy of the tree, with this build as its build/release.
tests/readme_blocks.sh build/plain
