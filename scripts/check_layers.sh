#!/usr/bin/env bash
# Fails when a file includes a header of a higher layer, when code below the window includes a
# Qt Widgets header, or when antpath-batch links Qt Widgets.
# Usage: scripts/check_layers.sh [PATH/TO/antpath-batch]
set -euo pipefail
cd "$(dirname "$0")/.."

# Layers from the bottom; a folder may include its own headers and those of lower layers. The
# fronts ui, batch and lab stand side by side on top and include none of the others.
# The study's folders stand in their own order inside its layer, the prepared study of
# src/study/ itself on top of them.
declare -A rank=([platform]=0 [search]=1 [render]=2 [files]=3 [app]=4 [inputs]=5
  [study/run]=6 [study/statistics]=7 [study/pictures]=8 [study/outputs]=9 [study/parts]=10
  [study]=11 [ui]=12 [batch]=12 [lab]=12)
# The one header that points up: the old path of tAntarium's header, kept for code outside.
forwarders="src/search/antarium.h"
widgets_dir=$(find /usr/include -maxdepth 3 -type d -name QtWidgets -path '*qt6*' | head -n 1)

failures=0
fail() {
  echo "layers: $*" >&2
  failures=$((failures + 1))
}

# The layer of a path below src/ or of an included header: its folder, and in the study its
# folder inside the study.
layer_of_path() {
  local path=$1 folder=${1%%/*} rest=${1#*/}
  if [[ $folder == study && $rest == */* ]]; then echo "study/${rest%%/*}"; else echo "$folder"; fi
}

# The layer of a test or benchmark is the layer of the module it exercises.
layer_of() {
  local file=$1 name
  case $file in
    src/*) layer_of_path "${file#src/}" ;;
    tests/batch_*) echo batch ;;
    tests/study_*) echo study ;;
    tests/lab_*) echo lab ;;
    tests/window_fixture.h | tests/test_main.cpp) echo ui ;;
    tests/jpeg_decode.*) echo files ;;
    tests/*)
      name=$(basename "$file"); name=${name%_test.cpp}
      local module
      module=$(find src -name "$name.cpp" | head -n 1)
      [[ -n $module ]] && layer_of "$module" || echo ui ;;
    bench/lab_*) echo lab ;;
    bench/*_bench.cpp)
      name=$(basename "$file"); name=${name%_bench.cpp}
      local benched
      benched=$(find src -name "$name.cpp" | head -n 1)
      [[ -n $benched ]] && layer_of "$benched" || echo batch ;;
    bench/*) echo batch ;;
    fuzz/fuzz_summary_*) echo study ;;
    fuzz/*) echo files ;;
  esac
}

while IFS= read -r file; do
  layer=$(layer_of "$file")
  [[ -n $layer && -n ${rank[$layer]:-} ]] || { fail "$file: no layer"; continue; }
  while IFS= read -r header; do
    included=$(layer_of_path "$header")
    [[ -n ${rank[$included]:-} ]] || continue
    [[ $included == "$layer" ]] && continue
    [[ " $forwarders " == *" $file "* ]] && continue
    if ((rank[$included] >= rank[$layer])); then
      fail "$file ($layer) includes $header ($included)"
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  if ((rank[$layer] < rank[ui])) && [[ -n $widgets_dir ]]; then
    while IFS= read -r qt; do
      [[ -e $widgets_dir/$qt ]] && fail "$file ($layer) includes the Qt Widgets header <$qt>"
    done < <(sed -n 's/^#include <\(Q[A-Za-z]*\)>.*/\1/p' "$file")
  fi
done < <(git ls-files -co --exclude-standard -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' \
           'bench/*.h' 'bench/*.cpp' 'fuzz/*.cpp')

if [[ $# -ge 1 ]]; then
  if ldd "$1" | grep -q 'libQt6Widgets'; then fail "$1 links Qt Widgets"; fi
fi

if ((failures > 0)); then
  echo "layers: $failures violation(s)" >&2
  exit 1
fi
echo "layers: every include points down"
