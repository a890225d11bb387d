#!/usr/bin/env bash
# Runs the command blocks of README.md as a reader would, and fails when one of them fails, when
# a run no longer prints what the README quotes, or when a command writes into the source tree.
#
#   readme_blocks.sh BUILD [README]
#
# BUILD is a Release build with the programs and the benchmarks; it stands in for the README's
# build/release. README is README.md of the tree by default.
#
# Every fenced block of the README carries a marker, an HTML comment on the line right above its
# opening fence; a block without one fails the test, so that no new block slips by unrun:
#   <!-- block: run -->             runs as it stands
#   <!-- block: scaled N=V ... -->  runs with the variables N set to V; the block itself shows each
#                                   of them as ${N:-DEFAULT}, the reader's default
#   <!-- block: prints -->          a text block quoting what the nearest run or scaled block above
#                                   it prints (see below)
#   <!-- block: not run: WHY -->    not run, and why (a display, a cluster, packages, an hour)
#
# The blocks run one after the other, in README order, with bash -euo pipefail, each in the root
# of one copy of the tree (the files git lists, tracked or new, as they are in the working tree),
# whose build/release is a link to BUILD. The README's scratch folder /tmp/antpath, where its
# commands write, is replaced in every block, a prints block too, by a fresh folder of this test.
#
# A prints block holds when each of its non-empty lines is a line of what its block printed
# (standard output and standard error together), in the same order, with lines between them
# allowed. Times are left out of both sides before they are compared: a trailing "NN ms" column,
# then a trailing "Průměrný čas" heading, then trailing blanks.
#
# After every block the copy must hold exactly the files it was made with, each unchanged (its
# build/ aside): README commands never write into the tree.
set -euo pipefail

build=$(realpath "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
readme=$(realpath "${2:-$root/README.md}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copy="$work/tree"
scratch="$work/scratch"
mkdir -p "$copy/build" "$scratch"
git -C "$root" ls-files -z --cached --others --exclude-standard --deduplicate |
  (cd "$root" && while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done) |
  tar -C "$root" --null -T - -cf - | tar -C "$copy" -xf -
cp "$readme" "$copy/README.md"
ln -s "$build" "$copy/build/release"

# What the copy holds outside build/: its files and their checksums.
tree_state() {
  (cd "$copy" && find . -path ./build -prune -o ! -type d -print0 | sort -z | xargs -0 sha256sum)
}
tree_state >"$work/tree.sha"

# Splits the README into blocks: for each, in $work/blocks/N, its line, language, marker and body.
mkdir "$work/blocks"
awk -v out="$work/blocks" '
  !inside && /^```[a-z]*$/ {
    inside = 1; n++; dir = out "/" sprintf("%03d", n)
    system("mkdir " dir)
    print NR > (dir "/line"); close(dir "/line")
    print substr($0, 4) > (dir "/language"); close(dir "/language")
    marker = previous ~ /^<!-- block: .* -->$/ ? previous : ""
    sub(/^<!-- block: /, "", marker); sub(/ -->$/, "", marker)
    print marker > (dir "/marker"); close(dir "/marker")
    printf "" > (dir "/body")
    next
  }
  inside && /^```$/ { inside = 0; previous = ""; close(dir "/body"); next }
  inside { print > (dir "/body"); next }
  { previous = $0 }' "$readme"

source "$root/tests/printed_lines.sh"

block_limit=900  # seconds a block may take
failures=0
fail() {
  echo "FAIL: README.md:$1: $2"
  failures=$((failures + 1))
}

timings=()
last_output=""
last_line=""
for dir in "$work"/blocks/*; do
  line=$(cat "$dir/line")
  language=$(cat "$dir/language")
  marker=$(cat "$dir/marker")
  case "$marker" in
  "")
    fail "$line" "the \`\`\`$language block has no marker <!-- block: ... --> on the line above it"
    ;;
  "not run: "?*)
    timings+=("$line $marker")
    last_output=""
    ;;
  prints)
    sed "s|/tmp/antpath|$scratch|g" "$dir/body" >"$dir/quoted"
    if [ -z "$last_output" ]; then
      fail "$line" "a prints block that follows no run or scaled block"
    elif ! missing=$(printed_in_order "$dir/quoted" "$last_output"); then
      fail "$line" "the block at line $last_line no longer prints this quoted line: $missing"
      echo "  it printed:"
      sed 's/^/    /' "$last_output"
    fi
    ;;
  run | "scaled "?*)
    variables=()
    if [ "$marker" != run ]; then
      read -ra variables <<<"${marker#scaled }"
      for variable in "${variables[@]}"; do
        name=${variable%%=*}
        grep -qF "\${$name:-" "$dir/body" ||
          fail "$line" "scaled by $name, which the block does not show as \${$name:-DEFAULT}"
      done
    fi
    sed "s|/tmp/antpath|$scratch|g" "$dir/body" >"$dir/script"
    started=$SECONDS
    status=0
    (cd "$copy" && timeout "$block_limit" env "${variables[@]}" bash -euo pipefail "$dir/script") \
      >"$dir/output" 2>&1 || status=$?
    timings+=("$line $marker $((SECONDS - started)) s")
    last_output="$dir/output"
    last_line=$line
    if [ "$status" -eq 124 ]; then
      fail "$line" "the block did not end within $block_limit s; its last lines:"
      tail -n 20 "$dir/output" | sed 's/^/    /'
    elif [ "$status" -ne 0 ]; then
      fail "$line" "the block ended with status $status; its last lines:"
      tail -n 20 "$dir/output" | sed 's/^/    /'
    fi
    tree_state >"$work/after.sha"
    if ! changes=$(diff "$work/tree.sha" "$work/after.sha"); then
      fail "$line" "the block wrote into the tree (< as copied, > after the block):"
      echo "$changes" | head -n 20 | sed 's/^/    /'
      if grep -q '^>.* \./docs/.*\.png$' <<<"$changes"; then
        echo "  a picture of docs/ is no longer drawn the same: run scripts/make_docs_pictures.sh" \
          "in the tree and commit the pictures it draws"
      fi
      cp "$work/after.sha" "$work/tree.sha"
    fi
    ;;
  *)
    fail "$line" "unknown marker '$marker'"
    ;;
  esac
done

echo "README.md blocks (line, marker, time):"
printf '  %s\n' "${timings[@]}"
[ "$failures" -eq 0 ] || { echo "$failures README block(s) failed"; exit 1; }
