// CDibImage: pictures built from pixel data in memory.
#include "DibImage.h"
#include "DibImageBMP.h"
#include "DibMemFile.h"
#include "DibReader.h"
#include "MaskChannel.h"

#include <algorithm>
#include <cstring>

namespace {

// The grey palette of a 1-bit picture: black, white; fourth bytes untouched.
void SetBlackWhitePalette(void* dib)
{
    RGBQUAD* pal = reinterpret_cast<RGBQUAD*>(static_cast<BYTE*>(dib) + sizeof(BITMAPINFOHEADER));
    pal[0].rgbBlue = pal[0].rgbGreen = pal[0].rgbRed = 0;
    pal[1].rgbBlue = pal[1].rgbGreen = pal[1].rgbRed = 255;
}

// Copies source row i (rowAt(i), skipped when null) into stored row i, or
// into stored row height - 1 - i when flip is set: min(effWidth,
// bytesperline) bytes each.
template <typename RowAt>
void CopyRows(CDibImage& image, DWORD bytesperline, bool flip, RowAt rowAt)
{
    const DWORD height = image.GetHeight();
    const size_t rowBytes = image.GetEffWidth() < bytesperline ? image.GetEffWidth() : bytesperline;
    for (DWORD i = 0; i < height; i++) {
        const BYTE* row = rowAt(i);
        if (row) memcpy(image.GetBits(flip ? height - 1 - i : i), row, rowBytes);
    }
}

} // namespace

bool CDibImage::CreateFromArray(BYTE* src, DWORD width, DWORD height, DWORD bpp, DWORD bytesperline,
                                bool flip)
{
    if (!src || bpp != 1) return false;
    if (!Create(width, height, 1, 0)) return false;
    SetBlackWhitePalette(dib);
    CopyRows(*this, bytesperline, flip, [&](DWORD i) { return src + size_t(i) * bytesperline; });
    return true;
}

bool CDibImage::CreateFromMatrix(BYTE** rows, DWORD width, DWORD height, DWORD bpp, DWORD bytesperline,
                                 bool flip)
{
    if (!rows || bpp != 1) return false;
    if (!Create(width, height, 1, 0)) return false;
    SetBlackWhitePalette(dib);
    CopyRows(*this, bytesperline, flip, [&](DWORD i) { return rows[i]; });
    return true;
}

bool CDibImage::CreateFromPackedDib(const BYTE* src, size_t size)
{
    Destroy();
    // The BMP reader reads a block without a file header as this layout;
    // a block past 4 GB is read as far as a stream reaches.
    CDibImageBMP bmp;
    CDibMemFile in(const_cast<BYTE*>(src), src ? DWORD(std::min<size_t>(size, 0xFFFFFFFF)) : 0);
    if (!bmp.Decode(&in)) {
        CopyErrorText(info.lastError, bmp.GetLastError()[0] ? bmp.GetLastError() : "Not a packed bitmap");
        return false;
    }
    Transfer(bmp);
    // A handed-over picture has no file format; one whose header gives no
    // resolution is at the screen's.
    info.type = 0;
    if (!info.xDPI) SetXDPI(96);
    if (!info.yDPI) SetYDPI(96);
    return true;
}

void CDibImage::Bitfield2RGB(const BYTE* src, WORD redmask, WORD greenmask, WORD bluemask, BYTE bpp)
{
    if (!src || !dib || head.biBitCount != 24) return;

    const size_t width = size_t(head.biWidth);
    const size_t height = size_t(head.biHeight);
    const size_t effWidth = info.effWidth;
    BYTE* dst = GetBits(0);

    // Rows and pixels go from the last to the first: a 16-bit source may be
    // this image's own pixel buffer, whose rows are smaller than the result's.
    switch (bpp) {
    case 16: {
        // Each field from where its mask lies, its top bit brought to bit 7.
        const CMaskChannel red(redmask), green(greenmask), blue(bluemask);
        const size_t srcRow = ((width + 1) / 2) * 4;
        for (size_t y = height; y-- > 0;) {
            const BYTE* s = src + y * srcRow;
            BYTE* d = dst + y * effWidth;
            for (size_t x = width; x-- > 0;) {
                const DWORD w = DWORD(s[2 * x]) | (DWORD(s[2 * x + 1]) << 8);
                d[3 * x] = blue.Placed(w);
                d[3 * x + 1] = green.Placed(w);
                d[3 * x + 2] = red.Placed(w);
            }
        }
        break;
    }
    case 32: {
        const size_t srcRow = width * 4;
        for (size_t y = height; y-- > 0;) {
            const BYTE* s = src + y * srcRow;
            BYTE* d = dst + y * effWidth;
            for (size_t x = width; x-- > 0;) {
                d[3 * x] = s[4 * x];
                d[3 * x + 1] = s[4 * x + 1];
                d[3 * x + 2] = s[4 * x + 2];
            }
        }
        break;
    }
    default:
        break;
    }
}
