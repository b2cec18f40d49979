#!/bin/bash
# Writes the hand-made damaged files of this folder: small files whose headers
# claim pictures of hundreds of megabytes that their few bytes cannot fill.
# The tests never run it; they read the files it wrote. The files named
# *_found.* are inputs a fuzz run found and are kept as they were found.
set -euo pipefail
cd "$(dirname "$0")"

/usr/bin/python3 - <<'PY'
import io, struct, zlib
from PIL import Image

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

def png(w, h, colour, interlace, raw):
    ihdr = struct.pack(">IIBBBBB", w, h, 8, colour, 0, 0, interlace)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")

open("png_rgba_interlaced_huge.png", "wb").write(png(24000, 20000, 6, 1, bytes(200000)))
open("png_rgb_huge.png", "wb").write(png(20000, 20000, 2, 0, bytes(600003)))

def jpeg(progressive, w, h):
    out = io.BytesIO()
    Image.new("RGB", (16, 16), (90, 120, 200)).save(out, "JPEG", progressive=progressive, quality=50)
    data = bytearray(out.getvalue())
    sof = data.find(b"\xff\xc2" if progressive else b"\xff\xc0")
    data[sof + 5:sof + 9] = struct.pack(">HH", h, w)
    return bytes(data)

open("jpeg_baseline_huge.jpg", "wb").write(jpeg(False, 20000, 20000))
open("jpeg_progressive_huge.jpg", "wb").write(jpeg(True, 30000, 30000))

def bmp(w, h, bpp, compression, data):
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, compression, 0, 2835, 2835, 0, 0)
    palette = bytes(4 << bpp) if bpp <= 8 else b""
    offset = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + info + palette + data

open("bmp_24_huge.bmp", "wb").write(bmp(20000, 20000, 24, 0, b"\x10" * 900))
open("bmp_16_topdown_huge.bmp", "wb").write(bmp(25000, -25000, 16, 0, b"\x55" * 700))
open("bmp_rle8_huge.bmp", "wb").write(bmp(30000, 30000, 8, 1, b"\x00\x00" * 200 + b"\x00\x01"))
# Metadata chunks claiming gigabytes in a file of a hundred bytes: the picture
# is cut short, but no claimed length may be allocated on trust.
ok_ihdr = chunk(b"IHDR", struct.pack(">IIBBBBB", 4, 2, 8, 2, 0, 0, 0))
row = b"\x00" + b"".join(bytes([40 * x, 90, 200]) for x in range(4))
ok_idat = chunk(b"IDAT", zlib.compress(row * 2, 9))
signature = b"\x89PNG\r\n\x1a\n"

def claimed(kind, data, length):
    return struct.pack(">I", length) + kind + data

open("png_splt_claims_2gb.png", "wb").write(signature + ok_ihdr + claimed(b"sPLT", b"pal\x00\x08", 0x7FFFFFF0))
open("png_ztxt_claims_1gb.png", "wb").write(signature + ok_ihdr + claimed(b"zTXt", b"k\x00\x00x", 0x40000000))
open("png_itxt_claims_1gb.png", "wb").write(signature + ok_ihdr + claimed(b"iTXt", b"k\x00\x01\x00", 0x40000000))
# Whole chunks whose contents inflate to 100 MB, and a chunk with a wrong
# checksum: skipped, and the pixels after them are read.
bomb = zlib.compress(b"a" * (100 << 20), 9)
open("png_ztxt_inflates_100mb.png", "wb").write(signature + ok_ihdr + chunk(b"zTXt", b"k\x00\x00" + bomb) + ok_idat + chunk(b"IEND", b""))
bad_crc = chunk(b"tEXt", b"k\x00value")[:-4] + b"\x00\x00\x00\x00"
open("png_text_bad_checksum.png", "wb").write(signature + ok_ihdr + bad_crc + ok_idat + chunk(b"IEND", b""))
# JPEG-2000 pictures of 8 x 6 whose size marker claims a picture in one
# vast tile, or tens of thousands of tiles, in the same few bytes.
def j2k_claims(data, w, h, tile_w, tile_h):
    data = bytearray(data)
    siz = data.find(b"\xff\x4f\xff\x51")
    data[siz + 8:siz + 16] = struct.pack(">II", w, h)
    data[siz + 24:siz + 32] = struct.pack(">II", tile_w, tile_h)
    ihdr = data.find(b"ihdr")
    if ihdr >= 0:
        data[ihdr + 4:ihdr + 12] = struct.pack(">II", h, w)
    return bytes(data)

grey = open("../j2k_grey.j2k", "rb").read()
rgb = open("../j2k_rgb.jp2", "rb").read()
open("j2k_one_tile_40000.j2k", "wb").write(j2k_claims(grey, 40000, 40000, 40000, 40000))
open("j2k_65535_tiles.j2k", "wb").write(j2k_claims(grey, 8, 6 * 65535, 8, 6))
open("jp2_rgb_one_tile_20000.jp2", "wb").write(j2k_claims(rgb, 20000, 20000, 20000, 20000))
# GIF frames placed far off a small screen, their claims backed by LZW data
# that spells the most pixels its bytes can: every code but the first names
# the string the code before it added, so each is one pixel longer, until
# the table is full and its longest string repeats. Only the screen is seen.
def lzw_flood(data_bytes):
    slot, width, bits, nbits = 6, 3, 0, 0
    def put(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += width
    put(4)
    put(0)
    while nbits < 8 * data_bytes:
        put(min(slot, 4095))
        if slot < 4096:
            slot += 1
            if slot == 1 << width and width < 12:
                width += 1
    put(5)
    data = bits.to_bytes((nbits + 7) // 8, "little")
    return b"\x02" + b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255)) + b"\x00"

def gif_frame(left, top, w, h, data, local=False, disposal=1):
    gce = b"\x21\xf9\x04" + bytes([disposal << 2]) + b"\x05\x00\x00\x00"
    table = bytes(range(12)) if local else b""
    return gce + b"\x2c" + struct.pack("<HHHHB", left, top, w, h, 0x81 if local else 0) + table + data

def gif(screen, global_table, frames):
    flags = 0x87 if global_table else 0
    return (b"GIF89a" + struct.pack("<HHBBB", screen[0], screen[1], flags, 0, 0) +
            (bytes(i % 256 for i in range(768)) if global_table else b"") + b"".join(frames) + b"\x3b")

small = lzw_flood(2)
open("gif_frame_off_screen.gif", "wb").write(gif((30, 60), True, [gif_frame(29336, 39385, 45875, 642, lzw_flood(24000))] +
                                                  [gif_frame(3 * i, 2 * i, 4, 3, small, local=True) for i in range(8)]))
open("gif_frames_off_small_screen.gif", "wb").write(gif((11, 6), False, [
    gif_frame(20000, 0, 3483, 7378, lzw_flood(12500), local=True),
    gif_frame(0, 30000, 5896, 18524, lzw_flood(400), local=True)]))
# A 63 KB file whose bytes are a comment and bytes after the trailer, not
# image data: a 12000 x 12000 screen without a colour table and one 1 x 1
# frame. A 12000 x 12000 frame with no pixel data before such bytes. A
# 4096 x 4096 frame its data fills, then 2,215 frames of 1 x 1 that each
# leave the picture in place.
def comment(size):
    return b"\x21\xfe" + b"".join(bytes([len(c)]) + c for c in (b"c" * 255 for _ in range(size // 256))) + b"\x00"

open("gif_huge_screen_one_pixel.gif", "wb").write(
    gif((12000, 12000), False, [gif_frame(0, 0, 1, 1, small), comment(32000)]) + bytes(31000))
open("gif_huge_frame_no_data.gif", "wb").write(
    gif((12000, 12000), True, [gif_frame(0, 0, 12000, 12000, b"\x02\x00"), comment(32000)]) + bytes(31000))
open("gif_large_frame_then_2215_pixels.gif", "wb").write(
    gif((4096, 4096), True, [gif_frame(0, 0, 4096, 4096, lzw_flood(9500))] +
        [gif_frame(i % 4096, i // 4096, 1, 1, small) for i in range(2215)]))
# Grey TIFFs of 512 rows in deflated tiles of 128 columns whose length
# reaches far below the picture: each tile's data holds the picture's rows
# (tile column i is grey i % 251, its last row 255 - i % 251), which are all a
# reader needs. A 16 x 16 picture in tiles of 65520 x 1024 whose few bytes
# cannot fill the tile's columns. A YCbCr picture of 16 rows (samples of one
# pixel each) in uncompressed tiles of 65520 rows whose data holds those 16:
# whole tiles are what a reader of YCbCr decodes, and their data is not there.
def tiled_tiff(width, height, tile_w, tile_h, rows_in_data, ycbcr=False):
    across, down = -(-width // tile_w), -(-height // tile_h)
    samples = 3 if ycbcr else 1
    tiles = []
    for _ in range(down):
        for i in range(across):
            v = i % 251
            row = tile_w * samples
            data = bytes([v]) * (row * (rows_in_data - 1)) + bytes([255 - v]) * row
            tiles.append(data if ycbcr else zlib.compress(data, 9))
    count = len(tiles)
    entries = [(256, 4, 1, width), (257, 4, 1, height), (258, 3, 1, 8), (259, 3, 1, 1 if ycbcr else 8),
               (262, 3, 1, 6 if ycbcr else 1), (277, 3, 1, samples), (322, 4, 1, tile_w), (323, 4, 1, tile_h),
               (324, 4, count, None), (325, 4, count, None)]
    if ycbcr:
        entries.append((530, 3, 2, 1 | 1 << 16))  # subsampling 1 x 1: two shorts in the value
    ifd_size = 2 + 12 * len(entries) + 4
    offsets_at = 8 + ifd_size
    counts_at = offsets_at + 4 * count
    data_at = offsets_at if count == 1 else counts_at + 4 * count
    offsets, at = [], data_at
    for t in tiles:
        offsets.append(at)
        at += len(t)
    ifd = struct.pack("<H", len(entries))
    for tag, kind, n, value in entries:
        if tag == 324:
            value = offsets[0] if count == 1 else offsets_at
        elif tag == 325:
            value = len(tiles[0]) if count == 1 else counts_at
        ifd += struct.pack("<HHI", tag, kind, n) + (struct.pack("<HH", value & 0xFFFF, value >> 16) if kind == 3 else struct.pack("<I", value))
    ifd += struct.pack("<I", 0)
    arrays = b"" if count == 1 else struct.pack("<%dI" % count, *offsets) + struct.pack("<%dI" % count, *map(len, tiles))
    return b"II*\x00" + struct.pack("<I", 8) + ifd + arrays + b"".join(tiles)

open("tiff_tiles_32768_rows.tif", "wb").write(tiled_tiff(17408, 512, 128, 32768, 512))
open("tiff_tiles_65520_rows.tif", "wb").write(tiled_tiff(17408, 512, 128, 65520, 512))
open("tiff_wide_tiles_65520_rows.tif", "wb").write(tiled_tiff(40000, 512, 128, 65520, 512))
open("tiff_tile_columns_unfilled.tif", "wb").write(tiled_tiff(16, 16, 65520, 1024, 1))
open("tiff_ycbcr_tile_65520_rows.tif", "wb").write(tiled_tiff(512, 16, 512, 65520, 16, ycbcr=True))
PY
