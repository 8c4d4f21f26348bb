#!/usr/bin/env bash
# Makes the HEIC fuzz target's seeds (fuzz/corpus/HeicPicture/) with heif-enc, from small PNGs of a
# gradient: 8 and 10 bits, alpha, grey, 4:2:2 and 12 bits. heif-enc codes a picture whose sides are
# not whole blocks of 64 as a grid of one padded tile: all but the first are grids. Two more are
# boxes alone, as a reader's work rather than its bytes would cost.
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

# Boxes that cost a reader work rather than bytes, made here without coded pictures: a grid of
# 32 × 32 tiles (one 64 × 64 picture's item, taken 1,024 times) that 16 one-tile grids take, and 400
# items of 65,535 extents of no bytes each.
python3 -I -S - "$seeds" <<'PY'
import struct, sys
seeds = sys.argv[1]
def box(kind, content): return struct.pack(">I", 8 + len(content)) + kind + content
def full(kind, version, content): return box(kind, bytes([version, 0, 0, 0]) + content)
def u16(value): return struct.pack(">H", value)
def u32(value): return struct.pack(">I", value)
ftyp = box(b"ftyp", b"heic" + u32(0) + b"mif1heic")
hdlr = full(b"hdlr", 0, u32(0) + b"pict" + bytes(13))
def grid(rows, columns, side): return bytes([0, 0, rows - 1, columns - 1]) + u16(side) + u16(side)

side, grids = 2048, 16
items = [(b"hvc1", [], b"")] + [(b"grid", [1] * 1024, grid(32, 32, side))]
items += [(b"grid", [2], grid(1, 1, side)) for _ in range(grids)]
infos = b"".join(full(b"infe", 2, u16(i + 1) + u16(0) + kind + b"\0") for i, (kind, _, _) in enumerate(items))
refs = b"".join(box(b"dimg", u16(i + 1) + u16(len(inputs)) + b"".join(map(u16, inputs)))
                for i, (_, inputs, _) in enumerate(items) if inputs)
properties = box(b"ipco", full(b"ispe", 0, u32(64) + u32(64)) + full(b"ispe", 0, u32(side) + u32(side)))
associations = b"".join(u16(i + 1) + bytes([1, 0x81 if i == 0 else 0x82]) for i in range(len(items)))
locations, stored = b"", b""
for i, (kind, _, data) in enumerate(items):
    locations += u16(i + 1) + u16(1 if data else 0) + u16(0) + u32(0) + u16(1) + u32(len(stored)) + u32(len(data))
    stored += data
meta = full(b"meta", 0, hdlr + full(b"pitm", 0, u16(len(items))) + full(b"iloc", 1, u16(0x4440) + u16(len(items)) + locations)
            + full(b"iinf", 0, u16(len(items)) + infos) + full(b"iref", 0, refs)
            + box(b"iprp", properties + full(b"ipma", 0, u32(len(items)) + associations)) + box(b"idat", stored))
open(seeds + "/reused-grid.heic", "wb").write(ftyp + meta)

count, extents = 400, 65535
locations = u16(0) + u32(count) + b"".join(u32(i + 1) + u16(0) + u16(0) + u16(extents) for i in range(count))
meta = full(b"meta", 0, hdlr + full(b"pitm", 0, u16(1)) + full(b"iloc", 2, locations))
open(seeds + "/extents-of-no-bytes.heic", "wb").write(ftyp + meta)
PY
ls -l "$seeds"
