// PNG reading and writing over CDibFile through libpng.
#include "DibImagePNG.h"
#include "DibReader.h"
#include "PngDeflate.h"
#include "PngStream.h"
#include "WorkProgress.h"

#include <cmath>
#include <cstring>
#include <new>

void CDibImagePNG::Expand2To4(BYTE* row, DWORD width)
{
    for (DWORD x = width; x-- > 0;) {
        BYTE v = (row[x / 4] >> (6 - 2 * (x % 4))) & 3;
        BYTE& dst = row[x / 2];
        dst = (x & 1) ? (BYTE)((dst & 0xF0) | v) : (BYTE)((dst & 0x0F) | (v << 4));
    }
}

namespace {

// Deflate gives at most about 1032 bytes for one: rows (with their filter
// bytes) that the rest of the file could not hold are a false size, refused
// with the read error before the picture's memory is taken.
void RefuseFalseSize(png_structp png, png_infop pinfo, DWORD width, DWORD height, int pixelDepth)
{
    const uint64_t bits = SaturatingProduct({width, height, (uint64_t)pixelDepth});
    const bool interlaced = png_get_interlace_type(png, pinfo) != PNG_INTERLACE_NONE;
    const uint64_t raw = bits / 8 + (interlaced ? 0 : height);
    CDibReader in(static_cast<CDibFile*>(png_get_io_ptr(png)), NULL);
    if (LeastBytesFor(raw, 1032) > (uint64_t)in.Remaining()) png_error(png, "Read Error");
}

// libpng allocates what a metadata chunk's length claims before reading it.
// The chunks a picture's pixels do not depend on are skipped unread (their
// bytes pass through a small buffer, whatever they claim); what is still
// read is bounded by the bytes left: no chunk can be longer, and an inflated
// profile gets at most the deflate ratio of them, capped.
void LimitChunkMemory(png_structp png, CDibFile* stream)
{
    static const png_byte kUnread[] = "sPLT\0tEXt\0zTXt\0iTXt\0eXIf\0pCAL\0sCAL\0hIST\0tIME\0oFFs\0sBIT";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kUnread, (int)(sizeof kUnread / 5));
    const uint64_t remaining = (uint64_t)CDibReader(stream, NULL).Remaining();
    const uint64_t kCeiling = 8u << 20;
    const uint64_t inflated = remaining > kCeiling / 1032 ? kCeiling : remaining * 1032;
    png_set_chunk_malloc_max(png, (png_alloc_size_t)(inflated < 4096 ? 4096 : inflated));
    // Each chunk takes at least 12 bytes.
    const uint64_t chunks = remaining / 12 + 1;
    png_set_chunk_cache_max(png, (png_uint_32)(chunks < 1000 ? chunks : 1000));
}

}  // namespace

bool CDibImagePNG::Decode(CDibFile* stream)
{
    if (!stream) return false;
    PngErrorTarget target = {info.lastError};
    CPngSession session(false, &target);
    if (session.error) {
        CopyErrorText(info.lastError, session.error);
        return false;
    }
    png_set_read_fn(session.png, stream, PngReadCallback);
    LimitChunkMemory(session.png, stream);
    std::vector<BYTE> buffer;
    try {
        return DecodeRows(session.png, session.info, &buffer);
    } catch (const std::bad_alloc&) {
        CopyErrorText(info.lastError, "CDibImage::Create can't allocate memory");
        return false;
    }
}

bool CDibImagePNG::DecodeRows(png_structp png, png_infop pinfo, std::vector<BYTE>* buffer)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, pinfo);

    const DWORD width = png_get_image_width(png, pinfo);
    const DWORD height = png_get_image_height(png, pinfo);
    const int colorType = png_get_color_type(png, pinfo);
    const int pixelDepth = png_get_bit_depth(png, pinfo) * png_get_channels(png, pinfo);
    RefuseFalseSize(png, pinfo, width, height, pixelDepth);

    png_color_16p fileBackground = NULL;
    const bool hasBackground = png_get_bKGD(png, pinfo, &fileBackground) != 0;
    if (pixelDepth != 32) {
        if (hasBackground) {
            png_set_background(png, fileBackground, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
        } else {
            png_color_16 grey = {0, 192, 192, 192, 192};
            png_set_background(png, &grey, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
        }
    } else if (hasBackground) {
        // Recorded, not switched on: the transparent index stays as it was.
        info.transColor.rgbRed = (BYTE)fileBackground->red;
        info.transColor.rgbGreen = (BYTE)fileBackground->green;
        info.transColor.rgbBlue = (BYTE)fileBackground->blue;
        info.transColor.rgbReserved = 0;
    }
    png_set_strip_16(png);

    const DWORD depth = pixelDepth > 16 ? 24 : pixelDepth == 16 ? 8 : pixelDepth;
    if (!Create(width, height, depth, 4)) return false;

    png_uint_32 xRes = 0, yRes = 0;
    int unit = 0;
    png_get_pHYs(png, pinfo, &xRes, &yRes, &unit);
    if (unit == PNG_RESOLUTION_METER) {
        SetXDPI((LONG)floor(xRes * 0.0254 + 0.5));
        SetYDPI((LONG)floor(yRes * 0.0254 + 0.5));
    } else if (unit == PNG_RESOLUTION_UNKNOWN) {
        SetXDPI((LONG)xRes);
        SetYDPI((LONG)yRes);
    }

    png_colorp plte = NULL;
    int plteCount = 0;
    if (png_get_PLTE(png, pinfo, &plte, &plteCount) && plteCount > 0) {
        RGBQUAD* pal = GetPalette();
        for (DWORD i = 0; pal && i < (DWORD)plteCount && i < head.biClrUsed; ++i) {
            pal[i].rgbRed = plte[i].red;
            pal[i].rgbGreen = plte[i].green;
            pal[i].rgbBlue = plte[i].blue;
        }
    } else if (pixelDepth == 2) {
        for (BYTE i = 0; i < 4; ++i) SetPaletteColor(i, (BYTE)(i * 85), (BYTE)(i * 85), (BYTE)(i * 85), 0);
    } else {
        SetGrayPalette();
    }

    png_bytep transAlpha = NULL;
    int transCount = 0;
    png_get_tRNS(png, pinfo, &transAlpha, &transCount, NULL);
    // Only a palette file carries per-entry alpha values.
    if (transCount > 0 && transAlpha && head.biClrUsed) {
        RGBQUAD* pal = GetPalette();
        DWORD n = (DWORD)transCount < head.biClrUsed ? (DWORD)transCount : head.biClrUsed;
        for (DWORD i = 0; i < n; ++i) pal[i].rgbReserved = transAlpha[i];
        if (transCount == 1 && pal[0].rgbReserved == 0) {
            info.transIndex = 0;
        } else {
            AlphaPaletteEnable(true);
            for (DWORD i = n; i < head.biClrUsed; ++i) pal[i].rgbReserved = 255;
        }
    }

    bool withAlpha = colorType == PNG_COLOR_TYPE_RGB_ALPHA ||
                     (colorType == PNG_COLOR_TYPE_GRAY_ALPHA && pixelDepth == 32);
    if (withAlpha) {
        if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
            png_set_gray_to_rgb(png);
            png_set_expand(png);
        }
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        AlphaCreate();
        if (!alpha) {
            CopyErrorText(info.lastError, "CDibImage::Create can't allocate memory");
            return false;
        }
    }
    if (colorType & PNG_COLOR_MASK_COLOR) png_set_bgr(png);

    if (info.escape) return false;
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, pinfo);
    const size_t rowBytes = png_get_rowbytes(png, pinfo);
    // An interlaced file fills the whole picture pass by pass; the others are
    // read a row at a time. Rows are a little wider for the 2-to-4-bit step.
    const size_t stride = rowBytes + 10 + (pixelDepth == 2 ? (width + 1) / 2 : 0);
    buffer->assign(passes > 1 ? stride * height : stride, 0);

    for (int pass = 0; pass < passes; ++pass) {
        for (DWORD row = 0; row < height; ++row) {
            if (info.escape) return false;
            ReportWorkShare(uint64_t(pass) * height + row, uint64_t(passes) * height);
            BYTE* raw = buffer->data() + (passes > 1 ? stride * row : 0);
            png_read_row(png, raw, NULL);
            if (pass == passes - 1) StoreRow(height - 1 - row, raw, pixelDepth == 2);
        }
    }
    png_read_end(png, NULL);
    return true;
}

// raw holds one row as libpng delivered it.
void CDibImagePNG::StoreRow(DWORD y, BYTE* raw, bool expand2)
{
    const DWORD width = head.biWidth;
    if (alpha) {
        BYTE* dst = GetBits(y);
        BYTE* a = alpha + (size_t)y * width;
        for (DWORD x = 0; x < width; ++x, raw += 4, dst += 3) {
            dst[0] = raw[0];
            dst[1] = raw[1];
            dst[2] = raw[2];
            a[x] = raw[3];
        }
        return;
    }
    if (expand2) Expand2To4(raw, width);
    DWORD rowBytes = (DWORD)(((unsigned long long)width * head.biBitCount + 7) / 8);
    memcpy(GetBits(y), raw, rowBytes < info.effWidth ? rowBytes : info.effWidth);
}

bool CDibImagePNG::Encode(CDibFile* stream)
{
    if (EncodeSafeCheck(stream)) return false;
    PngErrorTarget target = {NULL};
    CPngSession session(true, &target);
    if (session.error) {
        CopyErrorText(info.lastError, session.error);
        return false;
    }
    png_set_write_fn(session.png, stream, PngWriteCallback, PngFlushCallback);

    // The written file keeps its transparent colour at index 0; the picture
    // (shared with the image being saved) is changed to match.
    if (head.biClrUsed && info.transIndex > 0 && info.transIndex < (LONG)head.biClrUsed) {
        CDibImage* owner = info.ghostOf ? info.ghostOf : this;
        owner->SwapIndex(0, (BYTE)info.transIndex);
        owner->SetTransIndex(0);
        info.transIndex = 0;
    }

    std::vector<std::vector<BYTE>> chunks;
    bool ok;
    try {
        ok = EncodeRows(session.png, session.info, &chunks);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok) CopyErrorText(info.lastError, "Error saving PNG file");
    return ok;
}

bool CDibImagePNG::EncodeRows(png_structp png, png_infop pinfo, std::vector<std::vector<BYTE>>* chunks)
{
    if (setjmp(png_jmpbuf(png))) return false;
    const DWORD width = head.biWidth, height = head.biHeight;
    const WORD bpp = head.biBitCount;
    const bool transColour = bpp == 24 && info.transIndex >= 0;
    const int channels = (alpha || transColour) ? 4 : head.biClrUsed ? 1 : 3;

    png_color_16 background = {0, 255, 255, 255, 0};
    if (info.transIndex >= 0) {
        background.red = info.transColor.rgbRed;
        background.green = info.transColor.rgbGreen;
        background.blue = info.transColor.rgbBlue;
    }

    if (channels == 1) {
        png_set_IHDR(png, pinfo, width, height, bpp, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        const RGBQUAD* pal = GetPalette();
        DWORD entries = head.biClrUsed;
        if (entries > 2 && (unsigned long long)width * height < 65536) {
            DWORD highest = 0;
            for (DWORD y = 0; y < height; ++y)
                for (DWORD x = 0; x < width; ++x) {
                    DWORD i = GetPixelIndex(x, y);
                    if (i > highest) highest = i;
                }
            entries = highest + 1;
        }
        png_color plte[256];
        png_byte trans[256];
        for (DWORD i = 0; i < entries; ++i) {
            plte[i].red = pal[i].rgbRed;
            plte[i].green = pal[i].rgbGreen;
            plte[i].blue = pal[i].rgbBlue;
            trans[i] = pal[i].rgbReserved;
        }
        png_set_PLTE(png, pinfo, plte, (int)entries);
        if (info.alphaPaletteEnabled) {
            png_set_tRNS(png, pinfo, trans, (int)entries, NULL);
        } else if (info.transIndex >= 0) {
            png_byte clear = 0;
            png_set_tRNS(png, pinfo, &clear, 1, NULL);
        }
    } else {
        png_set_IHDR(png, pinfo, width, height, 8, channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    }
    png_set_bKGD(png, pinfo, &background);
    png_set_pHYs(png, pinfo, head.biXPelsPerMeter, head.biYPelsPerMeter, PNG_RESOLUTION_METER);
    png_write_info(png, pinfo);

    if (!DeflateRows(channels, chunks)) return false;
    for (const std::vector<BYTE>& data : *chunks)
        png_write_chunk(png, (png_const_bytep) "IDAT", data.data(), data.size());
    // Nothing more than the end: no chunk of the info goes after the data.
    png_write_chunk(png, (png_const_bytep) "IEND", nullptr, 0);
    return true;
}

// The image data from the rows BuildRow makes, deflated in slices on every
// core; the progress is the share of rows done.
bool CDibImagePNG::DeflateRows(int channels, std::vector<std::vector<BYTE>>* chunks) const
{
    const DWORD width = head.biWidth, height = head.biHeight;
    PngRowSource rows;
    rows.rows = height;
    rows.rowBytes = channels == 1 ? (size_t(width) * head.biBitCount + 7) / 8 : size_t(width) * channels;
    // A palette picture's rows stay unfiltered, as libpng's own writer leaves them.
    rows.pixelBytes = size_t(channels);
    rows.filtered = channels > 1;
    rows.buildBytes = size_t(width) * 4 + info.effWidth;
    rows.build = [this, height, channels](DWORD r, BYTE* out) { BuildRow(height - 1 - r, out, channels); };
    return DeflatePngRows(rows, kPngSliceBytes, *chunks,
                          [height](DWORD done) { ReportWorkProgress(int(100 * uint64_t(done) / height)); });
}

// One output row from stored row y: the packed indices, R,G,B or R,G,B,A.
void CDibImagePNG::BuildRow(DWORD y, BYTE* out, int channels) const
{
    const BYTE* src = GetBits(y);
    const DWORD width = head.biWidth;
    if (channels == 1) {
        memcpy(out, src, info.effWidth);
        return;
    }
    const RGBQUAD* pal = head.biClrUsed ? GetPalette() : NULL;
    const BYTE* a = alpha ? alpha + (size_t)y * width : NULL;
    const bool transColour = !pal && info.transIndex >= 0;
    for (DWORD x = 0; x < width; ++x) {
        BYTE b, g, r;
        if (pal) {
            const RGBQUAD& c = pal[GetPixelIndex(x, y)];
            b = c.rgbBlue, g = c.rgbGreen, r = c.rgbRed;
        } else {
            b = src[3 * x], g = src[3 * x + 1], r = src[3 * x + 2];
        }
        *out++ = r;
        *out++ = g;
        *out++ = b;
        if (channels == 4) {
            int level = a ? a[x] : 255;
            if (transColour && b == info.transColor.rgbBlue && g == info.transColor.rgbGreen &&
                r == info.transColor.rgbRed)
                level = 0;
            *out++ = (BYTE)(level * info.alphaMax / 255);
        }
    }
}
