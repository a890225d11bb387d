#!/usr/bin/env bash
# A study split across machines as the README shows it, with GNU parallel on this machine: three
# parts (--part) of one study, one process each. Their rows must be the one-process study's of
# the same seeds, every column equal but the time and the run column, which counts from 1 in each
# part, and the part's own columns after them; their summary must give the one-process study's table but for the times, its CSV but for the
# time column, and its plot.
#
#   parallel_split.sh ANTPATH_BATCH MODEL_FILE
set -euo pipefail

batch=$(realpath "$1")
model=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v parallel >/dev/null; then
  echo "GNU parallel is missing (Debian package parallel, installed by ./test.sh): skipped"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
study=(--start 0,0 --goal 100,100 --robot 0.5 --strategy 1,3 --cycles 20)
export LC_ALL=C.UTF-8

"$batch" "$model" "${study[@]}" --runs 12 --seed 1 --csv whole.csv --trace whole_trace.csv \
  --plot whole.png --out records_whole >whole.txt 2>/dev/null
seq 0 2 | parallel --will-cite \
  "\"$batch\" \"$model\" ${study[*]} --runs 12 --seed 1 --part {}/3 --csv part_{}.csv \
   --trace trace_{}.csv --out records_{}" >/dev/null 2>&1
"$batch" summary part_*.csv --trace trace_*.csv --csv study.csv --plot study.png >summary.txt

python3 - whole.csv part_*.csv <<'PY'
import csv, sys
whole = list(csv.DictReader(open(sys.argv[1], newline="")))
split = [row for part in sys.argv[2:] for row in csv.DictReader(open(part, newline=""))]
assert len(whole) == 24, f"the one-process study has {len(whole)} rows"
# The parts run strategy by strategy, each over its own seeds: match the rows by both.
key = lambda row: (row["strategie"], int(row["seminko"]))
split.sort(key=key)
whole.sort(key=key)
assert [key(r) for r in split] == [key(r) for r in whole], "the parts hold other seeds"
for a, b in zip(whole, split):
    for column in a:
        if column in ("cas_ms", "beh"):
            continue
        assert a[column] == b[column], f"seed {a['seminko']}, {column}: {a[column]} != {b[column]}"
    assert int(b["beh"]) == (int(b["seminko"]) - 1) % 4 + 1, "each part counts its runs from 1"
PY

python3 "$here/same_study.py" summary.txt whole.txt study.csv whole.csv study.png whole.png
