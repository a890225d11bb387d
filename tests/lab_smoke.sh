#!/usr/bin/env bash
# Starts antpath-lab maximised on a virtual X display of a projector's 1024 x 768 under a window
# manager and drives it as a teacher would, with the keyboard and the pointer: opens
# docs/dense_model.txt through the file dialog, sets the start and the goal by clicks on the
# scene, plays a run by the first Přehrát, watches 20 cycles of it and the first ant steps of the
# next one, types q0 into the colony form, runs a small study in the background and exports its
# CSV, saves the chosen run as a GIF in the background, then opens a second model, types the
# runs and the seed into the study tab and runs that study. A screenshot of every step goes to
# SHOTS. Checks on the way: the window fits on the screen, the scene fills the view, the first
# Přehrát plays on, the step mode shows the ants near the start, the clicked start and goal and
# the typed q0 reach the study (the CSV's columns), the study finishes with a row per run, the GIF
# is written, the second model's study has the typed runs and seeds and the model's far corner as
# its goal, and the program closes cleanly; last, a box is drawn across a watched run's best walk
# and the run's trace saved (edit_a_run). On the way it also shows the study's plot as the gap
# to the optimum, two colonies side by side and the help panel (F1), for the README's pictures
# (scripts/make_lab_screenshots.sh). The controls are found by their names where the lab, for a
# test, lists them on the screen (ANTPATH_LAB_PLACES), wherever its layout puts them; each one
# clicked is thus on the screen. It runs under the locale LC_ALL or LANG names, which must exist
# (locale -a): without it the test is skipped with status 77.
#
#   lab_smoke.sh PROGRAM MODEL SHOTS
set -euo pipefail

wanted=${LC_ALL:-${LANG:-C}}
# locale -a lists cs_CZ.UTF-8 as cs_CZ.utf8.
listed() { tr '[:upper:]' '[:lower:]' | tr -d '-'; }
if [ "$wanted" != C ] && [ "$wanted" != POSIX ] &&
  ! locale -a | listed | grep -qxF "$(listed <<<"$wanted")"; then
  echo "SKIP: the locale $wanted is missing (locale -a); test.sh generates cs_CZ.UTF-8" >&2
  exit 77
fi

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
# The last set-up of an earlier start would be offered in a bar above the panels.
export XDG_CONFIG_HOME="$work/config"
# Where the lab lists its named controls on the screen, a few times a second.
places="$work/places.txt"
export ANTPATH_LAB_PLACES="$places"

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

# Ctrl+E until the export's dialog opens, which it does once the study is over: its window, or
# nothing after a minute.
export_dialog_once_the_study_ends() {
  local found=""
  for _ in $(seq 120); do
    keys ctrl+e
    found=$(xdotool search --onlyvisible --name "^Export studie\$" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && break
    sleep 0.5
  done
  echo "$found"
}

# The centre "X Y" on the screen of the control or tab named $1 as the lab lists it, once its
# list has been written anew after the last action, waited for up to 10 s; empty when it is not
# on the screen.
place_of() {
  local found=""
  sleep 0.45  # two of the lab's writes of its list
  for _ in $(seq 100); do
    found=$(awk -F'\t' -v name="$1" '$1 == name { print $2 + int($4 / 2), $3 + int($5 / 2); exit }' \
      "$places" 2>/dev/null || true)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}

# Clicks the control or tab named $1 with button $2 (the left one by default).
click() {
  local at
  at=$(place_of "$1")
  [ -n "$at" ] || fail "no control named '$1' on the screen"
  # shellcheck disable=SC2086  # X and Y as two words
  xdotool mousemove $at click "${2:-1}"
  sleep 0.3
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

# The first Přehrát (Space) with no run open opens the chosen run and plays on: the frame goes
# on changing a second after the run's first frame, where a run that stopped after one cycle
# would stand still. Only the view is compared, not a field's blinking cursor.
view_of() {
  convert "$1" -crop "${area_w}x${area_h}+${area_x#+}+${area_y#+}" +repage "$2"
}
changed() {
  [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" != 0 ]
}
view_of "$shots/4-start-and-goal.png" "$work/scene-view.png"
keys space
for _ in $(seq 60); do
  shot 4b-first-play 0.5
  view_of "$shots/4b-first-play.png" "$work/first-frame.png"
  changed "$work/scene-view.png" "$work/first-frame.png" && break
done
changed "$work/scene-view.png" "$work/first-frame.png" || fail "Přehrát opened no run"
shot 4c-playing 1
view_of "$shots/4c-playing.png" "$work/later-frame.png"
changed "$work/first-frame.png" "$work/later-frame.png" ||
  fail "the first Přehrát did not play on past the run's first cycle"
keys space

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

# q0 typed into the colony form stays as typed (tab Kolonie, the q0 box); the study's CSV names
# it in the colony's keys.
click "setup:Kolonie"
click q0
keys ctrl+a
xdotool type --delay 60 0.875
keys Tab
settled_shot 5c-colony-q0

# A small study in the background: 20 runs of 100 cycles on every core.
keys F5
shot 6-study-running 0.3
# The export asks for a file only once the study is over.
dialog=$(export_dialog_once_the_study_ends)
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
grep -qE 'q0=0\.875([^0-9]|$)' "$work/study.csv" ||
  fail "the typed q0 0.875 is not the study's: $(grep -oE 'q0=[^ ,]*' "$work/study.csv" | head -n 1)"

# The study's plot as the gap to the optimum on the logarithmic axis (Osa y, its second choice).
click plotScale
keys Down Return
settled_shot 8b-log-gap

# The shortest preset beside the rule's colony (Porovnat vedle sebe), 15 cycles by Krok +1; the
# preset is taken off again so that the next study has the colonies it had.
click presets
keys Down Return
click addPreset
click "views:Porovnat vedle sebe"
click compareOpen
read -r step_x step_y <<<"$(place_of compareStep)"
[ -n "$step_x" ] || fail "no control named 'compareStep' on the screen"
for _ in $(seq 15); do
  xdotool mousemove "$step_x" "$step_y" click 1
  sleep 0.1
done
settled_shot 8c-side-by-side
click removeColony  # the preset being chosen

# The help panel (F1), which the window does not wait for.
keys F1
help=$(window_named "Jak kolonie hledá")
[ -n "$help" ] || fail "no help panel after F1"
settled_shot 8d-help
xdotool windowclose "$help"

# The chosen run as a GIF, written in the background: its file dialog, the question of the
# size, the bar counting the frames, the file.
click "views:Scéna a sledování"
click watchAnimation
dialog=$(window_named "Animace běhu")
[ -n "$dialog" ] || fail "no save dialog after Animace GIF…"
xdotool windowfocus --sync "$dialog" key ctrl+a type --delay 10 "$work/run.gif"
asked=""
for _ in $(seq 5); do
  xdotool windowfocus --sync "$dialog" key Return 2>/dev/null || true
  sleep 1
  asked=$(xdotool search --onlyvisible --name "^Animace běhu\$" 2>/dev/null | head -n 1 || true)
  [ -n "$asked" ] && [ "$asked" != "$dialog" ] && break
done
[ -n "$asked" ] && [ "$asked" != "$dialog" ] || fail "no question of the GIF's size"
shot 9-gif-question
xdotool windowfocus --sync "$asked" key Return
shot 9b-gif-writing 0.3
for _ in $(seq 600); do
  [ -f "$work/run.gif" ] && break
  sleep 0.1
done
[ -f "$work/run.gif" ] || fail "the GIF was not written within a minute"
[ "$(head -c 6 "$work/run.gif")" = "GIF89a" ] || fail "run.gif is no GIF"
settled_shot 9c-gif-done

# A second model, 60 x 40 with two boxes: the goal becomes its far corner, not the old goal.
printf '%s\r\n' "[Info]" "datum=5.1.2027" "rozmer [x]=60" "rozmer [y]=40" "celkem vrcholu=0" \
  "[Prekazky]" "Pocet=2" "[0]" "X_1:=10" "Y_1:=10" "X_2:=20" "Y_2:=30" \
  "[1]" "X_1:=35" "Y_1:=5" "X_2:=45" "Y_2:=25" >"$work/second_model.txt"
click watchClose
keys ctrl+o
dialog=$(window_named "Otevřít model")
[ -n "$dialog" ] || fail "no file dialog after the second Ctrl+O"
xdotool windowfocus --sync "$dialog" type --delay 10 "$work/second_model.txt"
confirm "Otevřít model"

# Runs 3 and seed 42 typed into the study tab's fields, Tab, F5: a study of three runs of the
# seeds 42 to 44.
click "setup:Studie"
click runs
keys ctrl+a
xdotool type --delay 60 3
click seed
keys ctrl+a
xdotool type --delay 60 42
keys Tab
settled_shot 10-study-tab
keys F5
# A one-line field would take Ctrl+E as its own (the end of the line): on to Kopírovat příkaz.
keys Tab
dialog=$(export_dialog_once_the_study_ends)
[ -n "$dialog" ] || fail "the second study did not end within a minute"
xdotool windowfocus --sync "$dialog" key ctrl+a type --delay 10 "$work/second.csv"
confirm "Export studie"
settled_shot 11-second-study
[ -f "$work/second.csv" ] || fail "no CSV after the second export"
header=$(head -n 1 "$work/second.csv" | tr -d '\r')
seed_index=$(tr ',' '\n' <<<"$header" | grep -nx seminko | cut -d: -f1)
seeds=$(tail -n +2 "$work/second.csv" | tr -d '\r' | cut -d, -f"$seed_index" | sort -n | paste -sd' ')
[ "$seeds" = "42 43 44" ] || fail "the study of runs 3 and seed 42 ran the seeds '$seeds'"
goal=$(sed -n 2p "$work/second.csv" | tr -d '\r' |
  cut -d, -f"$(tr ',' '\n' <<<"$header" | grep -nx cil_x | cut -d: -f1),$(tr ',' '\n' <<<"$header" | grep -nx cil_y | cut -d: -f1)")
[ "$goal" = "60,40" ] || fail "the second model's goal is $goal, not its far corner 60,40"

# A box dropped by a drag across the best walk of a run of the shortest preset while it is
# watched: the run's trace, saved, has the best length changed at the cycle the box came into
# force, and back within 1 % of the changed scene's optimum by the run's end. The run is that of
# a set-up file: the dense scene from (2, 3) to (97, 95), 100 cycles, seed 1.
edit_a_run() {
  printf '%s\r\n' "format=antpath-lab-setup 1" "model=$model" "start=2,3" "goal=97,95" "robot=1" \
    "visibility=rectangle" "ants=15" "alpha=3" "beta=2" "strategy=1" "evaporation=1" \
    "cycles=on,100" "goal-hits=off,1000" "time-ms=off,5000" "runs=20" "seed=on,1" "jobs=4" \
    "colony=shortest" >"$work/edit.antlab"
  keys ctrl+shift+o
  local dialog
  dialog=$(window_named "Otevřít nastavení")
  [ -n "$dialog" ] || fail "no file dialog after Ctrl+Shift+O"
  xdotool windowfocus --sync "$dialog" type --delay 10 "$work/edit.antlab"
  confirm "Otevřít nastavení"
  click "views:Scéna a sledování"
  settled_shot 12-edit-scene
  # The scene view's left, top, width and height on the screen.
  local wx wy ww wh
  sleep 0.45  # two of the lab's writes of its list
  read -r wx wy ww wh <<<"$(awk -F'\t' '$1 == "scene" { print $2, $3, $4, $5; exit }' "$places")"
  [ -n "$wh" ] || fail "no scene view on the screen"
  # Where a watched run's frame puts model point (x, y) of the 100 x 100 area: the frame of the
  # view's size, or of its proportions 850 wide when the view is narrower, and 188 high at least,
  # its area 10 pixels in and above a band of 88, fitted into the view in its middle.
  frame_pixel() {
    awk -v wx="$wx" -v wy="$wy" -v ww="$ww" -v wh="$wh" -v x="$1" -v y="$2" 'BEGIN {
      fw = ww; fh = wh
      if (fw < 850) { fh = int(fh * 850 / fw + 0.5); fw = 850 }
      if (fh < 188) fh = 188
      faw = fw - 20; fah = fh - 108; s = (faw < fah ? faw : fah) / 100
      cx = 10 + (faw - 100 * s) / 2; cy = 10 + (fah - 100 * s) / 2
      rw = int(wh * fw / fh)
      if (rw <= ww) { fitw = rw; fith = wh } else { fitw = ww; fith = int(ww * fh / fw) }
      k = fitw / fw; ox = int((ww - fitw) / 2); oy = int((wh - fith) / 2)
      printf "%d %d", wx + ox + k * (cx + s * x) + 0.5, wy + oy + k * (cy + s * (100 - y)) + 0.5
    }'
  }
  keys space
  sleep 2
  keys space
  # From empty ground at (43, 57) to (57, 43): a box of 14 x 14 in the middle of the area.
  xdotool mousemove $(frame_pixel 43 57) mousedown 1
  sleep 0.3
  xdotool mousemove $(frame_pixel 50 50)
  sleep 0.3
  xdotool mousemove $(frame_pixel 57 43)
  settled_shot 12-edit-drag
  xdotool mouseup 1
  sleep 0.5
  # On to the end as fast as the frames are drawn.
  click watchSpeed
  keys End
  keys space
  local rows=0 trace=""
  for saved in 1 2 3 4; do
    sleep 3
    keys alt+l b
    dialog=$(window_named "Uložit průběh")
    [ -n "$dialog" ] || fail "no save dialog after Sledování > Uložit průběh běhu"
    trace="$work/edited-$saved.csv"  # a new file: no question of overwriting
    xdotool windowfocus --sync "$dialog" key ctrl+a type --delay 10 "$trace"
    confirm "Uložit průběh"
    rows=$(($(wc -l <"$trace") - 1))
    [ "$rows" -ge 100 ] && break
    keys space  # saving paused the run
  done
  settled_shot 12b-edited-run
  [ "$rows" -eq 100 ] || fail "the edited run's trace holds $rows cycles, not 100"
  # beh,seminko,kolonie,strategie,cyklus,delka,optimum
  # The trace's reals have a decimal point: read in the C locale, not as text.
  tr -d '\r' <"$trace" | LC_ALL=C awk -F, '
    NR == 2 { first = $7 }
    NR > 2 && !changed && $7 != optimum { changed = $5; cut = $6 != best }
    NR > 1 { best = $6; optimum = $7 }
    END {
      if (!changed) { print "the box changed no optimum"; exit 1 }
      if (!cut) { print "the best length did not change at cycle " changed; exit 1 }
      if (best > 1.01 * optimum) { print "best " best " is not within 1 % of " optimum; exit 1 }
      printf "the box came at cycle %d: optimum %s to %s, the best %s at the end\n", changed, first, optimum, best
    }' || fail "the edited run's trace"
}
edit_a_run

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
echo "PASS: a scene, a watched run, a GIF and two studies in the lab, which then closed cleanly"
