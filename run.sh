#!/usr/bin/env bash
# Builds the optimised programs and starts the window, or with `lab` the lab:
#   ./run.sh               the window antpath
#   ./run.sh lab [MODEL]   antpath-lab on MODEL (docs/dense_model.txt when none is given)
# The build takes every core; JOBS=N ./run.sh builds with N jobs at once.
set -euo pipefail
# The model as the caller named it, absolute against the caller's folder: the lab says itself
# when the file does not exist.
if [[ ${1:-} == lab && -n ${2:-} ]]; then
  model=$2
  [[ $model == /* ]] || model=$PWD/$model
fi
cd "$(dirname "$0")"
source scripts/packages.sh
scripts/install_packages.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

cmake --preset release
cmake --build --preset release -j "${JOBS:-$(nproc)}"
if [[ ${1:-} == lab ]]; then
  exec build/release/src/antpath-lab "${model:-$PWD/docs/dense_model.txt}"
fi
exec build/release/src/antpath "$@"
