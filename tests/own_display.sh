#!/usr/bin/env bash
# Runs a command in a display: the one given by DISPLAY, else an Xvfb server
# of its own, stopped when the command ends. Exits with the command's code.
# Usage: own_display.sh COMMAND [ARGUMENTS...]
#
# Xvfb picks a free display number itself (-displayfd): xvfb-run -a tests for
# a free number before the server takes it, so commands started together by
# ctest -j could share one server, and a second window on it changes the
# first one's frames.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: own_display.sh COMMAND [ARGUMENTS...]" >&2; exit 2; }
if [ -n "${DISPLAY:-}" ] || ! command -v Xvfb >/dev/null 2>&1; then exec "$@"; fi
xvfb_pid=""
displayfile="$(mktemp)"
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -f "$displayfile" "$displayfile.log"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$displayfile" 2>"$displayfile.log" &
xvfb_pid=$!
# The server writes its display number once it accepts clients.
for _ in $(seq 200); do
  grep -q '^[0-9][0-9]*$' "$displayfile" 2>/dev/null && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$displayfile.log" >&2; echo "own_display: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
grep -q '^[0-9][0-9]*$' "$displayfile" || { echo "own_display: Xvfb gave no display number" >&2; exit 1; }
DISPLAY=":$(head -n1 "$displayfile")" "$@"
