// Pictures to and from component planes for the JPEG-2000 family.
#include "DibImageJ2K.h"
#include "ComponentImage.h"
#include "DibFile.h"
#include "DibFormat.h"
#include "DibFormatDetect.h"
#include "DibReader.h"
#include "DibRows.h"

#include <new>

namespace {

// Samples of a plane as 8-bit levels: unsigned from 0.
void ScaleTo8Bits(ComponentPlane& plane)
{
    // Signed samples are moved up by half their range, so that a 12-bit value of -2048 becomes 0.
    // The shifts are done in 64 bits to leave room for high precisions.
    const int64_t offset = plane.isSigned ? (int64_t)1 << (plane.precision - 1) : 0;
    // The precision must be at least 1, since top is the divisor below.
    const int64_t top = ((int64_t)1 << plane.precision) - 1;
    for (int32_t& v : plane.samples) {
        int64_t u = (int64_t)v + offset;
        u = u < 0 ? 0 : u > top ? top : u;
        // Full scale maps to 255 and fractions are cut off: 2048 of 4095 gives 127, and a set
        // 1-bit sample gives 255.
        v = (int32_t)(u * 255 / top);
    }
    // The plane must describe its new samples, because FromComponents takes the bit depth of a
    // grey frame from here.
    plane.precision = 8;
    plane.isSigned = false;
}

}  // namespace

bool CDibImageJ2K::Decode(CDibFile* stream, DWORD type)
{
    if (!stream) return false;
    try {
        LONG start = stream->Tell();
        BYTE head[DIB_DETECT_BYTES];
        size_t n = stream->Read(head, 1, sizeof head);
        // Detection has consumed the first bytes, and the chosen reader has to see the data from
        // its beginning.
        if (!stream->Seek(start, 0)) throw "error: cannot open standard input";
        ComponentImage planes;
        // The content alone chooses the reader; the type argument is merely handed on to Create.
        switch (DetectJ2kFamily(head, n)) {
        case kDibJp2: ReadJpeg2000(stream, planes, false); break;
        case kDibJpc: ReadJpeg2000(stream, planes, true); break;
        case kDibPgx: ReadPgx(stream, planes); break;
        case kDibPnm: ReadPnm(stream, planes); break;
        case kDibRas: ReadRas(stream, planes); break;
        default: throw kComponentReadError;
        }
        FromComponents(planes, type);
        return true;
    } catch (const char* text) {
        // Texts thrown by the steps above, FromComponents included, end here and become the
        // picture's last error.
        CopyErrorText(info.lastError, text);
        return false;
    } catch (const std::bad_alloc&) {
        CopyErrorText(info.lastError, "error: cannot allocate memory");
        return false;
    }
}

void CDibImageJ2K::FromComponents(ComponentImage& planes, DWORD type)
{
    if (planes.planes.empty()) throw kComponentReadError;
    std::vector<ComponentPlane>& p = planes.planes;
    // Three planes make one colour picture only if size and precision agree. Planes of 100x100,
    // 50x50 and 50x50 fail this and are treated as three separate grey frames.
    const bool colour = p.size() == 3 && p[1].width == p[0].width && p[2].width == p[0].width &&
                        p[1].height == p[0].height && p[2].height == p[0].height &&
                        p[1].precision == p[0].precision && p[2].precision == p[0].precision;
    // Colour channels are bytes, a grey frame has 1, 4 or 8 bits: each plane
    // is scaled from its own precision, as components may differ.
    for (ComponentPlane& plane : p)
        if (plane.precision != 8 && (colour || (plane.precision != 1 && plane.precision != 4))) ScaleTo8Bits(plane);

    if (colour) {
        const DWORD w = p[0].width, h = p[0].height;
        if (!Create(w, h, 24, type)) throw "Can't allocate memory";
        for (DWORD y = 0; y < h; ++y) {
            // Planes run from the top down and bitmap rows from the bottom up, so y = 0 fills row
            // h - 1.
            BYTE* row = GetBits(h - 1 - y);
            for (DWORD x = 0; x < w; ++x) {
                const size_t at = (size_t)y * w + x;
                // Bitmap pixels are stored blue, green, red, while the planes come as red, green,
                // blue.
                row[3 * x] = (BYTE)p[2].samples[at];
                row[3 * x + 1] = (BYTE)p[1].samples[at];
                row[3 * x + 2] = (BYTE)p[0].samples[at];
            }
        }
        return;
    }

    // Each component is a frame of its own, as a grey picture.
    info.numFrames = (LONG)p.size();
    // The frame count is already stored at this point, so a caller who asked for a wrong frame can
    // still learn how many there are.
    if (info.frame < 0 || info.frame >= info.numFrames) throw "wrong frame!";
    const ComponentPlane& plane = p[info.frame];
    const DWORD w = plane.width, h = plane.height;
    // The scaling loop has left 1, 4 or 8 bits: a 2-bit or 12-bit plane arrives here as 8.
    const int bpp = plane.precision <= 8 ? plane.precision : 8;
    if (!Create(w, h, bpp, type)) throw "Can't allocate memory";
    // Samples are written below as palette indices, so they show as grey levels only through a
    // grey ramp.
    SetGrayPalette();
    for (DWORD y = 0; y < h; ++y) {
        BYTE* row = GetBits(h - 1 - y);
        const int32_t* samples = &plane.samples[(size_t)y * w];
        if (bpp == 8) {
            for (DWORD x = 0; x < w; ++x) row[x] = (BYTE)samples[x];
        } else {
            for (DWORD x = 0; x < w; ++x) dibrows::RawSetIndex(row, x, bpp, (BYTE)samples[x]);
        }
    }
}

bool CDibImageJ2K::Encode(CDibFile* stream, DWORD type)
{
    // A true result means that the picture or stream cannot be encoded.
    if (EncodeSafeCheck(stream)) return false;
    const bool grey = head.biClrUsed != 0;
    try {
        // ToComponents writes palette indices as sample values, which is right only when the
        // palette is grey.
        if (grey && !IsGrayScale()) throw "JasPer can save only RGB or GrayScale images";
        if (type == kDibPgx && !grey) throw "PGX can save only GrayScale images";
        ComponentImage planes;
        ToComponents(planes);
        switch (type) {
        // The quality is passed on as a fraction: 90 becomes 0.9.
        case kDibJp2: WriteJpeg2000(stream, planes, false, info.jpegQuality * 0.01); break;
        case kDibJpc: WriteJpeg2000(stream, planes, true, info.jpegQuality * 0.01); break;
        case kDibPgx: WritePgx(stream, planes); break;
        case kDibPnm: WritePnm(stream, planes); break;
        case kDibRas: WriteRas(stream, planes); break;
        default: throw kComponentWriteError;
        }
        return true;
    } catch (const char* text) {
        CopyErrorText(info.lastError, text);
        return false;
    } catch (const std::bad_alloc&) {
        CopyErrorText(info.lastError, "error : can't allocate memory");
        return false;
    }
}

void CDibImageJ2K::ToComponents(ComponentImage& planes) const
{
    const DWORD w = head.biWidth, h = head.biHeight;
    const bool grey = head.biClrUsed != 0;
    const int count = grey ? 1 : 3;
    planes.planes.resize(count);
    for (ComponentPlane& p : planes.planes) {
        p.width = w;
        p.height = h;
        // The product is widened first, so that it does not wrap at 32 bits where size_t is
        // larger.
        p.samples.resize((size_t)w * h);
    }
    for (DWORD y = 0; y < h; ++y) {
        const BYTE* row = GetBits(h - 1 - y);
        for (DWORD x = 0; x < w; ++x) {
            const size_t at = (size_t)y * w + x;
            if (grey) {
                // GetPixelIndex unpacks depths below 8 bits, which indexing the row by bytes could
                // not do. It takes bitmap rows, hence the same flip as for row.
                planes.planes[0].samples[at] = GetPixelIndex(x, h - 1 - y);
            } else {
                planes.planes[0].samples[at] = row[3 * x + 2];
                planes.planes[1].samples[at] = row[3 * x + 1];
                planes.planes[2].samples[at] = row[3 * x];
            }
        }
    }
}
