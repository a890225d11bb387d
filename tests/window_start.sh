#!/usr/bin/env bash
# The two window programs before their windows: --version prints the version line, and without a
# display each ends with status 1 and says in Czech how to run it under xvfb-run, where Qt would
# abort.
#
#   window_start.sh VERSION PROGRAM...
set -uo pipefail

version=$1
shift
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

for program in "$@"; do
  name=$(basename "$program")
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version 2>&1)
  status=$?
  [ "$status" -eq 0 ] || fail "$name --version ended with status $status: $out"
  [[ $out =~ ^"$name $version"( \(git [0-9A-Za-z._-]+\))?$ ]] ||
    fail "$name --version printed '$out'"

  # Qt's platform unset, which is xcb, and xcb asked for.
  for platform in "-u QT_QPA_PLATFORM" "QT_QPA_PLATFORM=xcb"; do
    # shellcheck disable=SC2086  # the setting is one or two words of env
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY $platform "$program" 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq 1 ] || fail "$name without a display ($platform) ended with status $status"
    expected="$name potřebuje grafické prostředí (X11 nebo Wayland). Bez něj jej spusťte pod \
virtuálním displejem: xvfb-run -a $program"
    [ "$err" = "$expected" ] || fail "$name without a display ($platform) said '$err'"
  done
done
[ "$failed" -eq 0 ] && echo "PASS: --version and the message without a display of $*"
exit "$failed"
