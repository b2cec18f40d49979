// CDibImage: shape, buffers and the accessors of the info record.
#include "DibImage.h"

#include <cmath>
#include <cstring>

namespace {

// Pixels per metre of a resolution in dots per inch, kept inside the
// header's signed 32-bit field.
LONG PelsPerMeter(LONG dpi)
{
    // Adding 0.5 before the floor rounds to the nearest whole number: 96 dpi is 3779.53 pixels per
    // metre and gives 3780.
    const double ppm = std::floor(double(dpi) * 39.37007874015748 + 0.5);
    // Both limits are tested while the value is still a double, because converting an out-of-range
    // double to an integer is undefined.
    if (ppm > 2147483647.0) return 0x7FFFFFFF;
    if (ppm < -2147483648.0) return LONG(-2147483647 - 1);
    return LONG(ppm);
}

} // namespace

void* CDibImage::GetDIB() const { return dib; }
DWORD CDibImage::GetWidth() const { return DWORD(head.biWidth); }
DWORD CDibImage::GetHeight() const { return DWORD(head.biHeight); }
WORD CDibImage::GetBpp() const { return head.biBitCount; }
DWORD CDibImage::GetEffWidth() const { return info.effWidth; }
DWORD CDibImage::GetNumColors() const { return head.biClrUsed; }
DWORD CDibImage::GetClrImportant() const { return head.biClrImportant; }

BYTE* CDibImage::GetBits(DWORD row) const
{
    if (!dib) return NULL;
    DWORD headerSize;
    // The block begins with the header, whose first field is its own size; the palette comes next
    // and the pixel rows last.
    memcpy(&headerSize, dib, sizeof(headerSize));
    BYTE* first = static_cast<BYTE*>(dib) + headerSize + head.biClrUsed * sizeof(RGBQUAD);
    // Row 0 is answered before the range check, so the start of the pixels can be had even when
    // the height is 0.
    if (row == 0) return first;
    // A negative row passed as DWORD becomes a huge number, so it ends here as well.
    if (row >= DWORD(head.biHeight)) return NULL;
    return first + size_t(row) * info.effWidth;
}

LONG CDibImage::GetSize() const
{
    // Worked from the header fields alone, with or without a buffer: a 40-byte header, no palette
    // and 10 rows of 32 bytes give 360.
    return LONG(sizeof(BITMAPINFOHEADER) + head.biClrUsed * sizeof(RGBQUAD) +
                size_t(info.effWidth) * DWORD(head.biHeight));
}

bool CDibImage::IsValid() const { return dib != NULL; }
bool CDibImage::IsIndexed() const { return head.biClrUsed != 0; }

bool CDibImage::IsInside(LONG x, LONG y) const
{
    return 0 <= x && x < head.biWidth && 0 <= y && y < head.biHeight;
}

void CDibImage::Clear(BYTE value)
{
    if (!dib) return;
    // Filling starts behind the palette, so colours stay as they are and only what the pixels
    // refer to changes.
    memset(GetBits(0), value, head.biSizeImage);
}

BYTE CDibImage::GetColorType() const
{
    // Alpha is tested first, so an 8-bit picture with an alpha channel reports 4 and not 1.
    if (alpha) return 4;
    return head.biBitCount <= 8 ? 1 : 2;
}

DWORD CDibImage::GetType() const { return info.type; }

LONG CDibImage::GetXDPI() const { return info.xDPI; }
LONG CDibImage::GetYDPI() const { return info.yDPI; }

void CDibImage::SetXDPI(LONG dpi)
{
    // The record keeps the dpi exactly as given, while the header gets the rounded and limited
    // value; both must change together.
    info.xDPI = dpi;
    head.biXPelsPerMeter = PelsPerMeter(dpi);
}

void CDibImage::SetYDPI(LONG dpi)
{
    info.yDPI = dpi;
    head.biYPelsPerMeter = PelsPerMeter(dpi);
}

DWORD CDibImage::GetFlags() const { return info.flags; }

void CDibImage::SetFlags(DWORD flags, bool lockreserved)
{
    // With lockreserved the upper 16 bits of the argument are dropped: 0x12345 is stored as
    // 0x2345.
    info.flags = lockreserved ? (flags & 0xFFFF) : flags;
}

char* CDibImage::GetLastError() { return info.lastError; }

const char* CDibImage::GetVersion() const { return "CDibImage 1.00"; }

int CDibImage::CompareColors(const void* a, const void* b)
{
    const RGBQUAD* ca = static_cast<const RGBQUAD*>(a);
    const RGBQUAD* cb = static_cast<const RGBQUAD*>(b);
    // The weights add up to 1024, so the shift by 10 brings the sum back to 0 to 255: pure red
    // gives 78030 >> 10 = 76. A darker first colour makes the result negative, and different
    // colours of equal brightness compare as equal.
    const int ga = (ca->rgbRed * 306 + ca->rgbGreen * 601 + ca->rgbBlue * 117) >> 10;
    const int gb = (cb->rgbRed * 306 + cb->rgbGreen * 601 + cb->rgbBlue * 117) >> 10;
    return ga - gb;
}

LONG CDibImage::GetProgress() const { return info.progress; }
void CDibImage::SetProgress(LONG progress) { info.progress = progress; }
LONG CDibImage::GetEscape() const { return info.escape; }
void CDibImage::SetEscape(LONG escape) { info.escape = escape; }

LONG CDibImage::GetTransIndex() const { return info.transIndex; }
void CDibImage::SetTransIndex(LONG index) { info.transIndex = index; }

void CDibImage::SetTransColor(RGBQUAD color)
{
    color.rgbReserved = 0;
    info.transColor = color;
}

// Index 0 is a valid transparent entry; a negative index stands for none.
bool CDibImage::IsTransparent() const { return info.transIndex >= 0; }

BYTE CDibImage::GetJpegQuality() const { return info.jpegQuality; }
void CDibImage::SetJpegQuality(BYTE quality) { info.jpegQuality = quality; }

LONG CDibImage::GetFrame() const { return info.frame; }
void CDibImage::SetFrame(LONG frame) { info.frame = frame; }
LONG CDibImage::GetNumFrames() const { return info.numFrames; }
DWORD CDibImage::GetFrameDelay() const { return info.frameDelay; }
void CDibImage::SetFrameDelay(DWORD delay) { info.frameDelay = delay; }

void CDibImage::GetOffset(LONG* x, LONG* y) const
{
    // Either pointer may be null when the caller wants just one coordinate.
    if (x) *x = info.xOffset;
    if (y) *y = info.yOffset;
}

void CDibImage::SetOffset(LONG x, LONG y)
{
    info.xOffset = x;
    info.yOffset = y;
}

DWORD CDibImage::GetEncodeOption() const { return info.encodeOption; }
void CDibImage::SetEncodeOption(DWORD option) { info.encodeOption = option; }

bool CDibImage::IsEnabled() const { return info.enabled; }
void CDibImage::Enable(bool enable) { info.enabled = enable; }

BYTE CDibImage::AlphaGetMax() const { return info.alphaMax; }
void CDibImage::AlphaSetMax(BYTE max) { info.alphaMax = max; }
bool CDibImage::AlphaPaletteIsEnabled() const { return info.alphaPaletteEnabled; }
void CDibImage::AlphaPaletteEnable(bool enable) { info.alphaPaletteEnabled = enable; }

void CDibImage::SelectionGetBox(RECT& box) const { box = info.selectionBox; }

CDibImage* CDibImage::GetParent() const { return info.parent; }
LONG CDibImage::GetNumLayers() const { return info.numLayers; }
