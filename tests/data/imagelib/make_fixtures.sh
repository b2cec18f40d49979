#!/bin/bash
# Regenerates the codec fixtures of this folder with Pillow and ImageMagick.
# The tests never run it; they read the files it wrote.
set -euo pipefail
cd "$(dirname "$0")"
IM=/usr/bin/convert

/usr/bin/python3 - <<'PY'
from PIL import Image

def gradient(w, h, mode="RGB"):
    im = Image.new("RGB", (w, h))
    im.putdata([(x * 255 // (w - 1), y * 255 // (h - 1), (x * 7 + y * 13) & 255)
                for y in range(h) for x in range(w)])
    return im.convert(mode)

# JPEG
gradient(16, 8).save("jpeg_progressive.jpg", quality=95, progressive=True)
gradient(16, 8).save("jpeg_baseline.jpg", quality=95)
gradient(16, 8, "L").save("jpeg_grey.jpg", quality=95)

# PNG
rgba = gradient(7, 5)
rgba.putalpha(Image.new("L", (7, 5), 0))
rgba.putalpha(Image.frombytes("L", (7, 5), bytes((i * 7) & 255 for i in range(35))))
rgba.save("png_rgba.png")
la = Image.new("LA", (4, 2))
la.putdata([(200, 255), (200, 0), (100, 128), (0, 255), (50, 0), (255, 255), (10, 64), (90, 255)])
la.save("png_la8.png")
pal = Image.new("P", (4, 2))
pal.putpalette([255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30])
pal.putdata([0, 1, 2, 3, 3, 2, 1, 0])
pal.save("png_pal_trns1.png", transparency=0)
pal.save("png_pal_trns_multi.png", transparency=bytes([0, 128, 255]))
pal.save("png_phys3780.png", dpi=(96.012, 96.012))
PY

# Interlaced twin of the RGBA PNG, and a 16-bit RGB PNG.
$IM png_rgba.png -strip -interlace PNG -define png:color-type=6 png_rgba_interlaced.png
$IM -size 6x3 gradient:red-blue -strip -depth 16 -define png:color-type=2 png_rgb16.png
# A CMYK JPEG with an Adobe marker: pure red.
$IM -size 8x8 xc:red -colorspace CMYK -quality 100 jpeg_cmyk_red.jpg
# Pillow writes grey at 8 bits: a 2-bit grey file (pixels 0 1 2 3 1) by hand.
/usr/bin/python3 - <<'PY'
import struct, zlib
def chunk(t, d):
    return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
raw = bytes([0, 0b00011011, 0b01000000])
open("png_grey2.png", "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 5, 1, 2, 0, 0, 0, 0))
                                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
PY

# JPEG-2000 (lossless), PNM and Sun raster from the same gradient.
/usr/bin/python3 - <<'PY'
from PIL import Image
im = Image.new("RGB", (8, 6))
im.putdata([(x * 32, y * 40, (x * 7 + y * 13) & 255) for y in range(6) for x in range(8)])
im.save("j2k_rgb.jp2", irreversible=False)
im.convert("L").save("j2k_grey.j2k", irreversible=False)
im.save("j2k_rgb_tiles.j2k", irreversible=False, tile_size=(2, 2))
rgba = im.copy()
rgba.putalpha(Image.new("L", (8, 6), 77))
rgba.save("j2k_rgba.jp2", irreversible=False)
# The grey and a second component of 200 whose header is then made to claim
# 12 bits: it decodes 1920 higher, as 2120 of 4095.
la = im.convert("L")
la.putalpha(Image.new("L", (8, 6), 200))
la.save("j2k_grey_12bit_second.j2k", irreversible=False)
data = bytearray(open("j2k_grey_12bit_second.j2k", "rb").read())
siz = data.find(b"\xff\x51")
data[siz + 43] = 11  # the second component's bits less one
open("j2k_grey_12bit_second.j2k", "wb").write(data)
im.save("pnm_rgb.ppm")
im.save("gradient.png")
PY
$IM gradient.png SUN:ras_rgb.ras
$IM gradient.png -colors 16 -type Palette SUN:ras_palette.ras
$IM gradient.png -colorspace Gray -depth 16 PGM:pnm_grey16.pgm
rm gradient.png
