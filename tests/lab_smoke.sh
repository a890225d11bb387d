#!/usr/bin/env bash
# Starts antpath-lab maximised on a virtual X display of a projector's 1024 x 768 under a window
# manager and drives it as a teacher would, with the keyboard and the pointer: opens
# docs/dense_model.txt through the file dialog, sets the start and the goal by clicks on the
# scene, watches 20 cycles of a run and the first ant steps of the next one, runs a small study
# in the background and exports its CSV. A screenshot of every step goes to SHOTS. Checks on the
# way: the window fits on the screen, the scene fills the view, the step mode shows the ants near
# the start, the clicked start and goal reach the study (the CSV's start and goal columns), the
# study finishes with a row per run, and the program closes cleanly.
#
#   lab_smoke.sh PROGRAM MODEL SHOTS
set -euo pipefail

program=$(realpath "$1")
model=$(realpath "$2")
shots=$(realpath -m "$3")
caption="antpath-lab: mravenčí kolonie v pohybu"
screen_width=1024 screen_height=768

if [ -z "${ANTPATH_SMOKE_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 ${screen_width}x${screen_height}x24" env ANTPATH_SMOKE_DISPLAY=1 "$0" "$@"
fi
for tool in xdotool xprop import convert compare openbox; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/packages.sh)" >&2; exit 1; }
done
mkdir -p "$shots"
rm -f "$shots"/*.png

# The program keeps its files beside itself; run a copy in a folder of its own.
work=$(mktemp -d)
wm=""   # the window manager, once started
pid=""  # the program under test, once started
# Either may have ended already; that is no failure of the test.
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$program" "$work/antpath-lab"

export QT_QPA_PLATFORM=xcb
# A sanitizer build reports the session bus library's own leak at exit; ours still count.
printf 'leak:libdbus-1.so\n' >"$work/leaks.supp"
export LSAN_OPTIONS="suppressions=$work/leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
touch "$work/stderr.txt"

fail() {
  echo "FAIL: $*" >&2
  cat "$work/stderr.txt" >&2
  exit 1
}

# The first shown window whose name is $1, waited for up to 30 s: a sanitizer build on a loaded
# machine can take that long to show its first window.
window_named() {
  local found=""
  for _ in $(seq 300); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "$found"
}

shot() {
  sleep "${2:-0.5}"  # let the last paint reach the screen
  import -window root "$shots/$1.png"
  echo "screenshot: $shots/$1.png"
}

# A screenshot once the screen has stopped changing, up to 30 s: on a loaded machine the program
# may still be working off the keys and clicks sent to it.
settled_shot() {
  local last="$work/last.png"
  import -window root "$last"
  for _ in $(seq 60); do
    sleep 0.5
    import -window root "$shots/$1.png"
    [ "$(compare -metric AE "$last" "$shots/$1.png" null: 2>&1 || true)" = 0 ] && break
    cp "$shots/$1.png" "$last"
  done
  echo "screenshot: $shots/$1.png"
}

keys() {
  xdotool windowfocus --sync "$window" key --delay 60 "$@"
  sleep 0.2
}

# Return in the file dialog named $1 until it closes: the first one may only take the
# completer's proposal of the typed name.
confirm() {
  local dialog
  for _ in 1 2 3; do
    dialog=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$dialog" ] || return 0
    xdotool windowfocus --sync "$dialog" key Return 2>/dev/null || true
    sleep 1
  done
  [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] ||
    fail "the dialog '$1' did not close"
}

# The bounding box "W H X Y" of the pixels of colour $2 in the screenshot $1.
box_of() {
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -trim -format "%w %h %X %Y" info:
}

# Whether a window manager has taken the screen: openbox names its check window on the root
# window once the requests to map windows come to it.
screen_managed() {
  [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>&1) == *"window id"* ]]
}

# The window manager, waited for up to 30 s before the program starts: a window mapped while it
# takes the screen may never be managed and stay unmapped. It maximises the lab's main window, as
# a teacher would on a projector, and honours its minimum size.
sed 's#<applications>#&<application class="antpath-lab" type="normal"><maximized>yes</maximized></application>#' \
  /etc/xdg/openbox/rc.xml >"$work/openbox.xml"
openbox --config-file "$work/openbox.xml" >/dev/null 2>&1 &
wm=$!
for _ in $(seq 300); do
  screen_managed && break
  kill -0 "$wm" 2>/dev/null || fail "openbox ended before it took the screen"
  sleep 0.1
done
screen_managed || fail "openbox did not take the screen within 30 s"

"$work/antpath-lab" 2>"$work/stderr.txt" &
pid=$!
window=$(window_named "$caption")
[ -n "$window" ] || fail "no window named '$caption' appeared"
sleep 1  # the maximising
shot 1-start
# A maximised window starts at the screen's corner; xdotool counts the title bar twice in its
# place, so only its size is checked.
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window: ${WIDTH}x${HEIGHT}"
[ "$WIDTH" -le "$screen_width" ] && [ "$HEIGHT" -le "$screen_height" ] ||
  fail "the window does not fit on the screen"
[ "$WIDTH" -ge $((screen_width - 20)) ] || fail "the window is not maximised"

# The model, through the file dialog.
keys ctrl+o
dialog=$(window_named "Otevřít model")
[ -n "$dialog" ] || fail "no file dialog after Ctrl+O"
shot 2-file-dialog
xdotool windowfocus --sync "$dialog" type --delay 10 "$model"
confirm "Otevřít model"

# The area of the scene, once drawn: where its background colour lies on the screen.
area_w=0 area_h=0
for _ in $(seq 40); do
  shot 3-dense-scene 0.5
  read -r area_w area_h area_x area_y <<<"$(box_of "$shots/3-dense-scene.png" "rgb(250,250,246)" \
    2>/dev/null)"
  [ "$area_w" -gt 450 ] && [ "$area_h" -gt 250 ] && break
done
echo "scene area: ${area_w}x${area_h} at ($area_x, $area_y)"
[ "$area_w" -gt 450 ] && [ "$area_h" -gt 250 ] || fail "the scene does not fill the view"
# Model point ($1, $2) of the 100 x 100 area on the screen, at the nearest pixel: on a small
# screen a model unit is only a few pixels.
click_model() {
  xdotool mousemove $((area_x + (2 * $1 * area_w + 100) / 200)) \
    $((area_y + area_h - (2 * $2 * area_h + 100) / 200)) click "$3"
  sleep 0.5
}
click_model 2 3 1    # the start, by the left button
click_model 97 95 3  # the goal, by the right button
settled_shot 4-start-and-goal

# 20 cycles of the rule's colony, one by one.
for _ in $(seq 20); do keys ctrl+Right; done
settled_shot 5-watched-20-cycles

# The step mode (Alt+K), played for a moment: the next cycle's first ant steps, the ants still
# near the start, where after 20 cycles their walks spanned the scene.
keys alt+k space
sleep 1.5
keys space
settled_shot 5b-step-mode
read -r walks_w walks_h _ _ <<<"$(box_of "$shots/5-watched-20-cycles.png" "rgb(220,0,220)")"
read -r steps_w steps_h _ _ <<<"$(box_of "$shots/5b-step-mode.png" "rgb(220,0,220)")"
echo "ants and walks: ${walks_w}x${walks_h} after 20 cycles, ${steps_w}x${steps_h} in the step mode"
[ $((steps_w * steps_h)) -lt $((walks_w * walks_h / 4)) ] ||
  fail "the step mode does not show the ants' first steps of a cycle"
keys alt+k

# A small study in the background: 20 runs of 100 cycles on every core.
keys F5
shot 6-study-running 0.3
# The export asks for a file only once the study is over.
dialog=""
for _ in $(seq 120); do
  keys ctrl+e
  dialog=$(xdotool search --onlyvisible --name "^Export studie\$" 2>/dev/null | head -n 1 || true)
  [ -n "$dialog" ] && break
  sleep 0.5
done
[ -n "$dialog" ] || fail "the study did not end within a minute"
xdotool key Escape
sleep 0.5
shot 7-study-done

# The study's CSV, through the save dialog.
keys ctrl+e
dialog=$(window_named "Export studie")
[ -n "$dialog" ] || fail "no save dialog after Ctrl+E"
xdotool windowfocus --sync "$dialog" key ctrl+a type --delay 10 "$work/study.csv"
confirm "Export studie"
shot 8-exported
[ -f "$work/study.csv" ] || fail "no CSV after the export"
rows=$(($(wc -l <"$work/study.csv") - 1))
[ "$rows" -eq 20 ] || fail "the CSV holds $rows runs, not 20"
header=$(head -n 1 "$work/study.csv" | tr -d '\r')
column() {
  local index
  index=$(tr ',' '\n' <<<"$header" | grep -nx "$1" | cut -d: -f1)
  sed -n 2p "$work/study.csv" | tr -d '\r' | cut -d, -f"$index"
}
ends="$(column start_x),$(column start_y) $(column cil_x),$(column cil_y)"
[ "$ends" = "2,3 97,95" ] || fail "the clicked start and goal are not the study's: $ends"

keys ctrl+q
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program is still running after Ctrl+Q"
status=0
wait "$pid" || status=$?
pid=""
cat "$work/stderr.txt" >&2
[ "$status" -eq 0 ] || fail "the program ended with status $status"
if grep -qE "AddressSanitizer|LeakSanitizer|runtime error|QFATAL|Segmentation" "$work/stderr.txt"; then
  fail "alarming output on stderr"
fi
echo "PASS: a scene, a watched run and a study in the lab, which then closed cleanly"
