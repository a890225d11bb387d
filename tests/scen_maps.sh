#!/usr/bin/env bash
# Maps of every generated kind, made now by scripts/make_maps.py (512 x 512 where the build
# answers them in seconds, smaller random maps), answered by antpath-batch scen: every problem
# gets an answer no longer than its octile optimum.
#
#   scen_maps.sh BATCH MAKE_MAPS
set -euo pipefail

batch=$1
make_maps=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
for kind in "maze 1 512" "maze 8 512" "rooms 16 512" "rooms 64 512" "random 20 96" "random 40 96"; do
  read -r name param size <<<"$kind"
  map="$work/$name$size-$param.map"
  python3 "$make_maps" "$name" "$param" "$map" --size "$size" --per-bucket 5
  "$batch" scen "${map%.map}.scen" --csv "${map%.map}.csv" >"$work/out.txt"
  # Columns: bucket, start x, y, goal x, y, the octile optimum, ours, the time, the ratio.
  if ! awk -F, -v kind="$kind" '
      NR > 1 { rows++; if ($7 == "" || $9 + 0 > 1 + 1e-6) { print kind ": row " NR ": " $0; bad = 1 } }
      END { if (rows != 50) { print kind ": " rows " rows, not 50"; bad = 1 } exit bad }
    ' "${map%.map}.csv"; then
    failed=1
  fi
done
exit $failed
