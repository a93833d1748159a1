#!/usr/bin/env bash
# Inside a virtual X session, as the user under test: starts the installed
# program, waits for its main window, closes it as a window manager's close
# button does, and waits for the program to end.
#   start_once.sh PROGRAM WINDOW_TITLE
set -euo pipefail
program=$1
title=$2
here=$(dirname "$0")

"$program" >"$HOME/program_output.txt" 2>&1 &
pid=$!
if ! window=$(timeout 60 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1) ||
  [ -z "$window" ]; then
  echo "start_once: no window named \"$title\" appeared" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
fi
xdotool getwindowgeometry "$window" >"$HOME/window_geometry.txt"
python3 "$here/close_window.py" "$window"
status=0
timeout 60 tail --pid="$pid" -f /dev/null || { echo "start_once: the program did not end" >&2; kill "$pid"; }
wait "$pid" || status=$?
exit "$status"
