#!/usr/bin/env bash
# Side-by-side timings against JavaScript peers, on the same input, in one run:
#   - our Delaunay triangulation against delaunator, on the same points;
#   - our dungeon layout against rot-js's Uniform and Digger maps of the same
#     grid area (our side comes once peer_timing has a "layout" mode);
#   - levels through `dungeon stats` (wall-clock time of the run over its
#     levels, and the same without the process start) against rot-js Uniform
#     maps of the levels' mean area, made in loops of as many maps after
#     warm-up loops (each side's figure the median of RUNS runs).
#
# Usage: bench/peers/compare.sh [BUILD_DIR]     (from any folder)
#   BUILD_DIR        build folder with (or for) the peer_timing program;
#                    default $BUILD_DIR, else the repository's build/ folder.
#                    It is configured and peer_timing built when missing.
#   DELAUNAY_POINTS  number of points (default 100000)
#   SEED             seed of the points and of the layouts (default 1)
#   RUNS             timed runs per side; each figure is their median (default 15)
#   LAYOUT_SIZE      rot-js map size while our layout side is missing (default 100x100)
#   LEVELS           levels of the `dungeon stats` comparison (default 2000)
#
# The npm packages go to ${XDG_CACHE_HOME:-$HOME/.cache}/dungeon-bench and are
# installed only when missing. Without node, npm or the registry, the script
# says so and exits 0: the comparison is skipped, nothing failed.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-${BUILD_DIR:-$root/build}}"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/dungeon-bench"
points="${DELAUNAY_POINTS:-100000}"
seed="${SEED:-1}"
runs="${RUNS:-15}"
layout_size="${LAYOUT_SIZE:-100x100}"
levels="${LEVELS:-2000}"

skip() {
  echo "compare.sh: $*; skipping the peer comparison." >&2
  exit 0
}

ensure_packages() {
  command -v node >/dev/null 2>&1 || skip "node is not installed"
  local modules="$cache/node_modules"
  if [[ -f "$modules/delaunator/package.json" && -f "$modules/rot-js/package.json" ]]; then
    return
  fi
  command -v npm >/dev/null 2>&1 || skip "npm is not installed"
  mkdir -p "$cache"
  echo "Installing delaunator and rot-js into $cache ..." >&2
  local log
  log="$(mktemp)"
  if ! timeout 300 npm install --prefix "$cache" --no-audit --no-fund --loglevel=error \
      --fetch-retries=1 --fetch-timeout=60000 \
      delaunator@^5 rot-js@^2 >"$log" 2>&1; then
    tail -n 5 "$log" >&2
    rm -f "$log"
    skip "npm could not install the packages (is the npm registry reachable?)"
  fi
  rm -f "$log"
}

# Builds peer_timing (incrementally; a no-op when it is up to date). A build
# that fails, for instance on someone's half-finished file, falls back to an
# existing binary with a warning.
ensure_program() {
  timing="$build/bench/peer_timing"
  local log
  log="$(mktemp)"
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    echo "Configuring $build ..." >&2
    if ! cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >"$log" 2>&1; then
      tail -n 20 "$log" >&2
      rm -f "$log"
      echo "compare.sh: configuring $build failed." >&2
      exit 1
    fi
  fi
  if ! cmake --build "$build" --target peer_timing dungeon -j "$(nproc 2>/dev/null || echo 2)" >"$log" 2>&1; then
    grep -E "error|Error" "$log" | head -n 10 >&2 || true
    if [[ -x "$timing" ]]; then
      echo "compare.sh: warning: building peer_timing failed; using the existing binary." >&2
    else
      rm -f "$log"
      echo "compare.sh: building peer_timing in $build failed." >&2
      exit 1
    fi
  fi
  rm -f "$log"
}

# value KEY TEXT: the value of the line "KEY value" in TEXT.
value() { awk -v k="$1" '$1 == k { print $2; exit }' <<<"$2"; }

compare_delaunay() {
  local file ours theirs
  file="$(mktemp --suffix=.f64)"
  trap 'rm -f "$file"' RETURN
  ours="$("$timing" delaunay "$points" "$seed" "$file" "$runs")"
  theirs="$(node "$here/peers.mjs" "$cache" delaunay "$file" "$runs")"
  local x y
  x="$(value ours_ms "$ours")"
  y="$(value delaunator_ms "$theirs")"
  awk -v n="$points" -v x="$x" -v y="$y" -v tx="$(value triangles "$ours")" \
      -v ty="$(value triangles "$theirs")" 'BEGIN {
    printf "delaunay %d points: ours %.2f ms, delaunator %.2f ms, ratio Y/X %.2f", n, x, y, y / x
    printf " (triangles: ours %d, delaunator %d)\n", tx, ty
  }'
}

# Our layout against rot-js maps of the same grid area. Our side is
# "peer_timing layout SEED RUNS", which prints "grid W H" and "ours_ms M";
# until it exists (exit 3) only the rot-js figures are shown, at LAYOUT_SIZE.
compare_layout() {
  local ours rc=0 w h ours_text
  ours="$("$timing" layout "$seed" "$runs")" || rc=$?
  if [[ $rc -eq 0 ]]; then
    read -r w h < <(awk '$1 == "grid" { print $2, $3; exit }' <<<"$ours")
    ours_text="ours $(value ours_ms "$ours") ms"
  elif [[ $rc -eq 3 ]]; then
    w="${layout_size%x*}"
    h="${layout_size#*x}"
    ours_text="ours not available yet"
  else
    echo "compare.sh: peer_timing layout failed (exit $rc); skipping the layout comparison." >&2
    return
  fi
  local theirs
  theirs="$(node "$here/peers.mjs" "$cache" rot "$w" "$h" "$seed" "$runs")"
  local uni dig
  uni="$(value uniform_ms "$theirs")"
  dig="$(value digger_ms "$theirs")"
  echo "layout ${w}x${h} grid: ${ours_text}, rot-js Uniform ${uni} ms, Digger ${dig} ms"
  if [[ $rc -eq 0 ]]; then
    local o
    o="$(value ours_ms "$ours")"
    awk -v o="$o" -v u="$uni" -v d="$dig" 'BEGIN { printf "layout ratios: Uniform/ours %.1f, Digger/ours %.1f\n", u / o, d / o }'
  fi
}

# Sets the variable named $1 to the wall clock in nanoseconds, without a
# process of its own where bash keeps the clock (EPOCHREALTIME, bash 5):
# `$(date +%s%N)` would count a subshell and the start of `date`, about a
# millisecond, in every span it measures.
stamp() {
  if [[ -n "${EPOCHREALTIME:-}" ]]; then
    local us="${EPOCHREALTIME//[!0-9]/}"  # the decimal separator follows the locale
    printf -v "$1" '%d' "$((10#$us * 1000))"
  else
    printf -v "$1" '%s' "$(date +%s%N)"
  fi
}

# The median of the numbers given.
median() {
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Levels through `dungeon stats` at the default settings, one job, against
# rot-js Uniform maps of the same area (the square nearest the mean level).
# Each of our figures is the median of RUNS runs, like the other figures.
compare_stats() {
  local dungeon="$build/apps/dungeon" table t0 t1
  if [[ ! -x "$dungeon" ]]; then
    echo "compare.sh: $dungeon is missing; skipping the stats comparison." >&2
    return
  fi
  local jobs=()
  if "$dungeon" stats --help 2>/dev/null | grep -q -- '--jobs'; then jobs=(--jobs 1); fi
  local out i wholes=() starts=()
  out="$(mktemp)"
  for ((i = 0; i < runs; ++i)); do
    stamp t0
    "$dungeon" stats --seeds "0..$((levels - 1))" "${jobs[@]}" >"$out"
    stamp t1
    wholes+=($((t1 - t0)))
  done
  table="$(cat "$out")"
  rm -f "$out"
  # The rot-js loop is timed after its warm-up, without node's start; our
  # run's process start (a one-level run) is shown apart so that the
  # per-level figures can be compared like for like.
  for ((i = 0; i < runs; ++i)); do
    stamp t0
    "$dungeon" stats --seeds 0..0 "${jobs[@]}" >/dev/null
    stamp t1
    starts+=($((t1 - t0)))
  done
  local ns start
  ns="$(median "${wholes[@]}")"
  start="$(median "${starts[@]}")"
  local made cells side
  made="$(awk '$1 == "levels" { print $2; exit }' <<<"$table")"
  cells="$(awk '$1 == "grid" && $2 == "cells" { print $4; exit }' <<<"$table" | tr -d ,)"
  side="$(awk -v c="$cells" 'BEGIN { printf "%d", sqrt(c) + 0.5 }')"
  local theirs
  theirs="$(node "$here/peers.mjs" "$cache" rotloop "$side" "$side" "$seed" "$levels" "$runs")"
  awk -v ns="$ns" -v start="$start" -v n="$made" -v c="$cells" -v s="$side" \
      -v u="$(value uniform_us "$theirs")" 'BEGIN {
    ours = ns / 1000 / n
    printf "dungeon stats, %d levels of %.0f cells on average: ours %.1f us per level, ", n, c, ours
    printf "rot-js Uniform %dx%d %.1f us per map; ratio Uniform/ours %.1f\n", s, s, u, u / ours
    # A one-level run holds its level too; what it takes beyond the start is
    # within the noise of the start itself.
    steady = (ns - start) / 1000 / n
    if (steady > 0)
      printf "  without the process start (%.2f ms): ours %.1f us per level; ratio Uniform/ours %.1f\n",
             start / 1e6, steady, u / steady
  }'
}

ensure_packages
ensure_program
compare_delaunay
compare_layout
compare_stats
