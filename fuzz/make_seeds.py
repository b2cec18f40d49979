#!/usr/bin/python3
# Writes the seeds of the fuzz targets whose inputs are not picture files,
# and the pictures made to reach what found ones do not (EXIF values, later
# frames): a few valid shapes of each input and its edge cases (huge counts,
# offsets past the end, cut short, wrong encodings). Run from anywhere; it
# rewrites fuzz/seeds/<target>/seed-*.
import os, struct, shutil, glob

ROOT = os.path.dirname(os.path.abspath(__file__))

def write(target, seeds):
    folder = os.path.join(ROOT, "seeds", target)
    os.makedirs(folder, exist_ok=True)
    for old in glob.glob(os.path.join(folder, "seed-*")):
        os.remove(old)
    for i, data in enumerate(seeds):
        with open(os.path.join(folder, "seed-%02d" % i), "wb") as f:
            f.write(data)

# --- metafiles
def placeable(left, top, right, bottom, upi, body, key=0x9AC6CDD7, fix_sum=True):
    words = struct.pack("<IHhhhhHI", key, 0, left, top, right, bottom, upi, 0)
    checksum = 0
    for (w,) in struct.iter_unpack("<H", words):
        checksum ^= w
    return words + struct.pack("<H", checksum if fix_sum else checksum ^ 1) + body

def wmf_body(size_words=None):
    records = struct.pack("<IH", 3, 0)  # the end record
    header_words = 9
    total = header_words + len(records) // 2
    return struct.pack("<HHHIHIH", 1, 9, 0x300, total if size_words is None else size_words, 0, 3, 0) + records

def emf(total=None, records_fit=True):
    header = bytearray(88)
    struct.pack_into("<II", header, 0, 1, 88)            # header record, its size
    struct.pack_into("<iiii", header, 8, 0, 0, 99, 49)     # bounds
    struct.pack_into("<iiii", header, 24, 0, 0, 2000, 1000)
    struct.pack_into("<II", header, 40, 0x464D4520, 0x10000)
    eof = struct.pack("<IIIII", 14, 20, 0, 16, 20)
    size = len(header) + len(eof)
    struct.pack_into("<IIH", header, 48, size if total is None else total, 2, 0)
    if not records_fit:
        eof = struct.pack("<IIIII", 14, 0xFFFFFFF0, 0, 16, 20)
    return bytes(header) + eof

write("wmf_fuzzer", [
    placeable(0, 0, 1440, 720, 1440, wmf_body()),
    placeable(0, 0, 32767, 32767, 1, wmf_body()),          # far beyond the clamp
    placeable(100, 100, 0, 0, 1440, wmf_body()),           # inverted box
    placeable(0, 0, 1440, 720, 0, wmf_body()),             # no units per inch
    placeable(0, 0, 1440, 720, 1440, wmf_body(0x7FFFFFFF)),  # size past the end
    placeable(0, 0, 1440, 720, 1440, wmf_body(), fix_sum=False),
    placeable(0, 0, 1440, 720, 1440, wmf_body())[:30],     # cut short
    emf(),
    emf(total=0xFFFFFFFF),
    emf(records_fit=False),
    emf()[:60],
])

# --- EXIF blocks: every value type in both byte orders with the values at the
# ends of its range, and counts and offsets at their limits, in a real JPEG.
FORMAT_BYTES = {1: 1, 2: 1, 3: 2, 4: 4, 5: 8, 6: 1, 7: 1, 8: 2, 9: 4, 10: 8, 11: 4, 12: 8}
# The tags the reader turns into numbers.
NUMERIC_TAGS = [0x0112, 0x011A, 0x011B, 0x0128, 0x0201, 0x0202, 0x829A, 0x829D, 0x8822, 0x8827, 0x9102,
                0x9201, 0x9202, 0x9203, 0x9204, 0x9205, 0x9206, 0x9207, 0x9208, 0x9209, 0x920A, 0xA002,
                0xA003, 0xA20E, 0xA20F, 0xA210]
INF, NAN = float("inf"), float("nan")
EXTREMES = {
    1: [0, 255], 6: [-128, 127], 3: [0, 65535], 8: [-32768, 32767],
    4: [0xFFFFFFFF, 0x80000000, 49], 9: [-2**31, 2**31 - 1, -10737419],
    5: [(0xFFFFFFFF, 1), (1, 0), (0x7FFFFFFF, 1), (1, 0x7FFFFFFF)],
    10: [(-2**31, 1), (-2**31, -1), (2**31 - 1, -1)],
    11: [INF, -INF, NAN, 3.4e38, 1e-45], 12: [1.68e243, -1e308, NAN, INF, 4.29e9],
    2: [b"ASCII\x00"], 7: [b"\xff" * 6],
}
EXIF_BASE_JPEG = open(os.path.join(ROOT, "seeds", "jpeg_fuzzer", "568e45a83a624bf92f2427a67b5c7f91a4644228"), "rb").read()

def packed(e, kind, v):
    """One value of the kind in the byte order `e` ('<' or '>'); floats too, though the EXIF reader takes
    those in the machine's byte order whatever the block's."""
    if kind in (5, 10):
        return struct.pack(e + ("II" if kind == 5 else "ii"), *v)
    if kind in (2, 7):
        return v
    return struct.pack(e + {1: "B", 6: "b", 3: "H", 8: "h", 4: "I", 9: "i", 11: "f", 12: "d"}[kind], v)

def exif_block(order, entries, first=8, link=0, count=None):
    """APP1 bytes: "Exif", the TIFF header and one directory at `first`, values past 4 bytes behind it.
    An entry's payload is bytes, or an int offset (negative: from the end of the block)."""
    e = "<" if order == b"II" else ">"
    n = len(entries)
    data_at = first + 2 + 12 * n + 4
    data, rows = b"", []
    for tag, kind, number, payload in entries:
        if isinstance(payload, int):
            rows.append((tag, kind, number, payload))
        elif len(payload) <= 4:
            rows.append((tag, kind, number, payload.ljust(4, b"\x00")))
        else:
            rows.append((tag, kind, number, data_at + len(data)))
            data += payload
    end = data_at + len(data)
    table = struct.pack(e + "H", n if count is None else count)
    for tag, kind, number, value in rows:
        table += struct.pack(e + "HHI", tag, kind, number)
        table += value if isinstance(value, bytes) else struct.pack(e + "I", (end + value) & 0xFFFFFFFF if value < 0 else value)
    head = order + struct.pack(e + "HI", 42, first) + b"\x00" * (first - 8)
    return b"Exif\x00\x00" + head + table + struct.pack(e + "I", link) + data

def with_exif(block, jpeg=EXIF_BASE_JPEG):
    return jpeg[:2] + b"\xff\xe1" + struct.pack(">H", len(block) + 2) + block + jpeg[2:]

def exif_jpegs():
    out = []
    for order in (b"II", b"MM"):
        e = "<" if order == b"II" else ">"
        text = [(0x010F, 2, 8, b"Maker\x00\x00\x00"), (0x0110, 2, 4, b"M1\x00\x00")]
        for kind in sorted(EXTREMES):
            for v in EXTREMES[kind]:
                value = packed(e, kind, v)
                number = len(value) // FORMAT_BYTES[kind]
                out.append(with_exif(exif_block(order, text + [(tag, kind, number, value) for tag in NUMERIC_TAGS])))
        rational = packed(e, 5, (300, 1))
        limits = [
            [(tag, 5, 0, b"") for tag in NUMERIC_TAGS],                                  # no components
            [(0x0112, 3, 2, packed(e, 3, 6) * 2), (0x8827, 1, 5, b"\x01" * 5)],          # 4 bytes inline, 5 behind
            [(0x011A, 5, 1, rational), (0x011B, 5, 1, -8)],                              # a value ending at the block's end
            [(0x011A, 5, 1, rational), (0x011B, 5, 1, -7)],                              # one byte past it
            [(0x829A, 12, 0xFFFFFFFF, 0)],                                               # a count whose bytes pass 32 bits
            [(0x829A, 5, 1, 0xFFFFFFFF)],                                                # an offset at the top
            [(0x0201, 4, 1, packed(e, 4, 8)), (0x0202, 4, 1, packed(e, 4, 0xFFFFFFFF))],  # a thumbnail past the block
            [(0x0201, 9, 1, packed(e, 9, -8)), (0x0202, 4, 1, packed(e, 4, 10))],       # a negative thumbnail offset
            [(0x0201, 12, 1, packed(e, 12, 8.0)), (0x0202, 12, 1, packed(e, 12, 4.0)), (0x9000, 7, 4, b"0230")],
            [(0x8769, 4, 1, -1), (0xA005, 4, 1, packed(e, 4, 8))],                       # links to the last byte and to itself
            [(0x8769, 4, 1, packed(e, 4, 0xFFFFFFFF))],
            [(0x9286, 7, 13, b"ASCII\x00\x00\x00Hi   "), (0x9286, 7, 5, b"ASCII"), (0x9286, 7, 6, b"      ")],
        ]
        out += [with_exif(exif_block(order, entries)) for entries in limits]
        out += [
            with_exif(exif_block(order, [(0x0112, 3, 1, packed(e, 3, 3))], first=16)),  # the last first offset allowed
            with_exif(exif_block(order, [(0x0112, 3, 1, packed(e, 3, 3))], first=17)),
            with_exif(exif_block(order, [(0x0112, 3, 1, packed(e, 3, 3))], link=8)),    # a directory linked to itself
            with_exif(exif_block(order, [(0x0112, 3, 1, packed(e, 3, 3))], link=0xFFFFFFFF)),
            with_exif(exif_block(order, [(0x0112, 3, 1, packed(e, 3, 3))], count=0xFFFF)),  # entries past the block
            with_exif(exif_block(order, [])[:12]),                                       # a block shorter than its header
        ]
    return out
EXIF_JPEGS = exif_jpegs()

def damaged(name):
    return open(os.path.join(ROOT, "..", "tests", "data", "imagelib", "damaged", name), "rb").read()

def first_frame_side(gif, side):
    """The file with its screen and first frame (after the global table and a
    control extension) made side x side: the data past it is skipped."""
    gif = bytearray(gif)
    gif[6:10] = struct.pack("<HH", side, side)
    descriptor = 13 + 768 + 8
    assert gif[descriptor] == 0x2C
    gif[descriptor + 5:descriptor + 9] = struct.pack("<HH", side, side)
    return bytes(gif)

def first_frames(gif, count):
    """The file cut after its first count frames, with the trailer after them."""
    at = 13 + (3 << ((gif[10] & 7) + 1) if gif[10] & 0x80 else 0)
    frames = 0
    while at < len(gif) and frames < count:
        if gif[at] == 0x21:
            at += 2
        elif gif[at] == 0x2C:
            packed = gif[at + 9]
            at += 10 + (3 << ((packed & 7) + 1) if packed & 0x80 else 0) + 1
            frames += 1
        else:
            break
        while gif[at]:
            at += gif[at] + 1
        at += 1
    return gif[:at] + b"\x3b"

# Damaged test files as seeds: whole, or in a form a unit of the instrumented
# build decodes well within its second on a slow machine. The 4096 x 4096
# frame's 16 million pixels alone take seconds there, and its 2,215 frames
# most of a second: its seed has 300 one-pixel frames after a 256 x 256 one.
AS_SEED = {"gif_large_frame_then_2215_pixels.gif": lambda gif: first_frames(first_frame_side(gif, 256), 301)}
# Pages whose valid pixels alone take most of a unit's second there: their
# narrower siblings stand for them.
NOT_SEEDS = {"tiff_wide_tiles_65520_rows.tif"}

# --- pictures through the detection chain: the picture seeds of every codec
detect = []
for target in ("bmp", "gif", "png", "jpeg", "tiff", "tga", "pcx", "ico", "pnm", "ras", "wbmp", "j2k", "pgx"):
    for path in sorted(glob.glob(os.path.join(ROOT, "seeds", target + "_fuzzer", "*")))[:3]:
        detect.append(open(path, "rb").read())
for path in sorted(glob.glob(os.path.join(ROOT, "..", "tests", "data", "imagelib", "damaged", "*.*"))):
    name = os.path.basename(path)
    if not path.endswith(".sh") and name not in NOT_SEEDS:
        detect.append(AS_SEED.get(name, lambda data: data)(damaged(name))[:65536])
detect += [b"", b"BM", b"\x89PNG\r\n\x1a\n", b"\xff\xd8\xff", b"GIF89a", b"II*\x00", placeable(0, 0, 1440, 720, 1440, wmf_body())]
detect += EXIF_JPEGS[::8]
write("detect_fuzzer", detect)

write("jpeg_fuzzer", EXIF_JPEGS)

# --- reduced JPEG: the box in two bytes, then the file
jpegs = [open(p, "rb").read() for p in sorted(glob.glob(os.path.join(ROOT, "seeds", "jpeg_fuzzer", "*")))[:4]]
reduced = []
for jpeg in jpegs:
    for box in (0, 1, 8, 200, 65535):
        reduced.append(struct.pack("<H", box) + jpeg)
reduced.append(struct.pack("<H", 100) + jpegs[0][: len(jpegs[0]) // 2] if jpegs else b"\x64\x00")
reduced += [struct.pack("<H", 8) + jpeg for jpeg in EXIF_JPEGS]
write("jpeg_reduced_fuzzer", reduced)

# --- material folder trees: count, then (attribute, name length, name) per entry
def entries(items):
    out = bytes([len(items)])
    for attribute, name in items:
        out += bytes([attribute, len(name)]) + name
    return out
folder, file, readonly, link = 0, 1, 2, 3
write("material_scan_fuzzer", [
    entries([(file, b"a.png"), (folder, b"group"), (file, b"b.pfw")]) * 8,
    entries([(folder, b"up"), (file, b"a.png")]),                 # every folder leads back
    entries([(folder, b"x"), (folder, b"y"), (file, b"a.png")]),  # and twice over
    entries([(link, b"l"), (readonly, b"r"), (file, b"extend.png")]) + b"[Info]\r\nname=Z\r\nbtnID=7\r\n",
    b"\xff" * 32,                                                # folders that cannot be listed
    entries([(file, b""), (file, b"."), (file, b".."), (folder, b"...")]),
    b"\x0b" + b"\x00\x0f" + b"f" * 15,                            # counts past the data
])

# --- web replies
write("web_reply_fuzzer", [
    b"HTTP/1.1 301 Moved\r\nLocation: http://other.test/a/b.txt\r\n\r\n",
    b"HTTP/1.1 302 Found\r\nlocation:   /root.txt  \r\nContent-Length: 12\r\n\r\n",
    b"HTTP/1.1 302 Found\r\nLocation: next.txt\r\n\r\n",
    b"HTTP/1.1 302 Found\r\nLocation: //cdn.test:99999/x\r\n\r\n",
    b"HTTP/1.1 302 Found\r\nLocation: https://secure.test:443\r\n\r\n",
    b"HTTP/1.1 302 Found\r\nLocation:\r\n\r\n",
    b"HTTP/1.1 302 Found\r\nLocation: http://\r\n",
    b"99999999999999999999999",
    b"-1",
    b"http://a.test:0/",
    b"http://a.test:65536/x?q",
    b"Location: " + b"/" * 4000,
])

# --- layer drag blocks: mark, process, serial
def drag(mark=0x4C474454, process=4242, serial=7):
    return struct.pack("<IIQ", mark, process, serial)
write("layer_drag_fuzzer", [drag(), drag(process=1), drag(mark=0), drag()[:15], drag() + b"\x00",
                            "標題".encode("utf-8") * 200, b""])

# --- companion listings: the Windows folder, then file names, zero-separated
write("companion_fuzzer", [
    b"C:\\Windows\x00a.bmp\x00b.c.bmp\x00noext\x00.bmp",
    b"\x00only.bmp",
    b"C:\\Windows" + b"\x00p.bmp" * 5000,
    "D:\\視窗\x00照片.bmp".encode("utf-8"),
])

# --- version files
write("version_line_fuzzer", [
    b"2.1.0\r\nsecond",
    b"\xef\xbb\xbf12\n",
    b"\xff\xfe" + "34\r\n".encode("utf-16-le"),
    b"\xff\xfe7",
    b"99999999999999999999",
    b"-2147483649",
    b"\xc3\x28\xa0\xa1",
    b"",
])

# --- size claims of the batch conversion: picture seeds and bare headers
headers = []
for target in ("bmp", "jpeg", "png"):
    for path in sorted(glob.glob(os.path.join(ROOT, "seeds", target + "_fuzzer", "*")))[:4]:
        headers.append(open(path, "rb").read())
def bmp_head(width, height, bits=24):
    return b"BM" + struct.pack("<IHHI", 54, 0, 0, 54) + struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, 0, 0, 0, 0, 0)
headers += [
    bmp_head(3, -2) + b"\x00" * 24,                        # top-down
    bmp_head(-3, 2) + b"\x00" * 24,                        # negative width
    bmp_head(0x7FFFFFFF, 0x7FFFFFFF),                      # a claim past any budget
    b"BM" + struct.pack("<IHHI", 26, 0, 0, 26) + struct.pack("<IHHHH", 12, 4, 2, 1, 24) + b"\x00" * 24,  # core header
    b"\xff\xd8" + b"\xff" * 40 + b"\xff\xc0\x00\x11\x08\x00\x02\x00\x03",  # fill bytes, then a frame
    b"\xff\xd8\xff\xe0\x00\x01",                           # a length too short
    b"\xff\xd8\xff\xc4\x00\x05\x00\x00\x00\xff\xc0\x00\x11\x08\x00\x04\x00\x05",  # a table, then the frame
    b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + struct.pack(">II", 0xFFFFFFFF, 1),
]
headers += EXIF_JPEGS[::4]
write("picture_header_fuzzer", headers)

# --- packed bitmaps from the clipboard: header, masks, palette, rows
def dib(width, height, bits, compression=0, used=0, masks=b"", palette=b"", rows=None, size=40, inner=b""):
    """A packed bitmap; `inner` is the start of a header past 40 bytes (its masks), `masks` follow the header."""
    header = struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression, 0, 2835, 2835, used, 0)
    header += inner + b"\x00" * (size - 40 - len(inner))
    stride = ((abs(width) * bits + 31) // 32) * 4
    body = rows if rows is not None else bytes((i * 37) & 0xFF for i in range(stride * abs(height)))
    return header + masks + palette + body
write("packed_dib_fuzzer", [
    dib(3, 2, 24),
    dib(3, -2, 24),                                         # top-down
    dib(4, 4, 8, palette=bytes(range(256)) * 4),
    dib(4, 4, 8, used=5, palette=b"\x10\x20\x30\x00" * 5),
    dib(9, 3, 1, palette=b"\x00\x00\x00\x00\xff\xff\xff\x00"),
    dib(5, 2, 4, used=16, palette=bytes(64)),
    dib(3, 2, 16, compression=3, masks=struct.pack("<III", 0xF800, 0x07E0, 0x001F)),
    dib(3, 2, 16),
    dib(2, 2, 32, compression=3, masks=struct.pack("<III", 0xFF0000, 0xFF00, 0xFF)),
    dib(2, 2, 32, compression=3, size=108, masks=b""),     # masks inside a larger header
    dib(3, 2, 16, compression=3, masks=struct.pack("<III", 0xFFFF, 0, 0)),  # a 16-bit red, no green or blue
    dib(2, 2, 32, compression=3, masks=struct.pack("<III", 0xFF, 0xFF00, 0xFF0000)),  # bytes red, green, blue
    dib(2, -2, 32, compression=3, size=124, inner=struct.pack("<IIII", 0xFF0000, 0xFF00, 0xFF, 0xFF000000)),  # alpha
    dib(3, 2, 24, used=0xFFFFFFFF),                         # a colour count past the block
    dib(0x7FFFFFFF, 1, 24, rows=b""),                       # rows past the block
    dib(3, 2, 8, compression=1),                            # run-length data
    dib(3, 2, 24)[:40],
    struct.pack("<I", 0xFFFFFFFF) + bytes(36),
])

# --- EXIF rows: a text-table pattern, a zero byte, then the head of a JPEG
def ifd(entries, next_offset=0):
    out = struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        out += struct.pack("<HHI", tag, kind, count) + value
    return out + struct.pack("<I", next_offset)
def exif_jpeg(width=640, height=480, make=b"Cam\x00", sub_offset=None, exposure=(1, 250), iso=100):
    # IFD0 at 8 with four entries (2 + 4 * 12 + 4 = 54 bytes): then the sub-IFD, then its values.
    ifd0_size = 2 + 4 * 12 + 4
    sub_at = 8 + ifd0_size if sub_offset is None else sub_offset
    sub_size = 2 + 4 * 12 + 4
    values_at = 8 + ifd0_size + sub_size
    values = struct.pack("<IIII", exposure[0], exposure[1], 28, 10) + struct.pack("<II", 50, 10)
    ifd0 = ifd([
        (0x010F, 2, 4, make[:4].ljust(4, b"\x00")),
        (0x0110, 2, 4, b"M1\x00\x00"),
        (0x0112, 3, 1, struct.pack("<HH", 6, 0)),
        (0x8769, 4, 1, struct.pack("<I", sub_at)),
    ])
    sub = ifd([
        (0x829A, 5, 1, struct.pack("<I", values_at)),
        (0x829D, 5, 1, struct.pack("<I", values_at + 8)),
        (0x8827, 3, 1, struct.pack("<HH", iso, 0)),
        (0x920A, 5, 1, struct.pack("<I", values_at + 16)),
    ])
    tiff = b"II*\x00" + struct.pack("<I", 8) + ifd0 + sub + values
    app1 = b"Exif\x00\x00" + tiff
    sof = b"\xff\xc0" + struct.pack(">HBHHB", 11, 8, height, width, 1) + b"\x01\x11\x00"
    return b"\xff\xd8\xff\xe1" + struct.pack(">H", len(app1) + 2) + app1 + sof + b"\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00"
write("exif_rows_fuzzer", [
    "%s".encode() + b"\x00" + exif_jpeg(),
    "相机：%s 快门 %d %f %n %p %99999d".encode() + b"\x00" + exif_jpeg(make=b"Zz\x00\x00"),
    b"1/%d\x00" + exif_jpeg(exposure=(1, 0), iso=0),
    b"%*.*f%%\x00" + exif_jpeg(exposure=(0xFFFFFFFF, 1), sub_offset=8),   # a sub-IFD that points at its parent
    b"\x00" + exif_jpeg(width=0, height=0),
    b"%s\x00" + exif_jpeg()[:40],                                       # cut inside the EXIF block
    b"%s%s%s%s%s%s\x00\xff\xd8\xff\xfe\x00\x05hi!\xff\xd9",             # a comment only
] + [b"%s %d\x00" + jpeg for jpeg in EXIF_JPEGS])

# --- text-table patterns: the argument list's number, then the pattern
patterns = [
    "第%d张".encode(), "[%d] %s".encode(), b"%s", b"%d x %d", b"%5.1f", b"1/%d",
    b"%s %s %s %s", b"%n%n", b"%99999d", b"%.99999f", b"%*.*s", b"%I64d %I", b"%hs %S %ls %C",
    b"100%", b"%%", b"%y", b"%-+ #0-+ #08.3e", "%c%lc%hc".encode(), b"",
]
write("text_pattern_fuzzer", [bytes([i % 8]) + p for i, p in enumerate(patterns)] +
      [bytes([6]) + b"%*d %.*f", bytes([5]) + b"%9999999A%#999.9A%.9A%#9X#9X99A" * 4])

# --- character-picture candidates, in code page 936
write("character_text_fuzzer", [
    b"$@o*+:.,",
    "图像字符".encode("gbk"),
    b"a\xb0\xa1b\xb0",                 # a lead byte at the end stands alone
    b"\x80\xff\xfe\x81\x40",
    "字".encode("gbk") * 1100,          # more than a ramp takes
    bytes(range(256)),
    b"",
])

# --- later frames: a format byte (0 TIFF, 1 GIF, 2 ICO), then a file of
# several frames of other sizes, damaged at or after its later frames.
def tiff_pages(pages, order=b"II", cycle=False):
    """pages: (width, height, compression, pixels) of 8-bit grey; the last links back to the first when `cycle`."""
    e = "<" if order == b"II" else ">"
    out = bytearray(order + struct.pack(e + "HI", 42, 0))
    link_at = 4
    first = None
    for width, height, compression, pixels in pages:
        strip_at = len(out)
        out += pixels
        if len(out) % 2:
            out += b"\x00"
        ifd_at = len(out)
        first = ifd_at if first is None else first
        struct.pack_into(e + "I", out, link_at, ifd_at)
        entries = [(256, 4, 1, width), (257, 4, 1, height), (258, 3, 1, 8), (259, 3, 1, compression), (262, 3, 1, 1),
                   (273, 4, 1, strip_at), (277, 3, 1, 1), (278, 4, 1, height), (279, 4, 1, len(pixels))]
        out += struct.pack(e + "H", len(entries))
        for tag, kind, count, value in entries:
            out += struct.pack(e + "HHI", tag, kind, count)
            out += struct.pack(e + "HH", value, 0) if kind == 3 else struct.pack(e + "I", value)
        link_at = len(out)
        out += struct.pack(e + "I", 0)
    if cycle:
        struct.pack_into(e + "I", out, link_at, first)
    return bytes(out)

def grey(width, height):
    return bytes((x * 40 + y * 90) & 0xFF for y in range(height) for x in range(width))

def gif_frames(frames, screen=(4, 4)):
    """frames: (left, top, width, height, local palette); a 2-bit picture each, its LZW codes all 3 bits wide
    (a clear code after every two pixels)."""
    out = b"GIF89a" + struct.pack("<HHBBB", screen[0], screen[1], 0x81, 0, 0) + bytes([0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255])
    out += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    for left, top, width, height, local in frames:
        out += b"\x21\xf9\x04\x08\x05\x00\x00\x00"              # restore to background, 50 ms
        out += b"\x2c" + struct.pack("<HHHHB", left, top, width, height, 0x81 if local else 0)
        if local:
            out += bytes([9, 9, 9, 200, 100, 50, 1, 2, 3, 4, 5, 6])
        codes = []
        for i in range(width * height):
            if i % 2 == 0:
                codes.append(4)                                  # clear
            codes.append((i * 3) % 4)
        codes.append(5)                                          # end of information
        bits = 0
        for n, code in enumerate(codes):
            bits |= code << (3 * n)
        data = bits.to_bytes((3 * len(codes) + 7) // 8, "little")
        out += b"\x02"
        for i in range(0, len(data), 255):
            out += bytes([len(data[i:i + 255])]) + data[i:i + 255]
        out += b"\x00"
    return out + b"\x3b"

def ico_images(images, count=None, last_offset=None):
    """images: (width, height) as 32-bit bitmaps with their mask, or bytes of a PNG."""
    blobs = []
    for image in images:
        if isinstance(image, bytes):
            blobs.append((image, 0, 0))
            continue
        width, height = image
        header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, 0, 0, 0, 0, 0)
        pixels = bytes((i * 53) & 0xFF for i in range(width * height * 4))
        mask = b"\x00" * (((width + 31) // 32) * 4 * height)
        blobs.append((header + pixels + mask, width, height))
    out = struct.pack("<HHH", 0, 1, len(images) if count is None else count)
    offset = 6 + 16 * len(images)
    for i, (blob, width, height) in enumerate(blobs):
        at = last_offset if (last_offset is not None and i == len(blobs) - 1) else offset
        out += struct.pack("<BBBBHHII", width & 0xFF, height & 0xFF, 0, 0, 1, 32, len(blob), at)
        offset += len(blob)
    return out + b"".join(blob for blob, _, _ in blobs)

def png(width, height):
    import zlib
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    rows = b"".join(b"\x00" + bytes((x * 60 + y * 30) & 0xFF for x in range(width * 4)) for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))

fax = 60000                                                      # a fax page of 450 MB at one bit a row
six = [(0, 0, 2, 2, False), (1, 1, 3, 2, True), (0, 2, 4, 2, False), (2, 0, 2, 4, True), (0, 0, 1, 1, False),
       (0, 0, 4, 4, True)]
frames = [
    b"\x00" + tiff_pages([(2, 2, 1, grey(2, 2)), (3, 1, 1, grey(3, 1)), (1, 4, 1, grey(1, 4))]),
    b"\x00" + tiff_pages([(2, 2, 1, grey(2, 2)), (4, 3, 1, grey(4, 3))], order=b"MM"),
    b"\x00" + tiff_pages([(2, 2, 1, grey(2, 2)), (fax, fax, 4, b"\x00" * 16)]),   # the later page is the huge one
    b"\x00" + tiff_pages([(2, 2, 1, grey(2, 2)), (3, 3, 1, grey(3, 3))], cycle=True),
    b"\x00" + tiff_pages([(2, 2, 1, grey(2, 2)), (3, 3, 1, grey(3, 3)), (5, 5, 1, grey(5, 5))])[:-20],  # the last cut short
    b"\x01" + gif_frames(six),
    b"\x01" + gif_frames(six[:5] + [(0, 0, 8, 8, False)]),      # a last frame larger than the screen
    b"\x01" + gif_frames(six)[:-12],                              # the last frame cut short
    b"\x01" + gif_frames(six[:1] + [(60000, 60000, 2, 2, True)]),
    b"\x02" + ico_images([(2, 2), (4, 4), (1, 1)]),
    b"\x02" + ico_images([(2, 2), (3, 5), png(6, 6)]),
    b"\x02" + ico_images([(2, 2), (4, 4)], count=3),             # a count past the directory
    b"\x02" + ico_images([(2, 2), (4, 4), (3, 3)], last_offset=0xFFFFFFF0),
]
for selector, target in ((b"\x00", "tiff"), (b"\x01", "gif"), (b"\x02", "ico")):
    for path in sorted(glob.glob(os.path.join(ROOT, "seeds", target + "_fuzzer", "*")))[:5]:
        frames.append(selector + open(path, "rb").read())
# GIF frames of tens of millions of pixels off small screens, their data
# there to fill them; a vast screen or frame that little or no data fills;
# thousands of frames after a large one (made with the damaged test files).
HOSTILE_GIFS = [damaged(name) for name in ("gif_frame_off_screen.gif", "gif_frames_off_small_screen.gif",
                                           "gif_huge_screen_one_pixel.gif", "gif_huge_frame_no_data.gif")]
HOSTILE_GIFS.append(AS_SEED["gif_large_frame_then_2215_pixels.gif"](damaged("gif_large_frame_then_2215_pixels.gif")))
frames += [b"\x01" + gif for gif in HOSTILE_GIFS]

def gif_composed(screen, frames):
    """frames: (left, top, width, height, disposal, transparent index or -1, interlaced) on a 4-colour
    global table; pixel i of a frame holds index i mod 4, its LZW codes all 3 bits wide."""
    out = b"GIF89a" + struct.pack("<HHBBB", screen[0], screen[1], 0x81, 3, 0) + bytes(range(12))
    for left, top, width, height, disposal, trans, interlaced in frames:
        out += b"\x21\xf9\x04" + bytes([disposal << 2 | (trans >= 0), 5, 0, max(trans, 0), 0])
        out += b"\x2c" + struct.pack("<HHHHB", left, top, width, height, 0x40 if interlaced else 0)
        codes = []
        for i in range(width * height):
            if i % 2 == 0:
                codes.append(4)                                  # clear
            codes.append(i % 4)
        codes.append(5)                                          # end of information
        bits = sum(code << (3 * n) for n, code in enumerate(codes))
        data = bits.to_bytes((3 * len(codes) + 7) // 8, "little")
        out += b"\x02" + b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
        out += b"\x00"
    return out + b"\x3b"

# Frames after the first past the screen (far off, interlaced and cut); a
# later frame painting the first frame's transparent index, and clearing to
# another; a transparent index past the table.
GIF_SHAPES = [
    gif_composed((3, 2), [(0, 0, 3, 2, 1, -1, False), (2048, 2048, 1, 1, 1, -1, False)]),
    gif_composed((5, 9), [(0, 0, 5, 9, 1, -1, False), (2, 3, 6, 14, 1, -1, True)]),
    gif_composed((4, 3), [(0, 0, 4, 3, 1, 1, False), (0, 0, 2, 2, 2, 2, False), (1, 0, 3, 3, 3, -1, False)]),
    gif_composed((4, 3), [(1, 1, 2, 1, 1, 255, False), (0, 0, 1, 1, 2, 3, False)]),
]
frames += [b"\x01" + gif for gif in GIF_SHAPES]
write("gif_fuzzer", HOSTILE_GIFS + GIF_SHAPES)
write("frames_fuzzer", frames)
