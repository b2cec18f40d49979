// CDibImagePCX: reading every PCX layout of up to 4 planes and writing
// version 5 files with run-length coded plane lines.
#include "DibImagePCX.h"

#include "DibFormat.h"
#include "DibMemFile.h"
#include "DibReader.h"
#include "DibWriter.h"
#include "WorkProgress.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

const char kCorrupted[] = "corrupted PCX";
const char kWriteError[] = "Write Error in PCX file";
const LONG kMaxRun = 63;  // the count of a run byte is its low 6 bits

// Building the value from single bytes works on any host byte order and at odd addresses.
WORD Le16(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }

// Bits above the low 16 are dropped, so the caller must keep the value within 65535.
void PutLe16(BYTE* p, DWORD v)
{
    p[0] = (BYTE)v;
    p[1] = (BYTE)(v >> 8);
}

// One row of packed pixels, most significant bits first like the bitmap's;
// the bits past the last pixel are cleared.
void CopyPackedRow(BYTE* dst, const BYTE* src, DWORD width, int bits)
{
    const size_t bytes = ((size_t)width * bits + 7) / 8;
    memcpy(dst, src, bytes);
    const int used = (int)(((size_t)width * bits) % 8);
    // Ten 1-bit pixels take 2 bytes and use 2 bits of the last one, which is masked with 0xC0.
    if (used) dst[bytes - 1] &= (BYTE)(0xFF << (8 - used));
}

}  // namespace

bool CDibImagePCX::Decode(CDibFile* stream)
{
    if (!stream) return false;
    try {
        BYTE h[128];
        CDibReader(stream, "Can't read PCX image").Read(h, sizeof(h));
        if (h[0] != 10) throw "Error: Not a PCX file";
        if (h[2] != 1) throw "PCX file has unknown encoding scheme";

        const int bits = h[3];
        // Both corners belong to the picture: columns 0 to 639 make a width of 640. The
        // subtraction is signed, so a last column more than one below the first gives a negative
        // width, refused below.
        const LONG width = (LONG)Le16(h + 8) - Le16(h + 4) + 1;
        const LONG height = (LONG)Le16(h + 10) - Le16(h + 6) + 1;
        const int planes = h[65];
        const int bytesPerLine = Le16(h + 66);
        if (width <= 0 || height <= 0) throw "corrupted PCX";
        SetXDPI(Le16(h + 12));
        SetYDPI(Le16(h + 14));
        if (planes > 4) throw "Can't handle image with more than 4 planes";
        if (planes == 0 || bytesPerLine == 0) throw kCorrupted;
        // Other depths name no pixel layout: their rows would never be filled.
        if (bits != 1 && bits != 2 && bits != 4 && bits != 8) throw kCorrupted;

        // True colour needs three or four planes of 8 bits; a single 8-bit plane holds palette
        // indices instead.
        const bool trueColor = planes >= 3 && bits == 8;
        // A plane line shorter than a row of pixels would make rows read into
        // their neighbours.
        if ((int64_t)bytesPerLine * 8 < (int64_t)width * (trueColor ? 8 : bits)) throw kCorrupted;
        // Every run byte pair yields at most 63 bytes: a larger picture than
        // that cannot be in the stream, so it is refused before allocation.
        CDibReader in(stream, kCorrupted);
        const size_t lineBytes = (size_t)planes * bytesPerLine;
        const size_t total = (size_t)height * lineBytes;
        // The check asks for one byte per 63 although a run takes two, so it leaves slack: 307200
        // bytes of pixels need at least 4876 bytes in the stream.
        in.Require(total / kMaxRun);

        DWORD depth = (DWORD)bits;
        if (trueColor)
            depth = 24;
        else if (planes > 1 && bits == 1)
            depth = 4;  // 2 to 4 one-bit planes give indices up to 15
        if (!Create((DWORD)width, (DWORD)height, depth, 8)) throw "Can't allocate memory";
        if (planes == 4 && trueColor) {
            AlphaCreate();
            if (!AlphaIsValid()) throw "Can't allocate memory";
        }
        if (info.escape) throw "Cancelled";

        // The whole picture is expanded before any row is converted, since a run may begin in one
        // line and end in another.
        std::vector<BYTE> data(total);
        // Runs may cross lines: the share read is told as a line is passed.
        for (size_t i = 0, line = 0; i < total;) {
            if (i >= line) {
                ReportWorkShare(i, total);
                line = i + lineBytes;
            }
            const BYTE c = in.U8();
            // Values below 0xC0 stand for themselves; larger ones carry a count and are followed
            // by the byte to repeat.
            if (c < 0xC0) {
                data[i++] = c;
                continue;
            }
            // The pair 0xC5 0x20 gives five bytes of 0x20. A count of 0 writes nothing but still
            // uses up its two bytes, so the loop moves on through the input.
            const size_t n = c & 0x3F;
            const BYTE v = in.U8();
            // The loop keeps i below total, so the subtraction cannot wrap, and the test protects
            // the memset below.
            if (n > total - i) throw "repeat count spans end of image";
            memset(&data[i], v, n);
            i += n;
        }

        BYTE palette[256][3];
        memset(palette, 0, sizeof(palette));
        // The header holds 16 colours of 3 bytes; the remaining entries stay black unless the
        // longer palette replaces them.
        memcpy(palette, h + 16, 48);
        if (bits == 8 && planes == 1) {
            // A 256-colour palette is expected right behind the last run, introduced by a byte of
            // 12, so it can be read only after all pixel data has been consumed.
            CDibReader tail(stream, "bad color map signature");
            if (tail.U8() != 12) throw "bad color map signature";
            tail.Read(palette, sizeof(palette));
        } else if (bits == 1 && planes == 1) {
            // One-plane 1-bit pictures are shown as black and white whatever colours the header
            // names.
            memset(palette[0], 0, 3);
            memset(palette[1], 255, 3);
        }
        // A true-colour picture has no palette entries, so this loop does nothing for it.
        for (DWORD i = 0; i < GetNumColors(); ++i)
            SetPaletteColor((BYTE)i, palette[i][0], palette[i][1], palette[i][2], 0);

        // The unpacking methods clear bytesPerLine * 8 entries whatever the width is, so the
        // buffer must hold at least that many.
        std::vector<BYTE> indices((size_t)width + (size_t)bytesPerLine * 8);
        for (LONG y = 0; y < height; ++y) {
            if (info.escape) throw "Cancelled";
            // The file stores the top line first, the bitmap its bottom row first.
            const LONG row = height - 1 - y;
            const BYTE* line = &data[(size_t)y * lineBytes];
            if (trueColor) {
                BYTE* dst = GetBits((DWORD)row);
                for (LONG x = 0; x < width; ++x) {
                    // Each line holds all its red bytes, then all green, then all blue, with alpha
                    // last if present; they are interleaved here as blue, green, red.
                    dst[3 * x + 0] = line[2 * bytesPerLine + x];
                    dst[3 * x + 1] = line[bytesPerLine + x];
                    dst[3 * x + 2] = line[x];
                    if (planes == 4) AlphaSet(x, row, line[3 * bytesPerLine + x]);
                }
                continue;
            }
            if (planes == 1 && (WORD)bits == GetBpp()) {
                // Packed rows of 1, 4 or 8 bits are laid out as the bitmap's own.
                CopyPackedRow(GetBits((DWORD)row), line, (DWORD)width, bits);
                continue;
            }
            // Several planes of more than 1 bit that are not true colour end in an error thrown by
            // PlanesToPixels.
            if (planes == 1)
                PackedToPixels(indices.data(), line, bytesPerLine, planes, bits);
            else
                PlanesToPixels(indices.data(), line, bytesPerLine, planes, bits);
            for (LONG x = 0; x < width; ++x) SetPixelIndex(x, row, indices[(size_t)x]);
        }
    } catch (const char* text) {
        CopyErrorText(info.lastError, text);
        return false;
    } catch (const std::bad_alloc&) {
        CopyErrorText(info.lastError, "Can't allocate memory");
        return false;
    }
    return true;
}

void CDibImagePCX::PlanesToPixels(BYTE* pixels, const BYTE* bitplanes, int bytesperline, int planes,
                                  int bitsperpixel)
{
    if (planes > 4) throw "Can't handle more than 4 planes";
    if (bitsperpixel != 1) throw "Can't handle more than 1 bit per pixel";
    // Pixels are put together by OR, so whatever the previous line left in the buffer has to go
    // first.
    memset(pixels, 0, (size_t)bytesperline * 8);
    for (int p = 0; p < planes; ++p) {
        const BYTE* plane = bitplanes + (size_t)p * bytesperline;
        for (int i = 0; i < bytesperline; ++i) {
            // Plane p supplies bit p of the index, and the top bit of a byte is its leftmost
            // pixel: a pixel set in planes 0 and 2 gets index 5.
            for (int bit = 0; bit < 8; ++bit)
                if (plane[i] & (0x80 >> bit)) pixels[i * 8 + bit] |= (BYTE)(1 << p);
        }
    }
}

void CDibImagePCX::PackedToPixels(BYTE* pixels, const BYTE* bitplanes, int bytesperline, int planes,
                                  int bitsperpixel)
{
    if (planes != 1) throw "Can't handle packed pixels with more than 1 plane.";
    memset(pixels, 0, (size_t)bytesperline * 8);
    // For other depths the pixels stay 0; the test also keeps the division below from meeting a
    // zero.
    if (bitsperpixel != 1 && bitsperpixel != 2 && bitsperpixel != 4 && bitsperpixel != 8) return;
    const int perByte = 8 / bitsperpixel;
    const BYTE mask = (BYTE)((1 << bitsperpixel) - 1);
    for (int i = 0; i < bytesperline; ++i) {
        // The leftmost pixel sits in the highest bits: at 2 bits, 0xB4 is shifted by 6, 4, 2 and 0
        // and gives 2, 3, 1, 0.
        for (int k = 0; k < perByte; ++k)
            *pixels++ = (BYTE)((bitplanes[i] >> (8 - bitsperpixel * (k + 1))) & mask);
    }
}

// Takes one value at a time and keeps the unfinished run in current and count, which the caller
// starts at -1 and 0 for each plane line. A byte is written only once its run ends, so every line
// must be closed with -1, or with -2 to add a padding zero.
void CDibImagePCX::PutRun(int value, int& current, int& count, CDibFile* stream)
{
    CDibWriter out(stream, kWriteError);
    if (value != current && count > 0) {
        // A single byte of 0xC0 or more would be read back as a count, so it is written as a run
        // of one: 0xC1 and the byte.
        if (count == 1 && current < 0xC0) {
            out.U8((BYTE)current);
        } else {
            out.U8((BYTE)(0xC0 | count));
            out.U8((BYTE)current);
        }
        count = 0;
    }
    // Reached with a full count only while the same value goes on; the run is written as 0xFF,
    // which is 0xC0 plus 63, and a new one begins.
    if (count == kMaxRun) {
        out.U8(0xFF);
        out.U8((BYTE)current);
        count = 0;
    }
    if (value == -2) out.U8(0);
    current = value;
    ++count;
}

// Codes a finished line in one call, padding included, so it needs no end mark as PutRun does.
// Seventy equal bytes v become 0xFF v and 0xC7 v.
void CDibImagePCX::PackLine(const BYTE* bytes, int length, CDibFile* stream)
{
    CDibWriter out(stream, kWriteError);
    auto writeRun = [&out](BYTE value, int count) {
        if (count > 1 || value >= 0xC0) out.U8((BYTE)(0xC0 | count));
        out.U8(value);
    };
    if (length <= 0) return;
    BYTE value = bytes[0];
    int count = 1;
    for (int i = 1; i < length; ++i) {
        if (bytes[i] == value && count < kMaxRun) {
            ++count;
        } else {
            writeRun(value, count);
            value = bytes[i];
            count = 1;
        }
    }
    // The loop writes a run when the next one starts, so the last is still pending here.
    writeRun(value, count);
}

void CDibImagePCX::PixelsToPlane(const BYTE* pixels, int count, BYTE* planeBytes, int plane)
{
    for (int x = 0; x < count; ++x) {
        // Each byte is cleared at its first pixel, which lets the caller reuse the buffer from
        // line to line. Bytes beyond the last pixel are not touched.
        if ((x & 7) == 0) planeBytes[x >> 3] = 0;
        if (pixels[x] & (1 << plane)) planeBytes[x >> 3] |= (BYTE)(0x80 >> (x & 7));
    }
}

bool CDibImagePCX::Encode(CDibFile* stream)
{
    if (EncodeSafeCheck(stream)) return false;
    try {
        // The last column and row and the bytes of a row (an even count) are
        // 16-bit fields.
        if (!DibFitsWriter(*this, kDibPcx)) throw "Can't save a picture this large as PCX";
        const int bpp = GetBpp();
        const LONG width = (LONG)GetWidth(), height = (LONG)GetHeight();
        const bool hasPalette = GetNumColors() != 0;

        BYTE h[128];
        memset(h, 0, sizeof(h));
        h[0] = 10;
        h[1] = 5;
        h[2] = 1;
        // The header stores the last column and row, not the size; Decode adds the 1 back.
        PutLe16(h + 8, (DWORD)(width - 1));
        PutLe16(h + 10, (DWORD)(height - 1));
        PutLe16(h + 12, (DWORD)GetXDPI());
        PutLe16(h + 14, (DWORD)GetYDPI());
        int planes, bytesPerLine;
        if (bpp >= 8) {
            h[3] = 8;
            planes = hasPalette ? 1 : (AlphaIsValid() ? 4 : 3);
            bytesPerLine = width;
        } else {
            h[3] = 1;
            // Sixteen colours are written as four 1-bit planes, one for each bit of the index, and
            // other low depths as a single plane.
            planes = GetNumColors() == 16 ? 4 : 1;
            bytesPerLine = (width + 7) / 8;
            if (planes == 4) {
                for (int i = 0; i < 16; ++i) {
                    const RGBQUAD c = GetPaletteColor((BYTE)i);
                    h[16 + 3 * i] = c.rgbRed;
                    h[17 + 3 * i] = c.rgbGreen;
                    h[18 + 3 * i] = c.rgbBlue;
                }
            } else {
                memset(h + 19, 255, 3);  // entry 0 black, entry 1 white
            }
        }
        // Line lengths are rounded up to even: a width of 5 at 8 bits gives 6 bytes. The data
        // written below must contain that extra byte, or the lines would shift on reading.
        bytesPerLine += bytesPerLine & 1;
        h[65] = (BYTE)planes;
        PutLe16(h + 66, (DWORD)bytesPerLine);
        PutLe16(h + 68, hasPalette ? 0 : 1);
        CDibWriter(stream, "cannot write PCX header").Write(h, sizeof(h));

        // Runs are gathered in memory and reach the stream in one write at the end, after the
        // header.
        CDibMemFile data;
        if (!data.Open()) throw "Can't allocate memory";
        // In the two 8-bit branches a line has one byte per pixel, so an odd width needs one
        // padding zero, which -2 adds.
        const int endMark = (width & 1) ? -2 : -1;
        if (!hasPalette) {
            static const int kChannel[4] = {2, 1, 0, -1};  // red, green, blue in BGR order; alpha
            for (LONG y = height - 1; y >= 0; --y) {
                ReportWorkShare(uint64_t(height - 1 - y), uint64_t(height));
                const BYTE* src = GetBits((DWORD)y);
                for (int p = 0; p < planes; ++p) {
                    // Starting afresh for each plane keeps runs from crossing into the next one.
                    int current = -1, count = 0;
                    for (LONG x = 0; x < width; ++x) {
                        const int v = kChannel[p] >= 0 ? src[3 * x + kChannel[p]] : AlphaGet(x, y);
                        PutRun(v, current, count, &data);
                    }
                    PutRun(endMark, current, count, &data);
                }
            }
        } else if (bpp == 8) {
            for (LONG y = height - 1; y >= 0; --y) {
                ReportWorkShare(uint64_t(height - 1 - y), uint64_t(height));
                const BYTE* src = GetBits((DWORD)y);
                int current = -1, count = 0;
                for (LONG x = 0; x < width; ++x) PutRun(src[x], current, count, &data);
                PutRun(endMark, current, count, &data);
            }
            CDibWriter tail(&data, kWriteError);
            // The marker and all 256 colours follow the runs directly, which is where Decode looks
            // for them.
            tail.U8(12);
            for (int i = 0; i < 256; ++i) {
                const RGBQUAD c = GetPaletteColor((BYTE)i);
                tail.U8(c.rgbRed);
                tail.U8(c.rgbGreen);
                tail.U8(c.rgbBlue);
            }
        } else {
            // The header's 1-plane map puts black first.
            const bool invert = bpp == 1 && CompareColors(&GetPalette()[0], &GetPalette()[1]) > 0;
            std::vector<BYTE> indices((size_t)width);
            // The zeros set here also serve as the padding byte, since PixelsToPlane writes only
            // bytes that contain pixels.
            std::vector<BYTE> plane((size_t)bytesPerLine, 0);
            for (LONG y = height - 1; y >= 0; --y) {
                ReportWorkShare(uint64_t(height - 1 - y), uint64_t(height));
                for (LONG x = 0; x < width; ++x) {
                    const BYTE i = GetPixelIndex(x, y);
                    // If palette entry 0 is the lighter of the two, the indices are swapped so
                    // that 0 means black, as in the header's map.
                    indices[(size_t)x] = invert ? (BYTE)(1 - i) : i;
                }
                for (int p = 0; p < planes; ++p) {
                    PixelsToPlane(indices.data(), width, plane.data(), p);
                    PackLine(plane.data(), bytesPerLine, &data);
                }
            }
        }
        CDibWriter(stream, kWriteError).Write(data.GetBuffer(false), (size_t)data.Size());
    } catch (const char* text) {
        CopyErrorText(info.lastError, text);
        return false;
    }
    return true;
}
