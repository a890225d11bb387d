#!/usr/bin/env bash
# Draws the pictures of docs/ that antpath-batch makes, by the README's commands, and overwrites
# them: the worked example's plot (docs/batch_plot.png), the pheromone map of the window's
# colony (docs/pheromone_map.png) and the plot of the worked dynamic study
# (docs/changes_plot.png). The records and the CSVs go to a temporary folder.
#
#   make_docs_pictures.sh   (with the release build's build/release/src/batch/antpath-batch)
set -euo pipefail
cd "$(dirname "$0")/.."
batch=build/release/src/batch/antpath-batch
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

"$batch" docs/dense_model.txt --start 0,0 --goal 100,100 --robot 0.5 --strategy 1,3,5 \
  --cycles 100 --runs 30 --seed 1 --csv "$work/dense.csv" --plot docs/batch_plot.png \
  --out "$work/study"
"$batch" docs/dense_model.txt --start 0,0 --goal 100,100 --robot 0.5 --cycles 200 --runs 30 \
  --seed 1 --csv "$work/map.csv" --pheromone-map docs/pheromone_map.png --out "$work/study"
"$batch" docs/dense_model.txt --start 0,0 --goal 100,100 --robot 0.5 --cycles 300 --runs 20 \
  --seed 1 --colony keep:preset=shortest --colony restart:preset=shortest,change=restart \
  --colony eta:preset=shortest,change=eta --colony tau:preset=shortest,change=tau \
  --changes docs/changes/wall.txt --csv "$work/wall.csv" --plot docs/changes_plot.png \
  --out "$work/study"
