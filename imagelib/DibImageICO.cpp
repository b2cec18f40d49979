// CDibImageICO: icon directory, bitmap entries of 1, 4, 8, 24 and 32 bits,
// PNG-compressed entries, and the AND mask.
#include "DibImageICO.h"

#include "DibFormat.h"
#include "DibImagePNG.h"
#include "DibReader.h"
#include "DibWriter.h"
#include "ShownOpacity.h"

#include <cstring>
#include <vector>

namespace {

const char kNotIcon[] = "Not an icon file";
const char kTruncated[] = "Icon file is truncated";

// The top byte is cast to DWORD before the shift: as a plain int, a value of 0x80 or more would be
// shifted into the sign bit.
DWORD Le32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((DWORD)p[3] << 24); }
WORD Le16(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }

bool SameRgb(const RGBQUAD& a, const RGBQUAD& b)
{
    return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed;
}

}  // namespace

// Reads the picture that info.frame selects. Failures below arrive as thrown text and end up in
// info.lastError with a false return; a thrown null means the text was stored before the throw.
bool CDibImageICO::Decode(CDibFile* stream)
{
    if (!stream) return false;
    // Offsets in the directory count from the start of the icon data, so this position is kept for
    // an icon that begins partway into the stream.
    const LONG start = stream->Tell();
    try {
        BYTE header[6];
        CDibReader in(stream, kNotIcon);
        in.Read(header, sizeof(header));
        // The first word must be 0 and the type word 1; a file with any other type is refused
        // here.
        if (Le16(header) != 0 || Le16(header + 2) != 1) throw kNotIcon;
        const int count = Le16(header + 4);
        // Set before the frame number is checked, so the count is known even when the requested
        // frame does not exist. With a count of 0 every frame number fails that check.
        info.numFrames = count;
        // A directory the file has no room for is refused before it is made.
        CDibReader entries(stream, kTruncated);
        entries.Require((uint64_t)count * 16);
        std::vector<BYTE> directory((size_t)count * 16);
        entries.Read(directory.data(), directory.size());
        if (info.frame < 0 || info.frame >= count) throw "Icon not found";
        DecodeEntry(stream, &directory[(size_t)info.frame * 16], start);
    } catch (const char* text) {
        if (text) CopyErrorText(info.lastError, text);
        return false;
    }
    return true;
}

void CDibImageICO::DecodeEntry(CDibFile* stream, const BYTE* entry, LONG start)
{
    CDibReader in(stream, kTruncated);
    const DWORD offset = Le32(entry + 12);
    // The first test keeps start + offset within a signed 32-bit LONG; it must come before the
    // addition, which could overflow.
    if (offset > 0x7FFFFFFF - (DWORD)start || !stream->Seek(start + (LONG)offset, 0)) throw kTruncated;

    BYTE bih[40];
    in.Read(bih, sizeof(bih));
    if (memcmp(bih, "\x89PNG", 4) == 0) {
        // Large icons are stored as whole PNG files.
        if (!stream->Seek(start + (LONG)offset, 0)) throw kTruncated;
        CDibImagePNG png;
        if (!png.Decode(stream)) {
            CopyErrorText(info.lastError, png.GetLastError()[0] ? png.GetLastError() : "Bad PNG icon");
            throw (const char*)NULL;  // the text is in place already
        }
        // The frame count and number belong to the icon directory, not to the embedded PNG, so
        // they are saved before Transfer and put back after it.
        const LONG frames = info.numFrames, frame = info.frame;
        Transfer(png);
        info.type = 5;
        info.numFrames = frames;
        info.frame = frame;
        return;
    }

    // A width or height byte of 0 stands for 256.
    const DWORD width = entry[0] ? entry[0] : 256;
    // The size comes from the directory, not from the bitmap header, whose height also counts the
    // mask rows: Encode writes height * 2 there.
    const DWORD height = entry[1] ? entry[1] : 256;
    const WORD bitCount = Le16(bih + 14);
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        throw "Unsupported icon bit depth";
    // A palette is taken to be full, with 4 bytes for each of the 2^bitCount entries: 4 << 4 is 64
    // bytes for 16 colours, 4 << 8 is 1024 for 256.
    const uint64_t paletteBytes = bitCount <= 8 ? 4u << bitCount : 0;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words, 16
    // bytes. The check precedes Create so that a short file fails before the picture is allocated.
    // The mask is left out of the sum because it may be absent.
    in.Require(paletteBytes + (uint64_t)((width * bitCount + 31) / 32 * 4) * height);
    if (!Create(width, height, bitCount, 5)) throw "Can't allocate memory";

    const DWORD colors = GetNumColors();
    if (colors) {
        std::vector<RGBQUAD> palette(colors);
        in.Read(palette.data(), colors * sizeof(RGBQUAD));
        SetPalette(palette.data(), colors);
    }

    // 32-bit pixels are split: three colour bytes go into the picture's row and the fourth into
    // the alpha plane. Such rows need no padding, so src runs straight through the block.
    if (bitCount == 32) {
        std::vector<BYTE> pixels((size_t)width * height * 4);
        in.Read(pixels.data(), pixels.size());
        AlphaCreate();
        if (!AlphaIsValid()) throw "Can't allocate memory";
        const BYTE* src = pixels.data();
        for (DWORD y = 0; y < height; ++y) {
            BYTE* dst = GetBits(y);
            for (DWORD x = 0; x < width; ++x, src += 4) {
                memcpy(dst + 3 * x, src, 3);
                AlphaSet((LONG)x, (LONG)y, src[3]);
            }
        }
    } else {
        // One read fills all rows, which relies on the picture's rows having the file's order and
        // 4-byte padding.
        in.Read(GetBits(0), (size_t)GetEffWidth() * height);
    }

    // The mask is optional: an entry that ends before it has no transparency.
    const DWORD maskRow = ((width + 31) / 32) * 4;
    std::vector<BYTE> mask((size_t)maskRow * height);
    try {
        in.Read(mask.data(), mask.size());
    } catch (const char*) {
        return;
    }
    ApplyMask(mask.data(), maskRow);
}

// Turns the mask into transparency. Masked pixels first get alpha 0; then, where the picture
// allows it, the alpha plane is replaced by a transparent colour or a transparent palette index.
void CDibImageICO::ApplyMask(const BYTE* mask, DWORD maskRow)
{
    const LONG width = (LONG)GetWidth(), height = (LONG)GetHeight();
    // The leftmost pixel is the top bit of its byte: x = 10 is byte 1, bit 0x80 >> 2 = 0x20.
    auto masked = [&](LONG x, LONG y) { return (mask[(size_t)y * maskRow + (x >> 3)] & (0x80 >> (x & 7))) != 0; };

    // Tells a plane made here, which holds only 0 and 255, from one read out of a 32-bit entry,
    // whose partial opacity must survive.
    const bool created = !AlphaIsValid();
    if (created) {
        AlphaCreate();
        if (!AlphaIsValid()) return;
        AlphaSet(255);
    }
    LONG maskedCount = 0;
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x)
            if (masked(x, y)) {
                AlphaSet(x, y, 0);
                ++maskedCount;
            }
    // Nothing is masked, so the opaque plane carries no information. Leaving here also ensures
    // that the 24-bit search below finds at least one masked pixel.
    if (created && maskedCount == 0) {
        AlphaDelete();
        return;
    }

    const WORD bpp = GetBpp();
    if (bpp == 24 && created) {
        // One masked colour becomes the transparent colour, unless a visible
        // pixel has it too: that pixel would vanish with it.
        bool single = true, first = true;
        RGBQUAD colour = {0, 0, 0, 0};
        for (LONG y = 0; y < height && single; ++y)
            for (LONG x = 0; x < width && single; ++x) {
                if (!masked(x, y)) continue;
                const RGBQUAD c = GetPixelColor(x, y);
                if (first) colour = c, first = false;
                else single = SameRgb(c, colour);
            }
        for (LONG y = 0; y < height && single; ++y)
            for (LONG x = 0; x < width && single; ++x)
                if (!masked(x, y) && SameRgb(GetPixelColor(x, y), colour)) single = false;
        if (single) {
            // SameRgb ignores the reserved byte, but Encode compares all four bytes with the
            // transparent colour, so it gets a fixed value.
            colour.rgbReserved = 0;
            SetTransColor(colour);
            // A 24-bit picture has no palette to index; any value but -1 tells Encode that a
            // transparent colour is set.
            SetTransIndex(0);
            AlphaDelete();
        }
    } else if (bpp <= 8) {
        // Looks for a palette entry no pixel uses, moves the masked pixels to it and makes it the
        // transparent index. If a 16-colour icon uses entries 0 to 6, entry 7 is taken. When every
        // entry is in use, the alpha plane stays.
        std::vector<bool> used(GetNumColors(), false);
        for (LONG y = 0; y < height; ++y)
            for (LONG x = 0; x < width; ++x) used[GetPixelIndex(x, y)] = true;
        for (size_t i = 0; i < used.size(); ++i) {
            if (used[i]) continue;
            for (LONG y = 0; y < height; ++y)
                for (LONG x = 0; x < width; ++x)
                    if (masked(x, y)) SetPixelIndex(x, y, (BYTE)i);
            SetTransIndex((LONG)i);
            AlphaDelete();
            break;
        }
    }
}

// Writes an icon file with a single entry: directory, bitmap header, palette if there is one,
// pixels, then the mask.
bool CDibImageICO::Encode(CDibFile* stream)
{
    if (EncodeSafeCheck(stream)) return false;
    try {
        const DWORD width = GetWidth(), height = GetHeight();
        if (!DibFitsWriter(*this, kDibIco)) throw "Can't save this image as icon";
        const DWORD colors = GetNumColors();
        if (colors && !GetPalette()) return false;

        // A 24-bit picture with an alpha plane is written as 32 bits per pixel, the only form here
        // that keeps partial opacity.
        const bool wide = GetBpp() == 24 && AlphaIsValid();
        const WORD bitCount = wide ? 32 : GetBpp();
        const DWORD pixelBytes = wide ? width * height * 4 : GetEffWidth() * height;
        const DWORD maskRow = ((width + 31) / 32) * 4;
        const DWORD maskBytes = maskRow * height;

        CDibWriter out(stream, "Write Error in icon file");
        out.U16LE(0);
        out.U16LE(1);
        out.U16LE(1);

        // The cast turns 256 into 0, which DecodeEntry reads back as 256.
        out.U8((BYTE)width);
        out.U8((BYTE)height);
        out.U8((BYTE)colors);
        out.U8(0);
        out.U16LE(0);
        out.U16LE(bitCount);
        // Size of all that follows the directory. For 16 x 16 at 4 bits: 128 of pixels + 64 of
        // palette + 64 of mask + 40 of header = 296.
        out.U32LE(pixelBytes + 4 * colors + maskBytes + 40);
        // The bitmap starts right after the 6-byte file header and one 16-byte directory entry.
        out.U32LE(22);

        out.U32LE(40);
        out.U32LE(width);
        // The header's height covers the pixel rows and the equally many mask rows.
        out.U32LE(height * 2);
        out.U16LE(1);
        out.U16LE(bitCount);
        out.U32LE(0);
        out.U32LE(pixelBytes);
        out.U32LE(0);
        out.U32LE(0);
        out.U32LE(0);
        out.U32LE(0);
        if (colors) out.Write(GetPalette(), colors * sizeof(RGBQUAD));

        if (wide) {
            std::vector<BYTE> line((size_t)width * 4);
            for (DWORD y = 0; y < height; ++y) {
                const BYTE* src = GetBits(y);
                for (DWORD x = 0; x < width; ++x) {
                    memcpy(&line[x * 4], src + 3 * x, 3);
                    line[x * 4 + 3] = AlphaGet((LONG)x, (LONG)y);
                }
                out.Write(line.data(), line.size());
            }
        } else {
            out.Write(GetBits(0), pixelBytes);
        }

        // Starting from zero leaves every pixel opaque and the padding bits clear; only
        // see-through pixels are set below.
        std::vector<BYTE> mask(maskBytes, 0);
        const bool alphaPlane = AlphaIsValid();
        const bool transparent = info.transIndex != -1;
        const RGBQUAD trans = GetTransColor();
        // A palette picture's see-through pixels are as the view shows its
        // entries: another entry of the transparent one's colour shows.
        auto isTransparent = [&](LONG x, LONG y) {
            if (colors) return EntryOpacity(*this, GetPixelIndex(x, y)) == 0;
            const RGBQUAD c = GetPixelColor(x, y);
            return transparent && memcmp(&c, &trans, sizeof(c)) == 0;
        };
        for (DWORD y = 0; y < height; ++y) {
            for (DWORD x = 0; x < width; ++x) {
                // Only alpha 0 sets the mask bit; a pixel with alpha 1 to 254 counts as visible.
                const bool clear = (alphaPlane && AlphaGet((LONG)x, (LONG)y) == 0) || isTransparent((LONG)x, (LONG)y);
                if (clear) mask[y * maskRow + (x >> 3)] |= (BYTE)(0x80 >> (x & 7));
            }
        }
        out.Write(mask.data(), mask.size());
    } catch (const char* text) {
        CopyErrorText(info.lastError, text);
        return false;
    }
    return true;
}
