// TIFF reading and writing over CDibFile through libtiff.
#include "DibImageTIF.h"
#include "DibFormat.h"
#include "DibIOFile.h"
#include "DibMemFile.h"
#include "DibReader.h"
#include "TiffStream.h"
#include "WorkProgress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

const char kCorrupted[] = "Corrupted TIFF file!";
// Far wider than any fax or scan (a sheet of A0 at 1200 dpi is under 40000).
const uint32_t kWidestFaxPage = 65536;

// Closes the reading handle however the decode ends.
struct TiffReadHandle {
    TIFF* tif;
    ~TiffReadHandle()
    {
        if (tif) TIFFClose(tif);
    }
};

template <class T>
void Resize(std::vector<T>& v, size_t n, const char* error)
{
    try {
        v.resize(n);
    } catch (const std::bad_alloc&) {
        throw error;
    }
}

// CIE L*a*b* (8-bit L, signed a and b) to sRGB under a D65 white.
void LabToBgr(BYTE l, signed char a, signed char b, BYTE* bgr)
{
    const double fy = (l * 100.0 / 255 + 16) / 116;
    const double Y = fy * fy * fy;
    const double fx = a * 0.002 + fy, fz = fy - b * 0.005;
    const double X = 0.95047 * fx * fx * fx;
    const double Z = 1.0883 * fz * fz * fz;
    const double rgb[3] = {3.240479 * X - 1.53715 * Y - 0.498535 * Z,
                           1.875992 * Y - 0.969256 * X + 0.041556 * Z,
                           0.055648 * X - 0.204043 * Y + 1.057311 * Z};
    for (int i = 0; i < 3; ++i) {
        double v = rgb[i] > 0.00304 ? 1.055 * pow(rgb[i], 0.41667) - 0.055 : 12.92 * rgb[i];
        int c = (int)(v * 255);
        bgr[2 - i] = (BYTE)(c < 0 ? 0 : c > 255 ? 255 : c);
    }
}

// A rational tag as a whole number, toward zero; a value no LONG can hold
// (or no number at all) is held to the nearest one that can.
LONG TruncateToLong(float v)
{
    if (!(v > -2147483648.0f)) return v < 0 ? LONG(-2147483647 - 1) : 0;
    if (v >= 2147483648.0f) return 2147483647;
    return (LONG)v;
}

// The bytes of the page's samples as the strips hold them once decompressed:
// YCbCr pixels in one plane share their two chroma samples in blocks of the
// subsampling. JPEG data carry their own sampling, and are weighed by every
// pixel's samples.
uint64_t SampleBytes(TIFF* tif, uint16_t compression, uint64_t width, uint64_t height, uint16_t samples,
                     uint16_t bitsPerSample)
{
    uint16_t photometric = 0, planar = PLANARCONFIG_CONTIG, across = 1, down = 1;
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetField(tif, TIFFTAG_PLANARCONFIG, &planar);
    if (compression == COMPRESSION_JPEG || compression == COMPRESSION_OJPEG || photometric != PHOTOMETRIC_YCBCR ||
        planar != PLANARCONFIG_CONTIG || samples != 3 ||
        !TIFFGetFieldDefaulted(tif, TIFFTAG_YCBCRSUBSAMPLING, &across, &down) || across == 0 || down == 0)
        return SaturatingProduct({width, height, samples, bitsPerSample}) / 8;
    return SaturatingProduct(
               {LeastBytesFor(width, across), LeastBytesFor(height, down), across * down + 2u, bitsPerSample}) / 8;
}

// The least bytes the page's strips or tiles take: the most one byte of a
// strip stands for is bounded by the compression (a run of 128 in two bytes,
// deflate's 1032 to 1, a 12-bit fax code of 2560 pixels in rows of whole
// bytes, a one-bit row of two-dimensional fax code, a two-bit JPEG block of
// subsampled samples, a 12-bit LZW code of 4096 bytes). Fax code holds
// one-bit samples only: other pages no data can fill. A row of two-dimensional
// fax code may be one bit whatever its width, so the file's size cannot bound
// a fax page's width: pages wider than any real fax or scan are refused.
uint64_t LeastStripBytes(TIFF* tif, uint64_t width, uint64_t height, uint16_t samples, uint16_t bitsPerSample)
{
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    const uint64_t raw = SampleBytes(tif, compression, width, height, samples, bitsPerSample);
    const bool fax = compression == COMPRESSION_CCITTRLE || compression == COMPRESSION_CCITTRLEW ||
                     compression == COMPRESSION_CCITTFAX3 || compression == COMPRESSION_CCITTFAX4;
    if (fax && (samples != 1 || bitsPerSample != 1 || width > kWidestFaxPage)) return UINT64_MAX;
    switch (compression) {
    case COMPRESSION_NONE: return raw;
    case COMPRESSION_PACKBITS: return LeastBytesFor(raw, 64);
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTRLEW:
        return SaturatingProduct(
            {std::max<uint64_t>(1, LeastBytesFor(SaturatingProduct({width, 12}), 2560 * 8)), height});
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4: return LeastBytesFor(height, 8);
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: return LeastBytesFor(raw, 1032);
    case COMPRESSION_JPEG:
    case COMPRESSION_OJPEG: return LeastBytesFor(raw, 1024);
    default: return LeastBytesFor(raw, 4096);
    }
}

// The columns and rows of pixels that decoding the page fills: tiles are
// decoded whole across, and libtiff's RGBA reader decodes them whole down too
// (the strip route only the rows the picture has).
void CodedSize(TIFF* tif, bool wholeTiles, uint64_t* width, uint64_t* height)
{
    uint32_t tileWidth = 0, tileLength = 0;
    if (!TIFFIsTiled(tif) || !TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth) ||
        !TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileLength) || tileWidth == 0 || tileLength == 0)
        return;
    *width = (*width + tileWidth - 1) / tileWidth * tileWidth;
    if (wholeTiles) *height = (*height + tileLength - 1) / tileLength * tileLength;
}

// The bytes of the page's strips or tiles that lie inside the file, counted
// until `enough` is reached. An offset of 0, where the file's header stands,
// is a strip the file does not list.
uint64_t StripBytesInFile(TIFF* tif, uint64_t enough)
{
    const uint64_t fileSize = TIFFGetSizeProc(tif)(TIFFClientdata(tif));
    const uint32_t striles = TIFFIsTiled(tif) ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    uint64_t total = 0;
    for (uint32_t i = 0; i < striles && total < enough; ++i) {
        const uint64_t offset = TIFFGetStrileOffset(tif, i);
        if (offset > 0 && offset < fileSize) total += std::min<uint64_t>(TIFFGetStrileByteCount(tif, i), fileSize - offset);
    }
    return total;
}

// The bytes of one of the page's tiles when they are stored uncompressed, 0
// for strips or compressed tiles.
size_t UncompressedTileBytes(TIFF* tif)
{
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    if (!TIFFIsTiled(tif) || compression != COMPRESSION_NONE) return 0;
    const tmsize_t bytes = TIFFTileSize(tif);
    if (bytes <= 0) throw kCorrupted;
    return (size_t)bytes;
}

// libtiff's RGBA reader takes the first uncompressed tile of each call only
// when the buffer its raw data is read into is exactly one tile long, as it
// is when the file is mapped; read from a stream, that buffer is rounded up
// to whole kilobytes. A buffer of the tile's length lent to libtiff for the
// reading makes the two alike; the page's weighing has found that many bytes
// in the file. libtiff gets a buffer of its own back.
class LentRawBuffer {
public:
    LentRawBuffer(TIFF* tif, size_t bytes) : m_tif(tif)
    {
        if (bytes == 0) return;
        Resize(m_bytes, bytes, "No space for raster buffer");
        TIFFReadBufferSetup(tif, m_bytes.data(), (tmsize_t)bytes);
    }
    ~LentRawBuffer()
    {
        if (!m_bytes.empty()) TIFFReadBufferSetup(m_tif, NULL, 1);
    }
    LentRawBuffer(const LentRawBuffer&) = delete;
    LentRawBuffer& operator=(const LentRawBuffer&) = delete;

private:
    TIFF* m_tif;
    std::vector<BYTE> m_bytes;
};

// Min-is-black samples of n bits stand for the levels 0 to 255 in equal steps:
// only a palette that is that ramp can be written as grey.
bool IsGreyRamp(const RGBQUAD* pal, DWORD entries, WORD bpp)
{
    if (!pal) return false;
    const DWORD step = 255 / ((1u << bpp) - 1);
    for (DWORD i = 0; i < entries; ++i)
        if (pal[i].rgbRed != i * step || pal[i].rgbGreen != i * step || pal[i].rgbBlue != i * step) return false;
    return true;
}

// Black and white in either order: the two colours min-is-white can hold.
bool IsBlackAndWhite(const RGBQUAD* pal, DWORD entries)
{
    if (!pal || entries != 2) return false;
    const auto is = [](const RGBQUAD& c, BYTE v) { return c.rgbRed == v && c.rgbGreen == v && c.rgbBlue == v; };
    return (is(pal[0], 0) && is(pal[1], 255)) || (is(pal[0], 255) && is(pal[1], 0));
}

// Every byte of 1-, 2- or 4-bit samples spread to one index a sample, so that
// a row is unpacked a byte at a time: a fax page may be very wide.
using SpreadTable = std::array<std::array<BYTE, 8>, 256>;
const SpreadTable& Spread(WORD bitsPerSample)
{
    static const std::array<SpreadTable, 3> tables = [] {
        std::array<SpreadTable, 3> t{};
        for (int d = 0; d < 3; ++d) {
            const int bits = 1 << d, per = 8 / bits, mask = (1 << bits) - 1;
            for (int b = 0; b < 256; ++b)
                for (int k = 0; k < per; ++k) t[d][b][k] = (BYTE)((b >> ((per - 1 - k) * bits)) & mask);
        }
        return t;
    }();
    return tables[bitsPerSample == 1 ? 0 : bitsPerSample == 2 ? 1 : 2];
}

// Whether the colours have been multiplied by the alpha, the first of the
// samples after them.
bool AlphaIsAssociated(TIFF* tif)
{
    uint16_t count = 0;
    uint16_t* types = NULL;
    return TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &count, &types) && count > 0 && types &&
           types[0] == EXTRASAMPLE_ASSOCALPHA;
}

// The page's colour map, an entry for each index of the depth, in levels of
// 8 bits: a map of 16-bit levels is narrowed, one whose levels all fit a
// byte (as some writers store it) taken as it is. Empty without a map.
std::vector<RGBQUAD> ColourMapOf(TIFF* tif, WORD bitsPerSample)
{
    uint16_t *r, *g, *b;
    if (bitsPerSample > 16 || !TIFFGetField(tif, TIFFTAG_COLORMAP, &r, &g, &b)) return {};
    const size_t n = size_t(1) << bitsPerSample;
    bool wide = false;
    for (size_t i = 0; i < n; ++i) wide |= r[i] > 255 || g[i] > 255 || b[i] > 255;
    const auto level = [wide](uint16_t v) { return (BYTE)(wide ? v * 255u / 65535 : v & 0xFF); };
    std::vector<RGBQUAD> map(n);
    for (size_t i = 0; i < n; ++i) map[i] = RGBQUAD{level(b[i]), level(g[i]), level(r[i]), 0};
    return map;
}

// The samples after a page's colours (0 without the tag).
WORD ExtraSamples(TIFF* tif)
{
    uint16_t count = 0;
    uint16_t* types = NULL;
    return TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &count, &types) ? count : 0;
}

// A page of four CMYK inks that libtiff's RGBA reader does not read whole:
// it takes 8-bit inks but drops an alpha after them, and refuses 16-bit
// ones. Only the CMYK ink set counts, as that reader's.
bool IsCmykBeyondRgbaReader(TIFF* tif, WORD samples, WORD bitsPerSample)
{
    uint16_t inks = INKSET_CMYK;
    TIFFGetField(tif, TIFFTAG_INKSET, &inks);
    const WORD extra = ExtraSamples(tif);
    return inks == INKSET_CMYK && samples == 4 + extra && (extra > 0 || bitsPerSample == 16);
}

// Inks as libtiff's RGBA reader turns them into light: each colour is what
// its ink leaves of what black leaves, truncated.
void CmykToBgr(const BYTE* inks, BYTE* bgr)
{
    const uint32_t light = 255u - inks[3];
    bgr[0] = (BYTE)(light * (255u - inks[2]) / 255u);
    bgr[1] = (BYTE)(light * (255u - inks[1]) / 255u);
    bgr[2] = (BYTE)(light * (255u - inks[0]) / 255u);
}

// Level v of a colour multiplied by its alpha a (levels 0 to most) divided
// back to the nearest level; black under alpha 0. v x most + a / 2 stays
// below 2^32.
uint32_t Unmultiplied(uint32_t v, uint32_t a, uint32_t most) { return a ? std::min(most, (v * most + a / 2) / a) : 0; }

// Every 8-bit level divided back by every alpha, [a][v]: a division for
// each sample takes several times as long as the rest of reading a page.
using UnmultiplyTable = std::array<std::array<BYTE, 256>, 256>;
const UnmultiplyTable& Unmultiply8()
{
    static const UnmultiplyTable table = [] {
        UnmultiplyTable t{};
        for (uint32_t a = 0; a < 256; ++a)
            for (uint32_t v = 0; v < 256; ++v) t[a][v] = (BYTE)Unmultiplied(v, a, 255);
        return t;
    }();
    return table;
}

// A row's pixels as bytes of their first `kept` samples (the colours and the
// alpha), in place: 16-bit samples (in the machine's order, as libtiff
// hands them over) keep their high byte, and the samples after the alpha
// go. Colours multiplied by their pixel's alpha, the last kept sample, are
// first divided back at their own depth.
template <bool kWide>
void NarrowSamples(BYTE* row, size_t pixels, WORD samples, WORD kept, bool premultiplied)
{
    const uint32_t most = kWide ? 65535 : 255;
    const UnmultiplyTable& unmultiply8 = Unmultiply8();
    const auto at = [row](size_t i) -> uint32_t {
        if (!kWide) return row[i];
        uint16_t v;
        memcpy(&v, row + 2 * i, 2);
        return v;
    };
    const WORD colours = premultiplied ? kept - 1 : kept;
    // Each byte is written below the samples still to be read.
    for (size_t p = 0; p < pixels; ++p) {
        const size_t first = p * samples;
        const uint32_t a = premultiplied ? at(first + kept - 1) : most;
        for (WORD k = 0; k < kept; ++k) {
            uint32_t v = at(first + k);
            if (k < colours && a != most) v = kWide ? Unmultiplied(v, a, most) : unmultiply8[a][v];
            row[p * kept + k] = (BYTE)(kWide ? v >> 8 : v);
        }
    }
}

// A row of grey or palette pixels of 1, 2 or 4 bits a sample and samples
// after the first, the first of them alpha, as a byte of each pixel's level
// (an index of the grey ramp or palette) and a byte of its alpha, spread to
// the levels 0 to 255. A level multiplied by its alpha is first divided
// back at its own depth.
void SpreadLevelAndAlpha(const BYTE* row, BYTE* out, size_t pixels, WORD samples, WORD bitsPerSample,
                         bool premultiplied)
{
    const SpreadTable& spread = Spread(bitsPerSample);
    const uint32_t per = 8u / bitsPerSample, most = (1u << bitsPerSample) - 1;
    const auto at = [&](size_t i) -> uint32_t { return spread[row[i / per]][i % per]; };
    for (size_t p = 0; p < pixels; ++p) {
        const uint32_t v = at(p * samples), a = at(p * samples + 1);
        out[2 * p] = (BYTE)(premultiplied ? Unmultiplied(v, a, most) : v);
        out[2 * p + 1] = (BYTE)(a * 255 / most);
    }
}

}  // namespace

CDibImageTIF::CDibImageTIF() : CDibImage(kDibTiff), m_tif(NULL), m_multipage(false), m_pages(0) {}

CDibImageTIF::CDibImageTIF(const CDibImageTIF& src)
    : CDibImage(src), m_tif(NULL), m_multipage(src.m_multipage), m_pages(src.m_pages)
{
}

CDibImageTIF& CDibImageTIF::operator=(const CDibImageTIF& src)
{
    if (this != &src) {
        CDibImage::operator=(src);
        m_multipage = src.m_multipage;
        m_pages = src.m_pages;
    }
    return *this;
}

CDibImageTIF::~CDibImageTIF() { CloseHandle(); }

bool CDibImageTIF::CloseHandle()
{
    bool ok = true;
    if (m_tif) {
        ok = TIFFFlush(m_tif) != 0;
        TIFFClose(m_tif);
        m_tif = NULL;
    }
    m_multipage = false;
    m_pages = 0;
    return ok;
}

void CDibImageTIF::TileToStrip(BYTE* dst, const BYTE* src, DWORD rows, DWORD bytesPerRow, DWORD dstSkip,
                               DWORD srcSkip)
{
    for (DWORD r = 0; r < rows; ++r) {
        memcpy(dst, src, bytesPerRow);
        dst += bytesPerRow + dstSkip;
        src += bytesPerRow + srcSkip;
    }
}

bool CDibImageTIF::Decode(FILE* fp)
{
    CDibIOFile file(fp);
    return Decode(fp ? &file : NULL);
}

bool CDibImageTIF::Encode(FILE* fp, bool append)
{
    CDibIOFile file(fp);
    return Encode(fp ? &file : NULL, append);
}

bool CDibImageTIF::Encode(FILE* fp, CDibImage** pages, int count)
{
    CDibIOFile file(fp);
    return Encode(fp ? &file : NULL, pages, count);
}

// ---------------------------------------------------------------------------
// Reading

bool CDibImageTIF::Decode(CDibFile* stream)
{
    if (!stream) return false;
    try {
        TiffReadHandle handle = {TiffStreamOpen(stream, "r")};
        if (!handle.tif) throw "Error encountered while opening TIFF file";
        DecodePage(handle.tif);
        return true;
    } catch (const char* text) {
        CopyErrorText(info.lastError, text);
        return false;
    }
}

void CDibImageTIF::DecodePage(TIFF* tif)
{
    info.numFrames = TIFFNumberOfDirectories(tif);
    if (info.frame < 0 || info.frame >= info.numFrames || !TIFFSetDirectory(tif, (tdir_t)info.frame))
        throw "Error: page not present in TIFF file";

    uint32_t width = 0, height = 0, rowsPerStrip = 0xFFFFFFFF;
    uint16_t samples = 1, bitsPerSample = 1, photometric = 0, orientation = 1, planar = 1;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetField(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetField(tif, TIFFTAG_ORIENTATION, &orientation);
    TIFFGetField(tif, TIFFTAG_PLANARCONFIG, &planar);
    float resolution;
    if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &resolution)) SetXDPI(TruncateToLong(resolution));
    if (TIFFGetField(tif, TIFFTAG_YRESOLUTION, &resolution)) SetYDPI(TruncateToLong(resolution));
    float position;
    if (TIFFGetField(tif, TIFFTAG_XPOSITION, &position)) info.xOffset = TruncateToLong(position);
    if (TIFFGetField(tif, TIFFTAG_YPOSITION, &position)) info.yOffset = TruncateToLong(position);
    head.biClrUsed = 0;
    info.transIndex = -1;
    if (rowsPerStrip > height) {
        rowsPerStrip = height;
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    }

    // The strip route keeps palettes and grey levels as indices and copies
    // RGB and L*a*b* samples, together or in separate planes, with the
    // first sample after the colours as alpha (libtiff's RGBA reader would
    // premultiply an unassociated alpha, drop a grey's, a palette's or a
    // CMYK page's, and refuses levels of under 8 bits with alpha and CMYK
    // inks of 16 bits); CMYK inks become RGB there as that reader makes
    // them. That reader takes every other colour model and layout (YCbCr,
    // CMYK of 8 bits without alpha, LogLuv, odd depths).
    const bool narrow = bitsPerSample == 1 || bitsPerSample == 2 || bitsPerSample == 4;
    const bool wide = bitsPerSample == 8 || bitsPerSample == 16;
    const bool cmykSamples =
        photometric == PHOTOMETRIC_SEPARATED && IsCmykBeyondRgbaReader(tif, samples, bitsPerSample);
    const bool colourSamples =
        ((photometric == PHOTOMETRIC_RGB || photometric == PHOTOMETRIC_CIELAB) && samples >= 3) || cmykSamples;
    const bool greySamples = photometric != PHOTOMETRIC_RGB && photometric != PHOTOMETRIC_SEPARATED &&
                             photometric != PHOTOMETRIC_YCBCR && photometric != PHOTOMETRIC_LOGL &&
                             photometric != PHOTOMETRIC_LOGLUV && photometric != PHOTOMETRIC_CIELAB && samples >= 1;
    const bool stripLayout = (planar == PLANARCONFIG_CONTIG || planar == PLANARCONFIG_SEPARATE) &&
                             ((greySamples && (narrow || wide)) || (colourSamples && wide));
    const bool rgba = !stripLayout;
    // Indices of 16 bits reach past the 256 entries a palette picture has.
    const bool wideIndices = photometric == PHOTOMETRIC_PALETTE && bitsPerSample == 16;
    DWORD depth;
    if (rgba || colourSamples || wideIndices)
        depth = 24;
    else if (samples == 1 && bitsPerSample == 1)
        depth = 1;
    else
        depth = samples == 1 && bitsPerSample == 4 ? 4 : 8;

    if (info.escape) throw "Cancelled";
    // Strips that cannot hold the page are a false size, refused before the
    // picture's memory is taken; a file missing them fails on reading anyway.
    // Pixels without samples have no size to measure and cannot be read.
    if (samples == 0 || bitsPerSample == 0) throw kCorrupted;
    uint64_t codedWidth = width, codedHeight = height;
    CodedSize(tif, rgba, &codedWidth, &codedHeight);
    const uint64_t least = LeastStripBytes(tif, codedWidth, codedHeight, samples, bitsPerSample);
    if (StripBytesInFile(tif, least) < least) throw kCorrupted;
    if (width == 0 || height == 0 || !Create(width, height, depth, 6)) throw "CDibImageTIF can't create image";
    const bool withAlpha = stripLayout && samples > (cmykSamples ? 4 : colourSamples ? 3 : 1);
    if (withAlpha) {
        AlphaCreate();
        if (!alpha) throw "CDibImageTIF can't create image";
    }

    if (rgba && !OwnYCbCrTiles(tif, samples, bitsPerSample)) {
        ReadRgba(tif);
        return;  // libtiff has applied the orientation
    }
    if (rgba) {
        ReadYCbCrTiles(tif);
    } else {
        SetStripPalette(tif, bitsPerSample, photometric);
        StripColours colours;
        std::vector<RGBQUAD> wideMap;
        if (photometric == PHOTOMETRIC_CIELAB) {
            colours.model = StripColours::kLab;
        } else if (cmykSamples) {
            colours.model = StripColours::kCmyk;
        } else if (wideIndices) {
            wideMap = ColourMapOf(tif, 16);
            if (wideMap.empty()) throw kCorrupted;
            colours.model = StripColours::kWideIndices;
            colours.map = wideMap.data();
        }
        colours.premultiplied = withAlpha &&
                                (photometric == PHOTOMETRIC_RGB || photometric == PHOTOMETRIC_MINISBLACK || cmykSamples) &&
                                AlphaIsAssociated(tif);
        ReadStrips(tif, samples, bitsPerSample, colours);
    }
    Orient(orientation);
}

// The transposing orientations turn and then flip the turned picture, which
// swaps whole rows, where a mirror would reverse every row.
void CDibImageTIF::Orient(WORD orientation)
{
    switch (orientation) {
    case ORIENTATION_TOPRIGHT: Mirror(); break;
    case ORIENTATION_BOTRIGHT: Flip(); Mirror(); break;
    case ORIENTATION_BOTLEFT: Flip(); break;
    case ORIENTATION_LEFTTOP: RotateLeft(); Flip(); break;
    case ORIENTATION_RIGHTTOP: RotateRight(); break;
    case ORIENTATION_RIGHTBOT: RotateRight(); Flip(); break;
    case ORIENTATION_LEFTBOT: RotateLeft(); break;
    default: break;
    }
}

// Tiled YCbCr pages of 8-bit samples together, coded other than as JPEG,
// whose tiles hold whole blocks of the subsampling: libtiff's RGBA reader
// takes the chroma of a partial last column of tiles from the wrong blocks at
// 4 x 4, so these are read here.
bool CDibImageTIF::OwnYCbCrTiles(TIFF* tif, WORD samples, WORD bitsPerSample)
{
    uint16_t photometric = 0, planar = PLANARCONFIG_CONTIG, compression = COMPRESSION_NONE, across = 0, down = 0;
    uint32_t tileWidth = 0, tileLength = 0;
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetField(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    const auto step = [](uint16_t n) { return n == 1 || n == 2 || n == 4; };
    return photometric == PHOTOMETRIC_YCBCR && planar == PLANARCONFIG_CONTIG && samples == 3 && bitsPerSample == 8 &&
           compression != COMPRESSION_JPEG && compression != COMPRESSION_OJPEG && TIFFIsTiled(tif) &&
           TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth) && TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileLength) &&
           TIFFGetFieldDefaulted(tif, TIFFTAG_YCBCRSUBSAMPLING, &across, &down) && step(across) && step(down) &&
           tileWidth > 0 && tileLength > 0 && tileWidth % across == 0 && tileLength % down == 0;
}

// Each tile's blocks (the luma samples of across x down pixels, row by row,
// then their Cb and Cr) through libtiff's conversion of the page's
// coefficients and reference levels, as its RGBA reader converts them.
void CDibImageTIF::ReadYCbCrTiles(TIFF* tif)
{
    uint16_t across = 0, down = 0;
    uint32_t tileWidth = 0, tileLength = 0;
    float *luma = NULL, *reference = NULL;
    TIFFGetFieldDefaulted(tif, TIFFTAG_YCBCRSUBSAMPLING, &across, &down);
    TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileLength);
    TIFFGetFieldDefaulted(tif, TIFFTAG_YCBCRCOEFFICIENTS, &luma);
    TIFFGetFieldDefaulted(tif, TIFFTAG_REFERENCEBLACKWHITE, &reference);
    // Values the conversion would divide by zero with, or overflow on.
    if (!luma || !reference || !(luma[0] == luma[0]) || !(luma[1] == luma[1]) || luma[1] == 0 ||
        !(luma[2] == luma[2]))
        throw kCorrupted;
    for (int i = 0; i < 6; ++i)
        if (!(reference[i] > (float)(-0x7FFFFFFF + 128) && reference[i] < (float)0x7FFFFFFF)) throw kCorrupted;
    // The conversion's tables follow its header in one block.
    const size_t tableBytes = sizeof(TIFFYCbCrToRGB) + sizeof(long) + 4 * 256 * sizeof(TIFFRGBValue) +
                              2 * 256 * sizeof(int) + 3 * 256 * sizeof(int32_t);
    std::vector<uint64_t> table;
    Resize(table, tableBytes / sizeof(uint64_t) + 1, "No space for raster buffer");
    TIFFYCbCrToRGB* conversion = reinterpret_cast<TIFFYCbCrToRGB*>(table.data());
    if (TIFFYCbCrToRGBInit(conversion, luma, reference) < 0) throw kCorrupted;

    const DWORD width = head.biWidth, height = head.biHeight;
    const size_t blockBytes = (size_t)across * down + 2, blocksAcross = tileWidth / across;
    const size_t blockRowBytes = blocksAcross * blockBytes;
    const tmsize_t tileBytes = TIFFTileSize(tif);
    if (tileBytes <= 0 || (uint64_t)tileBytes % blockRowBytes || (uint64_t)tileBytes / blockRowBytes != tileLength / down)
        throw kCorrupted;
    std::vector<BYTE> tile;
    Resize(tile, (size_t)tileBytes, kCorrupted);
    for (DWORD ty = 0; ty < height; ty += tileLength) {
        if (info.escape) throw "Cancelled";
        ReportWorkShare(ty, height);
        // Only the rows of blocks the picture reaches are decoded.
        const DWORD rows = std::min<DWORD>(tileLength, height - ty);
        const tmsize_t want = (tmsize_t)(blockRowBytes * ((rows + down - 1) / down));
        for (DWORD tx = 0; tx < width; tx += tileWidth) {
            if (TIFFReadEncodedTile(tif, TIFFComputeTile(tif, tx, ty, 0, 0), tile.data(), want) < want)
                throw "Corrupted tiled TIFF file!";
            const DWORD columns = std::min<DWORD>(tileWidth, width - tx);
            for (DWORD y = 0; y < rows; ++y) {
                BYTE* dst = GetBits(height - 1 - (ty + y)) + (size_t)tx * 3;
                const BYTE* blocks = tile.data() + (y / down) * blockRowBytes;
                const size_t lumaRow = (size_t)(y % down) * across;
                for (DWORD x = 0; x < columns; ++x, dst += 3) {
                    const BYTE* block = blocks + (x / across) * blockBytes;
                    uint32_t r, g, b;
                    TIFFYCbCrtoRGB(conversion, block[lumaRow + x % across], block[across * down],
                                   block[across * down + 1], &r, &g, &b);
                    dst[0] = (BYTE)b;
                    dst[1] = (BYTE)g;
                    dst[2] = (BYTE)r;
                }
            }
        }
    }
}

// Reads bands of rows through libtiff's RGBA reader, whose rows come bottom
// row first within each band. Of the pages left to it, it gives none its
// alpha: pages with alpha go the strip route.
void CDibImageTIF::ReadRgba(TIFF* tif)
{
    char message[1024];
    TIFFRGBAImage img;
    if (!TIFFRGBAImageOK(tif, message) || !TIFFRGBAImageBegin(&img, tif, 1, message)) throw kCorrupted;
    struct End {
        TIFFRGBAImage* img;
        ~End() { TIFFRGBAImageEnd(img); }
    } end = {&img};

    LentRawBuffer lent(tif, UncompressedTileBytes(tif));
    const DWORD width = head.biWidth, height = head.biHeight;
    const DWORD band = std::max<DWORD>(1, std::min<DWORD>(height, (DWORD)(16u << 20) / width));
    std::vector<uint32_t> raster;
    Resize(raster, (size_t)width * band, "No space for raster buffer");
    for (DWORD top = 0; top < height; top += band) {
        ReportWorkShare(top, height);
        const DWORD rows = std::min(band, height - top);
        img.row_offset = (int)top;
        img.col_offset = 0;
        if (!TIFFRGBAImageGet(&img, raster.data(), width, rows)) throw kCorrupted;
        for (DWORD r = 0; r < rows; ++r) {
            if (info.escape) throw "Cancelled";
            const DWORD y = height - top - rows + r;  // raster row r is the band's r-th row from its bottom
            const uint32_t* src = raster.data() + (size_t)r * width;
            BYTE* dst = GetBits(y);
            for (DWORD x = 0; x < width; ++x, dst += 3) {
                dst[0] = (BYTE)TIFFGetB(src[x]);
                dst[1] = (BYTE)TIFFGetG(src[x]);
                dst[2] = (BYTE)TIFFGetR(src[x]);
            }
        }
    }
}

void CDibImageTIF::SetStripPalette(TIFF* tif, WORD bitsPerSample, WORD photometric)
{
    RGBQUAD* pal = GetPalette();
    const DWORD entries = head.biClrUsed;
    if (!pal || !entries) return;
    memset(pal, 0, entries * sizeof(RGBQUAD));
    // Samples narrower than a byte are unpacked to one index each, so the
    // grey ramp spans their own range.
    const DWORD levels = bitsPerSample < 8 ? (1u << bitsPerSample) : entries;
    const DWORD step = levels > 1 ? 255 / (levels - 1) : 255;
    if (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE) {
        for (DWORD i = 0; i < levels && i < entries; ++i) {
            BYTE v = (BYTE)(photometric == PHOTOMETRIC_MINISBLACK ? i * step : 255 - i * step);
            pal[i].rgbRed = pal[i].rgbGreen = pal[i].rgbBlue = v;
        }
    } else if (photometric == PHOTOMETRIC_PALETTE) {
        const std::vector<RGBQUAD> map = ColourMapOf(tif, bitsPerSample);
        memcpy(pal, map.data(), std::min<size_t>(map.size(), entries) * sizeof(RGBQUAD));
    }
}

// Samples in separate planes, each a whole number of bytes, are read plane by
// plane and laid side by side as samples together are, so that a page reads
// as its twin with samples together does.
void CDibImageTIF::ReadStrips(TIFF* tif, WORD samples, WORD bitsPerSample, StripColours colours)
{
    const DWORD width = head.biWidth, height = head.biHeight;
    uint16_t planar = PLANARCONFIG_CONTIG;
    TIFFGetField(tif, TIFFTAG_PLANARCONFIG, &planar);
    const WORD planes = planar == PLANARCONFIG_SEPARATE ? samples : 1;
    const WORD planeSamples = samples / planes;
    // A row of one plane: the whole row when the samples are together.
    const tmsize_t scanline = TIFFScanlineSize(tif);
    if (scanline <= 0) throw kCorrupted;
    const bool tiled = TIFFIsTiled(tif) != 0;
    uint32_t tileWidth = 0, bandRows = height;
    if (tiled) {
        TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &bandRows);
        if (tileWidth == 0 || bandRows == 0) throw kCorrupted;
    } else {
        TIFFGetField(tif, TIFFTAG_ROWSPERSTRIP, &bandRows);
    }
    // A tile may reach far below the picture: a band holds only the rows the
    // picture has, and of each tile only those rows are decoded.
    bandRows = std::max<uint32_t>(1, std::min<uint32_t>(bandRows, height));
    // Rows are stored from the band where libtiff leaves them, scanline after scanline.
    const size_t planeRowBytes = (size_t)scanline, rowBytes = planeRowBytes * planes;
    std::vector<BYTE> bandBuffer, planeBuffer, tile, levels;
    Resize(bandBuffer, rowBytes * bandRows, kCorrupted);
    if (planes > 1) Resize(planeBuffer, planeRowBytes * bandRows, kCorrupted);
    const bool narrowWithAlpha = bitsPerSample < 8 && samples > 1;
    if (narrowWithAlpha) Resize(levels, (size_t)width * 2, kCorrupted);
    const tmsize_t tileRow = tiled ? TIFFTileRowSize(tif) : 0;
    if (tiled) {
        if (tileRow <= 0) throw kCorrupted;
        Resize(tile, (size_t)tileRow * bandRows, kCorrupted);
    }

    for (DWORD top = 0; top < height; top += bandRows) {
        if (info.escape) throw "Cancelled";
        ReportWorkShare(top, height);
        const DWORD rows = std::min<DWORD>(bandRows, height - top);
        for (WORD p = 0; p < planes; ++p) {
            BYTE* band = planes > 1 ? planeBuffer.data() : bandBuffer.data();
            if (tiled) {
                const tmsize_t want = (tmsize_t)rows * tileRow;
                for (DWORD x = 0; x < width; x += tileWidth) {
                    if (TIFFReadEncodedTile(tif, TIFFComputeTile(tif, x, top, 0, p), tile.data(), want) < want)
                        throw "Corrupted tiled TIFF file!";
                    const size_t column = (size_t)x * planeSamples * bitsPerSample / 8;
                    const size_t bytes = std::min<size_t>((size_t)tileRow, planeRowBytes - column);
                    TileToStrip(band + column, tile.data(), rows, (DWORD)bytes, (DWORD)(planeRowBytes - bytes),
                                (DWORD)(tileRow - bytes));
                }
            } else {
                const tmsize_t want = (tmsize_t)rows * scanline;
                if (TIFFReadEncodedStrip(tif, TIFFComputeStrip(tif, top, p), band, want) < want) throw kCorrupted;
            }
            if (planes > 1)
                InterleavePlane(bandBuffer.data(), planeBuffer.data(), rows, p, samples, bitsPerSample, planeRowBytes);
        }
        for (DWORD r = rows; r-- > 0;) {
            const DWORD y = height - 1 - (top + r);
            BYTE* row = bandBuffer.data() + r * rowBytes;
            if (!narrowWithAlpha) {
                StoreBandRow(y, row, samples, bitsPerSample, colours);
                continue;
            }
            SpreadLevelAndAlpha(row, levels.data(), width, samples, bitsPerSample, colours.premultiplied);
            StoreBandRow(y, levels.data(), 2, 8, StripColours{});
        }
    }
}

// Rows of plane p (rows of planeRowBytes, one plane's row for each plane in
// a row of the band) into their places among the band's samples together:
// samples of whole bytes copied, narrower ones packed as samples together
// are.
void CDibImageTIF::InterleavePlane(BYTE* band, const BYTE* plane, DWORD rows, WORD p, WORD samples,
                                   WORD bitsPerSample, size_t planeRowBytes)
{
    const DWORD width = head.biWidth;
    const size_t bytes = bitsPerSample / 8, step = (size_t)samples * bytes;
    const uint32_t most = (1u << bitsPerSample) - 1;
    for (DWORD r = 0; r < rows; ++r) {
        const BYTE* src = plane + (size_t)r * planeRowBytes;
        BYTE* dst = band + (size_t)r * planeRowBytes * samples;
        if (bytes) {
            for (DWORD x = 0; x < width; ++x) memcpy(dst + x * step + p * bytes, src + (size_t)x * bytes, bytes);
            continue;
        }
        for (DWORD x = 0; x < width; ++x) {
            const size_t from = (size_t)x * bitsPerSample, to = ((size_t)x * samples + p) * bitsPerSample;
            const uint32_t v = (src[from / 8] >> (8 - bitsPerSample - from % 8)) & most;
            const uint32_t shift = 8 - bitsPerSample - to % 8;
            dst[to / 8] = (BYTE)((dst[to / 8] & ~(most << shift)) | v << shift);
        }
    }
}

// One row as libtiff delivered it, into stored row y.
void CDibImageTIF::StoreBandRow(DWORD y, BYTE* row, WORD samples, WORD bitsPerSample, StripColours colours)
{
    const DWORD width = head.biWidth;
    if (colours.model == StripColours::kWideIndices) {
        StoreWideIndexRow(y, row, samples, colours.map);
        return;
    }
    const bool premultiplied = colours.premultiplied;
    // The colours and the alpha: samples after them are left out.
    const WORD colourCount = colours.model == StripColours::kCmyk ? 4 : head.biBitCount == 24 ? 3 : 1;
    const WORD kept = colourCount + (alpha ? 1 : 0);
    if (bitsPerSample == 16)
        NarrowSamples<true>(row, width, samples, kept, premultiplied);
    else if (premultiplied || samples != kept)
        NarrowSamples<false>(row, width, samples, kept, premultiplied);
    BYTE* dst = GetBits(y);
    if (kept == 1) {
        if (head.biBitCount == 8 && bitsPerSample < 8) {
            // Narrow samples, unpacked to one index each.
            const SpreadTable& spread = Spread(bitsPerSample);
            const DWORD per = 8 / bitsPerSample, whole = width / per;
            for (DWORD i = 0; i < whole; ++i) memcpy(dst + (size_t)i * per, spread[row[i]].data(), per);
            for (DWORD x = whole * per; x < width; ++x) dst[x] = spread[row[whole]][x - whole * per];
        } else {
            size_t bytes = ((size_t)width * head.biBitCount + 7) / 8;
            memcpy(dst, row, std::min<size_t>(bytes, info.effWidth));
        }
        return;
    }
    BYTE* a = alpha ? alpha + (size_t)y * width : NULL;
    if (kept == 2) {
        for (DWORD x = 0; x < width; ++x) {
            dst[x] = row[2 * x];
            a[x] = row[2 * x + 1];
        }
        return;
    }
    for (DWORD x = 0; x < width; ++x) {
        const BYTE* s = row + (size_t)x * kept;
        BYTE* d = dst + 3 * x;
        if (colours.model == StripColours::kLab) {
            LabToBgr(s[0], (signed char)s[1], (signed char)s[2], d);
        } else if (colours.model == StripColours::kCmyk) {
            CmykToBgr(s, d);
        } else {
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
        }
        if (a) a[x] = s[colourCount];
    }
}

// A row of 16-bit indices (and alpha, where a sample follows them) as
// libtiff delivered it, into stored row y through the colour map.
void CDibImageTIF::StoreWideIndexRow(DWORD y, const BYTE* row, WORD samples, const RGBQUAD* map)
{
    const DWORD width = head.biWidth;
    const auto at = [row](size_t i) {
        uint16_t v;
        memcpy(&v, row + 2 * i, 2);
        return v;
    };
    BYTE* dst = GetBits(y);
    BYTE* a = alpha ? alpha + (size_t)y * width : NULL;
    for (DWORD x = 0; x < width; ++x, dst += 3) {
        const RGBQUAD& c = map[at((size_t)x * samples)];
        dst[0] = c.rgbBlue;
        dst[1] = c.rgbGreen;
        dst[2] = c.rgbRed;
        if (a) a[x] = (BYTE)(at((size_t)x * samples + 1) >> 8);
    }
}

// ---------------------------------------------------------------------------
// Writing

bool CDibImageTIF::Encode(CDibFile* stream, bool append)
{
    if (EncodeSafeCheck(stream)) {
        CloseHandle();
        return false;
    }
    try {
        if (!m_tif) {
            // An empty stream (a file opened for writing only) is written
            // from scratch; anything else gets the pages appended.
            m_tif = TiffStreamOpen(stream, stream->Size() > 0 ? "a" : "w");
            if (!m_tif) throw "initialization fail";
        }
        m_multipage = append || m_pages > 0;
        ++m_pages;
        if (!EncodeBody(m_tif, m_multipage, m_pages, m_pages)) throw "Error saving TIFF file";
        if (append) {
            if (!TIFFWriteDirectory(m_tif)) throw "Error saving TIFF directory";
        } else if (!CloseHandle()) {
            throw "Error saving TIFF file";
        }
        return true;
    } catch (const char* text) {
        CopyErrorText(info.lastError, text);
        CloseHandle();
        return false;
    }
}

bool CDibImageTIF::Encode(CDibFile* stream, CDibImage** pages, int count)
{
    if (!stream) {
        CopyErrorText(info.lastError, "invalid file pointer");
        return false;
    }
    if (!pages || count <= 0) {
        CopyErrorText(info.lastError, "multipage TIFF, no images!");
        return false;
    }
    // libtiff reads earlier directories back to link a new one, which a file
    // opened for writing only cannot give: the pages are put together in
    // memory and then written out whole.
    CDibMemFile memory;
    if (!memory.Open()) {
        CopyErrorText(info.lastError, "Error saving TIFF file");
        return false;
    }
    CDibImageTIF work;
    for (int i = 0; i < count; ++i) {
        if (!pages[i]) {
            CopyErrorText(info.lastError, "Bad image pointer");
            return false;
        }
        work.Ghost(pages[i]);
        if (!work.Encode(&memory, true)) {
            CopyErrorText(info.lastError, "Error saving TIFF file");
            return false;
        }
    }
    const size_t size = (size_t)memory.Size();
    if (!work.CloseHandle() || stream->Write(memory.GetBuffer(false), 1, size) != size) {
        CopyErrorText(info.lastError, "Error saving TIFF file");
        return false;
    }
    return true;
}

bool CDibImageTIF::EncodeBody(TIFF* tif, bool multipage, int page, int pages)
{
    const DWORD width = head.biWidth, height = head.biHeight;
    const WORD bpp = head.biBitCount;
    const bool colour = bpp == 24;
    uint16_t samples = colour ? (alpha ? 4 : 3) : (bpp == 8 && alpha ? 2 : 1);
    const uint16_t bitsPerSample = colour ? 8 : bpp;
    const RGBQUAD* pal = GetPalette();

    uint16_t photometric;
    bool invert = false;
    if (bpp == 1 && IsBlackAndWhite(pal, head.biClrUsed)) {
        // Bit 0 is written as the brighter colour.
        invert = CompareColors(&pal[0], &pal[1]) < 0;
        photometric = PHOTOMETRIC_MINISWHITE;
    } else if (bpp == 4 || bpp == 8) {
        photometric = IsGreyRamp(pal, head.biClrUsed, bpp) ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_PALETTE;
    } else {
        photometric = bpp == 1 ? PHOTOMETRIC_PALETTE : PHOTOMETRIC_RGB;
    }

    uint32_t compression = info.encodeOption;
    if (!compression)
        compression = bpp == 1 ? COMPRESSION_CCITTFAX4 : bpp == 8 ? COMPRESSION_PACKBITS
                      : colour ? COMPRESSION_JPEG : COMPRESSION_NONE;

    bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width) && TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height) &&
              TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples) &&
              TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bitsPerSample) &&
              TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric) &&
              TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
              TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) &&
              TIFFSetField(tif, TIFFTAG_XRESOLUTION, (float)info.xDPI) &&
              TIFFSetField(tif, TIFFTAG_YRESOLUTION, (float)info.yDPI) &&
              TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    if (!ok) return false;
    if (samples == 2 || samples == 4) {
        // The last sample is alpha, not a colour channel.
        uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (multipage) {
        char name[32];
        snprintf(name, sizeof name, "Page %d", page);
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tif, TIFFTAG_PAGENUMBER, (uint16_t)page, (uint16_t)pages);
        TIFFSetField(tif, TIFFTAG_PAGENAME, name);
    } else {
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, 0);
    }
    if (photometric == PHOTOMETRIC_PALETTE) {
        std::vector<uint16_t> map(3 * 256, 0);
        for (DWORD i = 0; i < head.biClrUsed && i < 256; ++i) {
            map[i] = (uint16_t)(pal[i].rgbRed * 257);
            map[256 + i] = (uint16_t)(pal[i].rgbGreen * 257);
            map[512 + i] = (uint16_t)(pal[i].rgbBlue * 257);
        }
        TIFFSetField(tif, TIFFTAG_COLORMAP, map.data(), map.data() + 256, map.data() + 512);
    }
    uint32_t rowsPerStrip = TIFFDefaultStripSize(tif, 0);
    // Differencing works on whole samples: below 8 bits libtiff refuses it.
    if (compression == COMPRESSION_LZW && bitsPerSample >= 8)
        TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    if (compression == COMPRESSION_JPEG) {
        TIFFSetField(tif, TIFFTAG_JPEGQUALITY, (int)info.jpegQuality);
        rowsPerStrip = (rowsPerStrip + 7) / 8 * 8;
    }
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);

    std::vector<BYTE> row((size_t)width * 4 + info.effWidth);
    for (DWORD y = height; y-- > 0;) {
        const BYTE* src = GetBits(y);
        const BYTE* a = alpha ? alpha + (size_t)y * width : NULL;
        BYTE* out = row.data();
        if (samples == 1) {
            memcpy(out, src, info.effWidth);
            if (invert)
                for (DWORD i = 0; i < info.effWidth; ++i) out[i] = (BYTE)~out[i];
        } else if (samples == 2) {
            for (DWORD x = 0; x < width; ++x) out[2 * x] = src[x], out[2 * x + 1] = a[x];
        } else {
            for (DWORD x = 0; x < width; ++x, src += 3) {
                *out++ = src[2];
                *out++ = src[1];
                *out++ = src[0];
                if (samples == 4) *out++ = a[x];
            }
        }
        if (TIFFWriteScanline(tif, row.data(), height - 1 - y, 0) < 0) return false;
        ReportWorkShare(height - y, height);
    }
    return true;
}
