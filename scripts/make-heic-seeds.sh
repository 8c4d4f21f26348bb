#!/usr/bin/env bash
# Makes the HEIC fuzz target's seeds (fuzz/corpus/HeicPicture/) with heif-enc, from small PNGs of a
# gradient: 8 and 10 bits, alpha, grey, 4:2:2 and 12 bits. heif-enc codes a picture whose sides are
# not whole blocks of 64 as a grid of one padded tile: all but the first are grids.
#
#   scripts/make-heic-seeds.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seeds=$root/fuzz/corpus/HeicPicture
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$seeds"

# <file> <width> <height> <PNG colour type: 0 grey, 2 RGB, 6 RGBA> <bits a sample>
png() {
  python3 -I -S - "$@" <<'PY'
import struct, sys, zlib
path, width, height, kind, bits = sys.argv[1], *map(int, sys.argv[2:])
channels = {0: 1, 2: 3, 6: 4}[kind]
top = (1 << bits) - 1
rows = b""
for y in range(height):
    rows += b"\0" + b"".join(
        (v.to_bytes(bits // 8, "big") for x in range(width) for v in
         ([x * top // max(1, width - 1), y * top // max(1, height - 1), top // 3, top * 3 // 4][:channels])))
def chunk(kind_, data):
    return struct.pack(">I", len(data)) + kind_ + data + struct.pack(">I", zlib.crc32(kind_ + data))
with open(path, "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bits, kind, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PY
}

# <seed name> <png arguments…> -- <heif-enc options…>
seed() {
  local name=$1
  shift
  local args=()
  while [[ $1 != -- ]]; do
    args+=("$1")
    shift
  done
  shift
  png "$work/$name.png" "${args[@]}"
  heif-enc -q 30 -p preset=ultrafast "$@" -o "$seeds/$name.heic" "$work/$name.png" > /dev/null
}

seed 8-bit 64 64 2 8 --
seed 8-bit-grid 37 21 2 8 --
seed 10-bit 32 24 2 16 --
seed 12-bit 16 16 2 16 -- -b 12
seed alpha-grid 19 13 6 8 --
seed grey 24 16 0 8 --
seed 10-bit-422 32 16 2 16 -- -p chroma=422
ls -l "$seeds"
