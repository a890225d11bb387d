#!/usr/bin/env bash
# Runs each fuzz target briefly: over a copy of its seeds, fuzz/corpus/NAME for fuzz_NAME (what a
# run finds never enters the repository), for a fixed number of inputs from a fixed seed, so that
# a run is repeatable. Fails on the first target that has no seeds or finds a fault; the input
# that found it is left beside the target.
#
#   run_fuzzers.sh FOLDER RUNS TARGET...   (FOLDER holds the built targets)
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$(realpath "$1")
runs=$2
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in "$@"; do
  seeds="fuzz/corpus/${target#fuzz_}"
  [ -n "$(ls -A "$seeds" 2>/dev/null)" ] || { echo "FAIL: $target has no seeds in $seeds" >&2; exit 1; }
  cp -r "$seeds" "$work/$target"
  if ! "$folder/$target" -runs="$runs" -seed=1 -artifact_prefix="$folder/$target-" \
    "$work/$target" >"$work/$target.log" 2>&1; then
    tail -n 40 "$work/$target.log" >&2
    echo "FAIL: $target found a fault" >&2
    exit 1
  fi
  echo "$target: $(grep -m1 '^Done' "$work/$target.log")"
done
