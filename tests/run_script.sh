#!/usr/bin/env bash
# ./run.sh lab MODEL hands the lab the model as the caller named it, also one that does not exist
# (the lab then says so), made absolute against the caller's folder: run.sh itself works from the
# repository's. Runs a copy of run.sh in a tree of stand-ins for the packages, CMake and the lab,
# which writes down the arguments it got. The build takes every core unless JOBS names how many
# jobs it runs at once.
#
#   run_script.sh RUN_SH
set -uo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
repo=$work/repo
caller=$work/caller
mkdir -p "$repo/scripts" "$repo/build/release/src" "$repo/docs" "$work/bin" "$caller/models"
cp "$1" "$repo/run.sh"
printf 'BUILD_PACKAGES=()\nBENCH_PACKAGES=()\n' >"$repo/scripts/packages.sh"
printf '#!/bin/sh\n' >"$repo/scripts/install_packages.sh"
printf '#!/bin/sh\n[ "$1" = --build ] && printf "%%s\\n" "$@" >"%s"\nexit 0\n' "$work/build-arguments" \
  >"$work/bin/cmake"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s"\n' "$work/lab-arguments" \
  >"$repo/build/release/src/antpath-lab"
chmod +x "$repo/scripts/install_packages.sh" "$work/bin/cmake" "$repo/build/release/src/antpath-lab"
touch "$repo/docs/dense_model.txt" "$caller/models/mine.txt"

failed=0
# name | arguments after "lab" | the lab's argument
cases=(
  "a missing model|path/missing.txt|$caller/path/missing.txt"
  "a model beside the caller|models/mine.txt|$caller/models/mine.txt"
  "an absolute path|/nowhere/model.txt|/nowhere/model.txt"
  "no model||$repo/docs/dense_model.txt"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name model expected <<<"$row"
  rm -f "$work/lab-arguments"
  err=$(cd "$caller" && PATH="$work/bin:$PATH" "$repo/run.sh" lab ${model:+"$model"} 2>&1 >/dev/null)
  status=$?
  got=$(cat "$work/lab-arguments" 2>/dev/null)
  if [ "$status" -ne 0 ] || [ -n "$err" ] || [ "$got" != "$expected" ]; then
    echo "FAIL: $name: status $status, the lab got '$got', not '$expected'; stderr: $err" >&2
    failed=1
  fi
done

# name | JOBS | the build's last argument
job_cases=(
  "every core by default||$(nproc)"
  "JOBS limits the build|3|3"
)
for row in "${job_cases[@]}"; do
  IFS='|' read -r name jobs expected <<<"$row"
  rm -f "$work/build-arguments"
  (cd "$caller" && PATH="$work/bin:$PATH" env ${jobs:+JOBS=$jobs} "$repo/run.sh" lab >/dev/null 2>&1)
  got=$(tail -n 1 "$work/build-arguments" 2>/dev/null)
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $name: the build got -j '$got', not '$expected'" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "PASS: run.sh lab hands every model on and builds with the jobs asked"
exit "$failed"
