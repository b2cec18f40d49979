// Metafile bytes from a stream, checked before any player sees them: every
// record must lie inside the declared size, and that size inside the stream.
#include "WmfParse.h"

#include <algorithm>
#include <cstdint>

namespace {

WORD Le16(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
DWORD Le32(const BYTE* p) { return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24); }

const DWORD kPlaceableKey = 0x9AC6CDD7;
const DWORD kEmfSignature = 0x464D4520;   // " EMF"
const size_t kEmfMinHeader = 88;
const DWORD kEmrHeader = 1;
const DWORD kEmrEof = 14;

// The bytes from the current position to the end of the stream.
LONG Remaining(CDibFile* stream)
{
    const LONG pos = stream->Tell();
    const LONG size = stream->Size();
    return pos < 0 || size < pos ? -1 : size - pos;
}

// Windows metafile records: a size in 16-bit words (at least 3) and a
// function number; the chain must end with the end record (function 0)
// inside the file.
bool WmfRecordsFit(const std::vector<BYTE>& wmf)
{
    const size_t headerWords = Le16(&wmf[2]);
    size_t at = headerWords * 2;
    if (headerWords < kWmfHeaderSize / 2) return false;
    while (at + 6 <= wmf.size()) {
        const uint64_t bytes = uint64_t(Le32(&wmf[at])) * 2;
        const WORD function = Le16(&wmf[at + 4]);
        if (bytes < 6 || at + bytes > wmf.size()) return false;
        if (function == 0) return true;
        at += size_t(bytes);
    }
    return false;
}

// Enhanced metafile records: a type and a size (a multiple of 4, at least
// 8); the chain must reach the end-of-file record inside nBytes.
bool EmfRecordsFit(const BYTE* emf, size_t total)
{
    size_t at = 0;
    while (at + 8 <= total) {
        const DWORD type = Le32(emf + at);
        const DWORD size = Le32(emf + at + 4);
        if (size < 8 || size % 4 != 0 || size > total - at) return false;
        if ((at == 0) != (type == kEmrHeader)) return false;
        if (type == kEmrEof) return true;
        at += size;
    }
    return false;
}

}  // namespace

WmfPlaceableHeader ParseWmfPlaceableHeader(const BYTE* b)
{
    WmfPlaceableHeader h;
    h.key = Le32(b);
    h.handle = Le16(b + 4);
    h.left = SHORT(Le16(b + 6));
    h.top = SHORT(Le16(b + 8));
    h.right = SHORT(Le16(b + 10));
    h.bottom = SHORT(Le16(b + 12));
    h.unitsPerInch = Le16(b + 14);
    h.reserved = Le32(b + 16);
    h.checksum = Le16(b + 20);
    return h;
}

bool IsWmfPlaceableHeader(const WmfPlaceableHeader& h)
{
    if (h.key != kPlaceableKey) return false;
    const WORD words[10] = {WORD(h.key & 0xFFFF), WORD(h.key >> 16), h.handle, WORD(h.left), WORD(h.top),
                            WORD(h.right), WORD(h.bottom), h.unitsPerInch, WORD(h.reserved & 0xFFFF),
                            WORD(h.reserved >> 16)};
    WORD sum = 0;
    for (WORD w : words) sum ^= w;
    return sum == h.checksum && h.unitsPerInch >= 1 && h.unitsPerInch <= 2540;
}

bool ReadPlaceableWmfBytes(CDibFile* stream, WmfPlaceableHeader* header, std::vector<BYTE>* metafile)
{
    const LONG available = Remaining(stream);
    BYTE head[kWmfPlaceableSize];
    if (available < LONG(kWmfPlaceableSize + kWmfHeaderSize)) return false;
    if (stream->Read(head, 1, sizeof head) != sizeof head) return false;
    *header = ParseWmfPlaceableHeader(head);
    if (!IsWmfPlaceableHeader(*header)) return false;

    BYTE wmfHead[kWmfHeaderSize];
    if (stream->Read(wmfHead, 1, sizeof wmfHead) != sizeof wmfHead) return false;
    const WORD type = Le16(wmfHead);
    if (type != 1 && type != 2) return false;
    // The declared size must fit in what follows the placeable header: it
    // bounds the allocation below.
    const uint64_t bytes = uint64_t(Le32(wmfHead + 6)) * 2;
    if (bytes < kWmfHeaderSize || bytes > uint64_t(available) - kWmfPlaceableSize) return false;

    metafile->assign(wmfHead, wmfHead + kWmfHeaderSize);
    metafile->resize(size_t(bytes));
    const size_t rest = size_t(bytes) - kWmfHeaderSize;
    if (rest && stream->Read(metafile->data() + kWmfHeaderSize, 1, rest) != rest) return false;
    return WmfRecordsFit(*metafile);
}

bool ReadEmfBytes(CDibFile* stream, std::vector<BYTE>* bytes)
{
    const LONG available = Remaining(stream);
    if (available < LONG(kEmfMinHeader)) return false;
    bytes->resize(size_t(available));
    if (stream->Read(bytes->data(), 1, bytes->size()) != bytes->size()) return false;
    const BYTE* p = bytes->data();
    const DWORD headerSize = Le32(p + 4);
    const DWORD total = Le32(p + 48);
    if (Le32(p) != kEmrHeader || Le32(p + 40) != kEmfSignature) return false;
    if (headerSize < kEmfMinHeader || total < headerSize || total > bytes->size()) return false;
    if (!EmfRecordsFit(p, total)) return false;
    bytes->resize(total);
    return true;
}

WmfPictureSize PlaceablePictureSize(const WmfPlaceableHeader& h, int dpiX, int dpiY)
{
    WmfPictureSize s;
    const int upi = h.unitsPerInch ? h.unitsPerInch : 1;
    s.width = LONG((int64_t(h.right) - h.left) * dpiX / upi);
    s.height = LONG((int64_t(h.bottom) - h.top) * dpiY / upi);
    s.xExt = s.width;
    s.yExt = s.height;
    // Scaled for precision; an extent of 0 or below would never grow.
    while (s.xExt > 0 && s.yExt > 0 && s.xExt < 6554 && s.yExt < 6554) {
        s.xExt *= 10;
        s.yExt *= 10;
        if (s.xExt >= 6553) break;
    }
    return s;
}

void ClampWmfSize(LONG& width, LONG& height)
{
    const int64_t limit = 4000;
    if (width > limit) {
        height = LONG(std::max<int64_t>(1, int64_t(height) * limit / width));
        width = LONG(limit);
    }
    if (height > limit) {
        width = LONG(std::max<int64_t>(1, int64_t(width) * limit / height));
        height = LONG(limit);
    }
}
