#!/usr/bin/env bash
# Takes the README's pictures of antpath-lab and overwrites docs/lab_*.png: drives the lab on
# the dense scene docs/dense_model.txt by tests/lab_smoke.sh (maximised under openbox on a
# virtual screen of a projector's 1024 x 768) and keeps the screenshots the README shows, the
# whole window, reduced to a palette of 256 colours without dithering. The other screenshots go to a temporary
# folder.
#
#   make_lab_screenshots.sh [PROGRAM]   (PROGRAM: build/release/src/antpath-lab by default)
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/src/antpath-lab}
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT

tests/lab_smoke.sh "$program" docs/dense_model.txt "$shots"

keep() {
  convert "$shots/$1.png" -strip +dither -colors 256 -define png:compression-level=9 "PNG8:docs/$2.png"
  echo "docs/$2.png: $(($(stat -c %s "docs/$2.png") / 1024)) KiB"
}
keep 4-start-and-goal lab_scene
keep 5-watched-20-cycles lab_watch
keep 5b-step-mode lab_step
keep 8c-side-by-side lab_side_by_side
keep 8b-log-gap lab_log_gap
keep 8d-help lab_help
keep 7-study-done lab_study
keep 12-edit-drag lab_edit
keep 12b-edited-run lab_edit_recovered
