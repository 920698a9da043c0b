#!/usr/bin/env bash
# Runs a scene benchmark for one timed frame (in a display of its own when
# there is none) and fails when it fails or a script of its scene ended by an
# error: the timed frames are to hold the scene as the game runs it.
# Usage: bench_scenes_check.sh PATH_TO_BENCHMARK
set -euo pipefail
bench="${1:?usage: bench_scenes_check.sh PATH_TO_BENCHMARK}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if ! BENCH_FRAMES=1 "$(dirname "${BASH_SOURCE[0]}")/own_display.sh" "$bench" >"$log" 2>&1; then
  cat "$log"
  echo "bench_scenes_check: $bench failed" >&2
  exit 1
fi
if grep -q "ended by an error" "$log"; then
  grep "ended by an error" "$log" >&2
  echo "bench_scenes_check: a script of $bench ended by an error" >&2
  exit 1
fi
