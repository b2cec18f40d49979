#!/usr/bin/python3
# Writes the seeds of the fuzz targets whose inputs are not picture files:
# a few valid shapes of each input and its edge cases (huge counts, offsets
# past the end, cut short, wrong encodings). Run from anywhere; it rewrites
# fuzz/seeds/<target>/seed-*.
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

# --- pictures through the detection chain: the picture seeds of every codec
detect = []
for target in ("bmp", "gif", "png", "jpeg", "tiff", "tga", "pcx", "ico", "pnm", "ras", "wbmp", "j2k", "pgx"):
    for path in sorted(glob.glob(os.path.join(ROOT, "seeds", target + "_fuzzer", "*")))[:3]:
        detect.append(open(path, "rb").read())
for path in sorted(glob.glob(os.path.join(ROOT, "..", "tests", "data", "imagelib", "damaged", "*.*"))):
    if not path.endswith(".sh"):
        detect.append(open(path, "rb").read()[:65536])
detect += [b"", b"BM", b"\x89PNG\r\n\x1a\n", b"\xff\xd8\xff", b"GIF89a", b"II*\x00", placeable(0, 0, 1440, 720, 1440, wmf_body())]
write("detect_fuzzer", detect)

# --- reduced JPEG: the box in two bytes, then the file
jpegs = [open(p, "rb").read() for p in sorted(glob.glob(os.path.join(ROOT, "seeds", "jpeg_fuzzer", "*")))[:4]]
reduced = []
for jpeg in jpegs:
    for box in (0, 1, 8, 200, 65535):
        reduced.append(struct.pack("<H", box) + jpeg)
reduced.append(struct.pack("<H", 100) + jpegs[0][: len(jpegs[0]) // 2] if jpegs else b"\x64\x00")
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
