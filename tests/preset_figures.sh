#!/usr/bin/env bash
# The figures README.md states for the preset shortest on the dense scene (start 0,0, goal
# 100,100, robot 0.5, 200 cycles of 15 ants, alpha 3, beta 2, seeds 1 to 30), as antpath-batch
# gives them: the runs at the optimum (best / optimum <= 1.0001) and the median under each
# visibility rule.
#
#   preset_figures.sh ANTPATH_BATCH MODEL_FILE
set -euo pipefail

batch=$(realpath "$1")
model=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

status=0
# visibility, runs at the optimum, median
for figures in "rectangle 30 145.716" "exact 30 142.499"; do
  read -r visibility atOptimum median <<<"$figures"
  "$batch" "$model" --start 0,0 --goal 100,100 --robot 0.5 --cycles 200 --runs 30 --seed 1 \
    --visibility "$visibility" --colony shortest --csv "$work/$visibility.csv" \
    --out "$work/records" >"$work/$visibility.txt" 2>&1
  got=$(awk -F, 'NR > 1 && $9 / $13 <= 1.0001 { n++ } END { print n + 0 }' "$work/$visibility.csv")
  if [[ $got != "$atOptimum" ]]; then
    echo "FAIL: $visibility: $got of 30 runs at the optimum, README.md states $atOptimum"
    status=1
  fi
  if ! grep -Eq "^ *shortest +1 +30 +100.0 % +[0-9.]+ +$median " "$work/$visibility.txt"; then
    echo "FAIL: $visibility: the median is not $median as README.md states:"
    cat "$work/$visibility.txt"
    status=1
  fi
done
exit $status
