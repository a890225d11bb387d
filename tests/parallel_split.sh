#!/usr/bin/env bash
# A study split across machines as the README shows it, with GNU parallel on this machine: three
# disjoint seed ranges, one process each, their CSVs concatenated under one header. The result
# must be the one-process study of the same seeds: every column equal but the time, and the run
# column counting from 1 in each part.
#
#   parallel_split.sh ANTPATH_BATCH MODEL_FILE
set -euo pipefail

batch=$(realpath "$1")
model=$(realpath "$2")
if ! command -v parallel >/dev/null; then
  echo "GNU parallel is missing (Debian package parallel, installed by ./test.sh): skipped"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
study=(--start 0,0 --goal 100,100 --robot 0.5 --strategy 1,3 --cycles 20)
export LC_ALL=C.UTF-8

"$batch" "$model" "${study[@]}" --runs 12 --seed 1 --csv whole.csv --out records_whole >/dev/null 2>&1
seq 0 2 | parallel --will-cite \
  "\"$batch\" \"$model\" ${study[*]} --runs 4 --seed \$(({} * 4 + 1)) --csv part_{}.csv --out records_{}" \
  >/dev/null 2>&1

head -n 1 part_0.csv > study.csv
for part in part_*.csv; do tail -n +2 "$part" >> study.csv; done

python3 - whole.csv study.csv <<'PY'
import csv, sys
whole = list(csv.DictReader(open(sys.argv[1], newline="")))
split = list(csv.DictReader(open(sys.argv[2], newline="")))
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
print("the split study equals the one-process study")
PY
