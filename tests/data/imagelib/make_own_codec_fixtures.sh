#!/bin/bash
# Regenerates the BMP, GIF, TGA, PCX, ICO and WBMP fixtures of this folder with
# Pillow and ImageMagick. The tests never run it; they read the files it wrote
# and know their pixels from the same formulas:
#   true colour (x, y from the top) of a w x h picture:
#       red x * 255 // (w - 1), green y * 255 // (h - 1), blue (x * 7 + y * 13) & 255
#   two-colour pictures: white where (x + 2 * y) % 3 == 0
#   palette pictures: index (x + 2 * y + frame) % n, entry i of frame f:
#       (i * 50 + f * 20, 255 - i * 40, (i * 90 + f * 60) & 255)
set -euo pipefail
cd "$(dirname "$0")"
IM=/usr/bin/convert

/usr/bin/python3 - <<'PY'
from PIL import Image

def gradient(w, h):
    im = Image.new("RGB", (w, h))
    im.putdata([(x * 255 // (w - 1), y * 255 // (h - 1), (x * 7 + y * 13) & 255)
                for y in range(h) for x in range(w)])
    return im

def alpha(w, h):
    return Image.frombytes("L", (w, h), bytes((x * 40 + y * 9) & 255 for y in range(h) for x in range(w)))

def indexed(w, h, n, frame=0):
    im = Image.new("P", (w, h))
    pal = []
    for i in range(256):
        pal += [(i * 50 + frame * 20) & 255, (255 - i * 40) & 255, (i * 90 + frame * 60) & 255]
    im.putpalette(pal)
    im.putdata([(x + 2 * y + frame) % n for y in range(h) for x in range(w)])
    return im

# GIF: three frames with their own colour tables, every pixel changing.
frames = [indexed(6, 4, 4, f) for f in range(3)]
frames[0].save("gif_anim_local.gif", save_all=True, append_images=frames[1:], loop=2,
               duration=[100, 200, 300], disposal=1, comment=b"tulvane", optimize=False)

# TGA: both origins, raw and run-length; RGBA; palette; grey.
rgb = gradient(7, 5)
rgb.save("tga_rgb_bottom_raw.tga", orientation=-1)
rgb.save("tga_rgb_top_raw.tga", orientation=1)
rgb.save("tga_rgb_bottom_rle.tga", orientation=-1, compression="tga_rle")
rgb.save("tga_rgb_top_rle.tga", orientation=1, compression="tga_rle")
rgba = gradient(7, 5)
rgba.putalpha(alpha(7, 5))
rgba.save("tga_rgba_top_rle.tga", orientation=1, compression="tga_rle")
indexed(9, 3, 7).save("tga_pal8_rle.tga", compression="tga_rle")
gradient(7, 5).convert("L").save("tga_grey.tga")

# PCX: 1, 8 (palette and grey) and 24 bits.
mono = Image.new("1", (11, 3))
mono.putdata([255 if (x + 2 * y) % 3 == 0 else 0 for y in range(3) for x in range(11)])
mono.save("pcx_1.pcx")
indexed(9, 5, 13).save("pcx_8.pcx")
gradient(7, 5).save("pcx_24.pcx")

# ICO: 16 x 16 and 32 x 32 with alpha, as bitmaps, and the same as PNG entries.
ico = gradient(32, 32)
ico.putalpha(alpha(32, 32))
ico.save("ico_rgba_bmp.ico", sizes=[(16, 16), (32, 32)], bitmap_format="bmp")
ico.save("ico_rgba_png.ico", sizes=[(16, 16), (32, 32)])
indexed(8, 12, 4).convert("RGB").save("interlace_src.png")
mono.crop((0, 0, 10, 3)).save("wbmp_src.png")
for n in (2, 16, 40):
    indexed(16, 16, n).convert("RGB").save("ico%d_src.png" % n)
bmp = gradient(7, 5)
bmp.save("bmp_rgb_src.png")
bmp.putalpha(alpha(7, 5))
bmp.save("bmp_rgba_src.png")
indexed(9, 5, 13).save("bmp_pal_src.png")

# PCX of four 1-bit planes (16 colours), which the tools do not write: by hand.
def pcx_rle(line):
    out, i = bytearray(), 0
    while i < len(line):
        n = 1
        while i + n < len(line) and line[i + n] == line[i] and n < 63:
            n += 1
        if n > 1 or line[i] >= 0xC0:
            out.append(0xC0 | n)
        out.append(line[i])
        i += n
    return out
w, h, bpl = 13, 4, 2
pal = []
for i in range(16):
    pal += [(i * 50) & 255, (255 - i * 40) & 255, (i * 90) & 255]
head = bytes([10, 5, 1, 1]) + (0).to_bytes(4, "little") + (w - 1).to_bytes(2, "little") \
    + (h - 1).to_bytes(2, "little") + (96).to_bytes(2, "little") * 2 + bytes(pal) + bytes([0, 4]) \
    + bpl.to_bytes(2, "little") + (1).to_bytes(2, "little") + bytes(58)
data = bytearray()
for y in range(h):
    for p in range(4):
        line = bytearray(bpl)
        for x in range(w):
            if ((x + 2 * y) % 16) >> p & 1:
                line[x // 8] |= 0x80 >> (x % 8)
        data += pcx_rle(line)
open("pcx_4planes.pcx", "wb").write(head + data)
PY

# GIF interlaced, from a 4-colour palette picture.
$IM interlace_src.png -interlace GIF gif_interlaced.gif
# BMP with the long (124-byte) header: 32 bits with an alpha mask, 24 bits,
# 16-bit bit fields with and without alpha, a palette; and a 32-bit file
# with the basic header whose fourth bytes hold alpha.
$IM bmp_rgba_src.png BMP:bmp_v5_argb32.bmp
$IM bmp_rgb_src.png BMP:bmp_v5_rgb24.bmp
$IM bmp_rgb_src.png -define bmp:subtype=RGB565 BMP:bmp_v5_rgb565.bmp
$IM bmp_rgba_src.png -define bmp:subtype=ARGB4444 BMP:bmp_v5_argb4444.bmp
$IM bmp_rgba_src.png -define bmp:subtype=ARGB1555 BMP:bmp_v5_argb1555.bmp
$IM bmp_pal_src.png -type Palette BMP:bmp_v5_pal8.bmp
$IM bmp_rgba_src.png -define bmp3:alpha=true BMP3:bmp_v3_rgba32.bmp
# Palette icons of 1, 4 and 8 bits; a WBMP.
for n in 2 16 40; do $IM ico${n}_src.png -type Palette ICO:ico_pal$n.ico; done
$IM wbmp_src.png WBMP:wbmp_10x3.wbmp
rm -f bmp_rgb_src.png bmp_rgba_src.png bmp_pal_src.png
rm -f wbmp_src.png interlace_src.png ico2_src.png ico16_src.png ico40_src.png
