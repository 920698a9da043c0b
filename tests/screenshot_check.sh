#!/usr/bin/env bash
# Renders a scene in a window (on an Xvfb server of its own when there is no display), writes a
# screenshot of frame 10 and checks that it is a real picture: the size asked
# for, many colours, no colour covering nearly all of it.
# Usage: screenshot_check.sh PATH_TO_GAME [OUTPUT_DIR]
# Environment: SCENE (default RenderTest), SCENE_ARGS (more game options),
# FRAMES (default 10), MAX_TOP (largest share of one colour, default 0.6).
set -euo pipefail

game="${1:?usage: screenshot_check.sh PATH_TO_GAME [OUTPUT_DIR]}"
out="${2:-}"
own_out=""
if [ -z "$out" ]; then
  out="$(mktemp -d)"
  own_out=1
fi
cleanup() {
  if [ -n "$own_out" ]; then rm -rf "$out"; fi
}
trap cleanup EXIT
mkdir -p "$out"
scene="${SCENE:-RenderTest}"
frames="${FRAMES:-10}"
max_top="${MAX_TOP:-0.6}"
png="$out/${scene}.png"
rm -f "$png"
width=640
height=360

# In sanitizer builds: the system GL driver and D-Bus keep start-up
# allocations to the end; leaks of our own code are the unit tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

read -r -a scene_args <<<"${SCENE_ARGS:-}"
cmd=("$game" --scene "$scene" --screenshot "$png" --frames "$frames" --no-vsync
     --width "$width" --height "$height" --data-dir "$out/data" "${scene_args[@]}")
# Without a display the check runs on an X server of its own.
"$(dirname "${BASH_SOURCE[0]}")/own_display.sh" "${cmd[@]}"

python3 - "$png" "$width" "$height" "$max_top" <<'PY'
import struct, sys, zlib

path, want_w, want_h, max_top = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
data = open(path, "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit(f"{path}: not a PNG file")
pos, chunks = 8, {}
idat = b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    pos += 12 + length
    if kind == b"IDAT":
        idat += body
    else:
        chunks[kind] = body
w, h, depth, ctype = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
if (w, h) != (want_w, want_h):
    sys.exit(f"{path}: {w}x{h}, expected {want_w}x{want_h}")
if depth != 8 or ctype not in (2, 6):
    sys.exit(f"{path}: unexpected pixel format (depth {depth}, colour type {ctype})")
bpp = 3 if ctype == 2 else 4
raw = zlib.decompress(idat)
stride = w * bpp
rows, prev = [], bytearray(stride)
for y in range(h):
    f = raw[y * (stride + 1)]
    line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b = prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        if f == 1:
            line[i] = (line[i] + a) & 255
        elif f == 2:
            line[i] = (line[i] + b) & 255
        elif f == 3:
            line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(bytes(line))
    prev = line
counts = {}
for line in rows:
    for x in range(0, stride, bpp):
        px = line[x:x + 3]
        counts[px] = counts.get(px, 0) + 1
top = max(counts.values()) / (w * h)
print(f"{path}: {w}x{h}, {len(counts)} colours, most common covers {top:.1%}")
if len(counts) < 64 or top > max_top:
    sys.exit(f"{path}: looks blank or uniform")
PY
