#!/usr/bin/env bash
# Starts the real program on a virtual X display once with nobody reading its standard error,
# which must not end it. Then drives it as a user would, with the pointer and the keyboard: a
# new 100 x 100 model with two obstacles, saved; the search panel with a time limit of 3000 ms;
# Start, "Ano"; during the run a click on "NOVÝ"; then the result. Screenshots of every step go
# to SHOTS. Checks on the way: the window's caption, place and fixed size; the question box is
# no longer drawn over the image once the run goes on; the click made during the run is not
# carried out after it; the run's files. At the end it closes the window as a window manager
# would (WM_DELETE_WINDOW) and checks that the program ends by itself with status 0 and nothing
# alarming on stderr. A second program is closed during a run of 60000 cycles: it must end at
# once, status 0, with the run recorded.
#
#   window_smoke.sh PROGRAM SHOTS
set -euo pipefail

program=$(realpath "$1")
shots=$(realpath -m "$2")
caption="Plánování cesty robota pomocí mravenčích systémů"

if [ -z "${ANTPATH_SMOKE_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env ANTPATH_SMOKE_DISPLAY=1 "$0" "$@"
fi
for tool in xdotool xprop import identify compare; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/packages.sh)" >&2; exit 1; }
done
mkdir -p "$shots"
rm -f "$shots"/*.png

# The program keeps its files beside itself; run a copy in a folder of its own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/antpath"

export QT_QPA_PLATFORM=xcb
# A sanitizer build reports the session bus library's own leak at exit; ours still count.
printf 'leak:libdbus-1.so\n' >"$work/leaks.supp"
export LSAN_OPTIONS="suppressions=$work/leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
pid=""  # the program under test, once started
touch "$work/stderr.txt"

fail() {
  echo "FAIL: $*" >&2
  [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null
  cat "$work/stderr.txt" >&2
  exit 1
}

# The first shown window whose name is $1, waited for up to 10 s while the process $2 (the
# program under test unless given) runs.
window_named() {
  local found="" process=${2:-$pid}
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && break
    kill -0 "$process" 2>/dev/null || break
    sleep 0.1
  done
  echo "$found"
}

shot() {
  sleep 0.5  # let the last paint reach the screen
  import -window root "$shots/$1.png"
  echo "screenshot: $shots/$1.png"
}

# Positions are the window's client coordinates; without a window manager the window stays
# where the program put it, at (148, 188) on the screen.
click() {
  xdotool mousemove $((148 + $1)) $((188 + $2)) click 1
  sleep 0.2
}

# Replaces the text of the edit field at ($1, $2) with $3.
enter() {
  click "$1" "$2"
  xdotool key ctrl+a
  xdotool type --delay 20 "$3"
}

# The number of colours in the screen area W x H at (X, Y) of a screenshot.
colours() {
  identify -format %k "$1[$4x$5+$2+$3]"
}

# The number of pixels that differ in the screen area W x H at (X, Y) of two screenshots.
differing() {
  compare -metric AE "$1[$5x$6+$3+$4]" "$2[$5x$6+$3+$4]" null: 2>&1 || true
}

# With no window manager on the display, asks the window $1 to close the way one would.
close_window() {
  python3 - "$1" <<'EOF'
import ctypes
import sys

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


display = x11.XOpenDisplay(None)
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x11.XFlush(display)
x11.XCloseDisplay(display)
EOF
}

# ---- A program nobody listens to -------------------------------------------------------------

# Qt warns at start when XDG_RUNTIME_DIR is unset; with standard error on a pipe whose reader
# has gone, that warning must not end the program.
env -u XDG_RUNTIME_DIR "$work/antpath" 2> >(true) &
deaf=$!
deaf_window=$(window_named "$caption" "$deaf")
[ -n "$deaf_window" ] || fail "the program ended when nobody read its standard error"
close_window "$deaf_window"
deaf_status=0
wait "$deaf" || deaf_status=$?
[ "$deaf_status" -eq 0 ] || fail "the program without a reader ended with status $deaf_status"

# ---- The window ------------------------------------------------------------------------------

"$work/antpath" 2>"$work/stderr.txt" &
pid=$!

window=$(window_named "$caption")
[ -n "$window" ] || fail "no window named '$caption' appeared"
echo "window $window: $(xdotool getwindowname "$window")"
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry"
grep -q "Position: 148,188 " <<<"$geometry" || fail "the window is not at (148, 188)"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q "minimum size: 916 by 673" <<<"$hints" && grep -q "maximum size: 916 by 673" <<<"$hints" ||
  fail "the window can be resized: $hints"
shot 1-start

# ---- A new model -----------------------------------------------------------------------------

# A new model of 100 x 100 without obstacles.
new_model() {
  click 708 24      # NOVÝ
  enter 812 66 100  # X
  enter 812 98 100  # Y
  click 793 144     # VYTVOŘIT
}
obstacle() {
  enter 812 218 "$1"
  enter 812 250 "$2"
  enter 812 282 "$3"
  enter 812 314 "$4"
  click 792 368     # Přidat překážku
}
new_model
obstacle 20 20 30 20
obstacle 55 45 15 40
shot 2-model
click 789 432       # Uložit model
shot 3-saved
box=$(window_named antpath)
[ -n "$box" ] || fail "no message box after saving"
xdotool windowfocus --sync "$box" key Return   # OK
[ -f "$work/model/model1.txt" ] || fail "no model1.txt after saving"

# ---- The search ------------------------------------------------------------------------------

# The search panel of the model with 300 ants from (5, 5) to (95, 95).
search_panel() {
  click 792 496     # Použít
  enter 824 74 300  # Počet agentů
  enter 776 450 5   # start
  enter 776 474 5
  enter 776 506 95  # goal
  enter 776 538 95
}
search_panel
click 736 396       # Časový limit [ms]
enter 824 394 3000
shot 4-search-panel
click 792 596       # Start
box=$(window_named antpath)
[ -n "$box" ] || fail "no question box after Start"
eval "$(xdotool getwindowgeometry --shell "$box")"
box_x=$X box_y=$Y box_width=$WIDTH box_height=$HEIGHT
echo "question box: ${box_width}x${box_height} at ($box_x, $box_y)"
shot 5-question
xdotool windowfocus --sync "$box" key Return   # Ano
sleep 1
shot 6-running
click 708 24        # NOVÝ, during the run
for _ in $(seq 200); do
  [ -f "$work/Reseni/res.txt" ] && break
  sleep 0.1
done
shot 7-result

over=$(differing "$shots/4-search-panel.png" "$shots/5-question.png" "$box_x" "$box_y" \
  "$box_width" "$box_height")
after=$(differing "$shots/4-search-panel.png" "$shots/6-running.png" "$box_x" "$box_y" \
  "$box_width" "$box_height")
echo "pixels of the question box's place unlike before Start: $over while asked, $after running"
[ "$over" -gt 1000 ] || fail "the question box was not on the screenshot"
[ "$after" -lt 50 ] || fail "the question box is still drawn over the image during the run"

# After the run the column shows the choice and the result text, no panel below it.
[ "$(colours "$shots/7-result.png" $((148 + 690)) $((188 + 140)) 210 360)" -eq 1 ] ||
  fail "a panel is shown after the run: the click made during the run was carried out"
[ -f "$work/Reseni/res.txt" ] || fail "no res.txt after the run"
[ "$(wc -l <"$work/Reseni/res.txt")" -eq 2 ] || fail "res.txt does not hold one line of result"
ls "$work"/Reseni/*.jpg >/dev/null || fail "no snapshot after the run"

# ---- Closing ---------------------------------------------------------------------------------

close_window "$window"

for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program is still running after its window was closed"
status=0
wait "$pid" || status=$?
cat "$work/stderr.txt" >&2
[ "$status" -eq 0 ] || { echo "FAIL: the program ended with status $status" >&2; exit 1; }
if grep -qE "AddressSanitizer|LeakSanitizer|runtime error|QFATAL|Segmentation" "$work/stderr.txt"; then
  echo "FAIL: alarming output on stderr" >&2
  exit 1
fi

# ---- Closing during a run --------------------------------------------------------------------

# A run of 60000 cycles, which only the 15 s cap would end, closed after a second: the run ends
# at the next repaint as a reached time limit would, is recorded, and the program ends at once.
"$work/antpath" 2>"$work/stderr.txt" &
pid=$!
window=$(window_named "$caption")
[ -n "$window" ] || fail "no window named '$caption' appeared the second time"
new_model
obstacle 20 20 30 20
search_panel
click 736 316       # Maximální počet cyklů
enter 824 314 60000
shot 8-long-search
click 792 596       # Start
box=$(window_named antpath)
[ -n "$box" ] || fail "no question box after the second Start"
xdotool windowfocus --sync "$box" key Return   # Ano
sleep 1
shot 9-long-running
[ ! -f "$work/Reseni/res.txt" ] || [ "$(wc -l <"$work/Reseni/res.txt")" -eq 2 ] ||
  fail "the long run ended before its window was closed"
closed_at=$(date +%s%N)
close_window "$window"
for _ in $(seq 200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
ended_ms=$((($(date +%s%N) - closed_at) / 1000000))
kill -0 "$pid" 2>/dev/null && fail "the program still runs 10 s after its window was closed mid-run"
status=0
wait "$pid" || status=$?
echo "closed during the run: the program ended ${ended_ms} ms later with status $status"
[ "$status" -eq 0 ] || fail "the program closed during a run ended with status $status"
[ "$ended_ms" -lt 5000 ] || fail "the run went on for ${ended_ms} ms after its window was closed"
[ "$(wc -l <"$work/Reseni/res.txt")" -eq 3 ] || fail "the run closed early has no line in res.txt"
[ "$(ls "$work"/Reseni/*.jpg | wc -l)" -eq 2 ] || fail "the run closed early has no snapshot"
[ "$(ls "$work"/Reseni/*.txt | grep -vc res.txt)" -eq 2 ] || fail "the run closed early has no report"
cat "$work/stderr.txt" >&2
if grep -qE "AddressSanitizer|LeakSanitizer|runtime error|QFATAL|Segmentation" "$work/stderr.txt"; then
  echo "FAIL: alarming output on stderr after closing during a run" >&2
  exit 1
fi
echo "PASS: a whole search in the window, which then closed cleanly, also during a run"
