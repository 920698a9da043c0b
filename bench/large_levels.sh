#!/usr/bin/env bash
# Time and peak memory of the dungeon program on large levels, each written
# to a file, and how fast settings over the memory budget are refused.
# Usage: bench/large_levels.sh [path/to/dungeon]   (default: build/apps/dungeon)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dungeon="${1:-$root/build/apps/dungeon}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

measure() {
  python3 - "$dungeon" "$@" <<'PY'
import resource, subprocess, sys, time
start = time.monotonic()
run = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
seconds = time.monotonic() - start
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024 / 1024
said = [l for l in run.stderr.splitlines() if l.startswith("dungeon:")]
print(f"{seconds:7.2f} s  {peak:5.2f} GiB  exit {run.returncode}  {' '.join(sys.argv[2:])}")
for line in said:
    print(f"        {line}")
PY
}

measure generate --seed 1 --rooms 5000 --theme greybox_3d --format json --out "$out/dressed.json"
measure generate --seed 1 --rooms 5000 --format json --out "$out/plain.json"
measure generate --seed 1 --rooms 5000 --out "$out/plain.txt"
measure generate --seed 1 --rooms 1000 --format png --out "$out/level.png"
measure stats --seeds 1..20 --rooms 1000
measure generate --seed 1 --rooms 20000 --out "$out/refused.txt"
measure generate --seed 1 --rooms 10000 --format png --cell-pixels 1 --out "$out/refused.png"
