#!/usr/bin/env bash
# Starts the real program on a virtual X display, waits for its window by its caption, takes a
# screenshot when ImageMagick is at hand, closes the window as a user would (WM_DELETE_WINDOW)
# and checks that the program ends by itself with status 0 and nothing alarming on stderr.
#
#   window_smoke.sh PROGRAM [SCREENSHOT.png]
set -euo pipefail

program=$(realpath "$1")
screenshot=${2:-}
caption="Plánování cesty robota pomocí mravenčích systémů"

if [ -z "${ANTPATH_SMOKE_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env ANTPATH_SMOKE_DISPLAY=1 "$0" "$@"
fi

# The program keeps its files beside itself; run a copy in a folder of its own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/antpath"

export QT_QPA_PLATFORM=xcb
# A sanitizer build reports the session bus library's own leak at exit; ours still count.
printf 'leak:libdbus-1.so\n' >"$work/leaks.supp"
export LSAN_OPTIONS="suppressions=$work/leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$work/antpath" 2>"$work/stderr.txt" &
pid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --name "$caption" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "FAIL: no window named '$caption' appeared" >&2
  kill -TERM "$pid" 2>/dev/null || true
  cat "$work/stderr.txt" >&2
  exit 1
fi
name=$(xdotool getwindowname "$window")
echo "window $window: $name"
if [ "$name" != "$caption" ]; then
  echo "FAIL: the window's caption is '$name'" >&2
  kill -TERM "$pid"
  exit 1
fi
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry"
# Without a window manager nothing moves the window from where the program put it.
if ! grep -q "Position: 148,188 " <<<"$geometry"; then
  echo "FAIL: the window is not at (148, 188)" >&2
  kill -TERM "$pid"
  exit 1
fi

if [ -n "$screenshot" ] && command -v import >/dev/null; then
  sleep 1  # let the first paint finish
  import -window root "$screenshot"
  echo "screenshot: $screenshot"
fi

# With no window manager on the display, ask the window to close the way one would.
python3 - "$window" <<'EOF'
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

for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL: the program is still running after its window was closed" >&2
  kill -TERM "$pid"
  exit 1
fi
status=0
wait "$pid" || status=$?
cat "$work/stderr.txt" >&2
if [ "$status" -ne 0 ]; then
  echo "FAIL: the program ended with status $status" >&2
  exit 1
fi
if grep -qE "AddressSanitizer|LeakSanitizer|runtime error|QFATAL|Segmentation" "$work/stderr.txt"; then
  echo "FAIL: alarming output on stderr" >&2
  exit 1
fi
echo "PASS: window shown and closed cleanly"
