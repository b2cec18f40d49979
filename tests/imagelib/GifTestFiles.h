// GIF files built byte by byte for the GIF tests, by a writer of the tests'
// own, independent of the codec under test.
#pragma once

#include "DibImageGIF.h"
#include "DibMemFile.h"
#include "FormatTestUtil.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace giftest {

using codectest::Append16;
using codectest::Bytes;

inline void PutSubBlocks(Bytes& b, const Bytes& data)
{
    for (size_t i = 0; i < data.size(); i += 255) {
        const size_t n = std::min<size_t>(255, data.size() - i);
        b.push_back((uint8_t)n);
        b.insert(b.end(), data.begin() + i, data.begin() + i + n);
    }
    b.push_back(0);
}

// LZW data that any decoder reads without a table: one code a pixel at a fixed
// width, with a clear code before the decoder would widen its codes.
inline Bytes FlatLzw(const Bytes& indices, int codeSize)
{
    const int clear = 1 << codeSize, width = codeSize + 1, perClear = clear - 2;
    Bytes packed;
    uint32_t acc = 0;
    int bits = 0;
    auto code = [&](int c) {
        acc |= (uint32_t)c << bits;
        for (bits += width; bits >= 8; bits -= 8, acc >>= 8) packed.push_back((uint8_t)acc);
    };
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i % perClear == 0) code(clear);
        code(indices[i]);
    }
    code(clear + 1);
    if (bits > 0) packed.push_back((uint8_t)acc);
    Bytes out;
    out.push_back((uint8_t)codeSize);
    PutSubBlocks(out, packed);
    return out;
}

// Table entry i is (i * 40 + shift, 255 - i * 20, i * 7 + 3 * shift): a
// shift gives a table of other colours.
inline void PutTable(Bytes& b, int entries, int shift = 0)
{
    for (int i = 0; i < entries; ++i) {
        b.push_back((uint8_t)(i * 40 + shift));
        b.push_back((uint8_t)(255 - i * 20));
        b.push_back((uint8_t)(i * 7 + 3 * shift));
    }
}

inline Bytes ScreenHeader(int w, int h, int globalEntries, uint8_t background = 0)
{
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    Append16(b, w);
    Append16(b, h);
    int code = 0;
    while ((2 << code) < globalEntries) ++code;
    b.push_back(globalEntries ? (uint8_t)(0x80 | code) : 0);
    b.push_back(background);
    b.push_back(0);
    if (globalEntries) PutTable(b, 2 << code);
    return b;
}

inline void PutGce(Bytes& b, int disposal, int transIndex, int delay = 0)
{
    const uint8_t flags = (uint8_t)((disposal << 2) | (transIndex >= 0 ? 1 : 0));
    const Bytes gce = {0x21, 0xF9, 4, flags, (uint8_t)delay, (uint8_t)(delay >> 8),
                       (uint8_t)(transIndex >= 0 ? transIndex : 0), 0};
    b.insert(b.end(), gce.begin(), gce.end());
}

inline void PutImage(Bytes& b, int left, int top, int w, int h, const Bytes& indices, int codeSize = 2,
                     uint8_t flags = 0, int localEntries = 0, int localShift = 0)
{
    b.push_back(',');
    Append16(b, left);
    Append16(b, top);
    Append16(b, w);
    Append16(b, h);
    b.push_back(flags);
    if (localEntries) PutTable(b, localEntries, localShift);
    const Bytes data = FlatLzw(indices, codeSize);
    b.insert(b.end(), data.begin(), data.end());
}

inline Bytes Filled(size_t n, uint8_t v) { return Bytes(n, v); }

// Pixel index at (x, row counted from the top).
inline BYTE TopIndex(const CDibImage& img, LONG x, LONG rowFromTop)
{
    return img.GetPixelIndex(x, (LONG)img.GetHeight() - 1 - rowFromTop);
}

inline bool DecodeGif(CDibImageGIF& gif, const Bytes& bytes)
{
    Bytes copy(bytes);
    CDibMemFile in(copy.data(), (DWORD)copy.size());
    return gif.Decode(&in);
}

// Five frames of 4 x 2; each after the first changes one pixel of the top
// row and leaves the picture in place.
inline Bytes FiveFrames()
{
    Bytes b = ScreenHeader(4, 2, 4);
    PutImage(b, 0, 0, 4, 2, Filled(8, 1));
    for (int f = 1; f < 5; ++f) {
        PutGce(b, 1, 0, f * 10);
        // Index 0 is transparent: only the pixel at x = f - 1 of the top row changes.
        Bytes px = {0, 0, 0, 0};
        px[f - 1] = (uint8_t)(1 + f % 3);
        PutImage(b, 0, 0, 4, 1, px);
    }
    b.push_back(';');
    return b;
}

// A frame of the composition tables: its place, the disposal it asks for,
// its transparent index (-1: none), the shift of a colour table of its own
// (-1: it takes the global one) and whether its rows are stored interlaced.
// Its pixel (x, y) holds FrameIndex.
struct FrameSpec {
    int left, top, w, h, disposal, trans, localShift;
    bool interlaced = false;
};

// The frame's rows in the order an interlaced file holds them, else top to bottom.
inline std::vector<int> StoredRows(int h, bool interlaced)
{
    if (!interlaced) {
        std::vector<int> rows;
        for (int y = 0; y < h; ++y) rows.push_back(y);
        return rows;
    }
    const int passStart[4] = {0, 4, 2, 1}, passStep[4] = {8, 8, 4, 2};
    std::vector<int> rows;
    for (int pass = 0; pass < 4; ++pass)
        for (int y = passStart[pass]; y < h; y += passStep[pass]) rows.push_back(y);
    return rows;
}

inline uint8_t FrameIndex(int x, int y, int frame) { return (uint8_t)((x + 2 * y + frame) % 4); }

// Colour of entry i of a table of the given shift, as PutTable writes it.
inline RGBQUAD TableColour(int i, int shift)
{
    return RGBQUAD{(BYTE)(i * 7 + 3 * shift), (BYTE)(255 - i * 20), (BYTE)(i * 40 + shift), 0};
}

// A file of four-colour frames on a screen of sw x sh.
inline Bytes FramesFile(int sw, int sh, bool global, uint8_t background, const std::vector<FrameSpec>& frames)
{
    Bytes b = ScreenHeader(sw, sh, global ? 4 : 0, background);
    for (size_t k = 0; k < frames.size(); ++k) {
        const FrameSpec& f = frames[k];
        PutGce(b, f.disposal, f.trans, 10);
        Bytes indices;
        for (const int y : StoredRows(f.h, f.interlaced))
            for (int x = 0; x < f.w; ++x) indices.push_back(FrameIndex(x, y, (int)k));
        const bool local = f.localShift >= 0;
        const uint8_t flags = (uint8_t)((local ? 0x81 : 0) | (f.interlaced ? 0x40 : 0));
        PutImage(b, f.left, f.top, f.w, f.h, indices, 2, flags, local ? 4 : 0, local ? f.localShift : 0);
    }
    b.push_back(';');
    return b;
}

// A file of FramesFile's frames, on a screen holding them all, with 3 as
// the background index.
struct FramesCase {
    std::string name;
    int sw, sh;
    bool global;
    std::vector<FrameSpec> frames;

    Bytes File() const { return FramesFile(sw, sh, global, 3, frames); }
};

// A 200 x 150 screen whose first frame (100 x 75, at the origin or not) is
// smaller than it, then a frame over the whole screen, then (in three-frame
// files) a 70 x 55 one at the bottom right; every frame asks for one disposal.
inline std::vector<FramesCase> SmallFirstFrameCases()
{
    std::vector<FramesCase> cases;
    for (bool global : {true, false})
        for (int origin : {0, 1})
            for (int disposal : {0, 1, 2})
                for (int count : {2, 3}) {
                    std::vector<FrameSpec> frames = {{50 * origin, 40 * origin, 100, 75, disposal, -1, global ? -1 : 10},
                                                     {0, 0, 200, 150, disposal, -1, global ? -1 : 20},
                                                     {130, 95, 70, 55, disposal, -1, global ? -1 : 30}};
                    frames.resize(count);
                    const std::string name = std::string(global ? "global table" : "own tables") +
                                             ", first frame at " + (origin ? "(50, 40)" : "(0, 0)") + ", disposal " +
                                             std::to_string(disposal) + ", " + std::to_string(count) + " frames";
                    cases.push_back({name, 200, 150, global, frames});
                }
    return cases;
}

// A 40 x 30 screen: frames with holes (index 2 transparent), one put back
// as it found the screen, one cleared to the background colour or to its
// transparent index, frames of their own colours.
inline std::vector<FramesCase> DisposalCases()
{
    return {
        {"holes over the frame before", 40, 30, true,
         {{0, 0, 40, 30, 1, -1, -1}, {5, 4, 20, 15, 1, 2, -1}, {30, 20, 10, 10, 1, 2, -1}}},
        {"put back, then cleared by its transparent index", 40, 30, true,
         {{0, 0, 40, 30, 1, -1, -1}, {5, 4, 20, 15, 3, -1, -1}, {10, 10, 25, 18, 2, 2, -1}, {0, 0, 8, 6, 1, -1, -1}}},
        {"a first frame with holes, cleared to the background", 40, 30, true,
         {{3, 2, 30, 20, 2, 1, -1}, {20, 15, 20, 15, 1, -1, -1}, {0, 0, 6, 6, 0, -1, -1}}},
        {"own colours, put back over a frame of others", 40, 30, false,
         {{0, 0, 40, 30, 1, -1, 10}, {1, 1, 12, 9, 3, 2, 20}, {2, 2, 30, 20, 2, -1, 30}, {0, 0, 4, 4, 1, 0, 40}}},
        {"an interlaced frame after the first", 40, 30, true,
         {{0, 0, 40, 30, 1, -1, -1}, {3, 5, 30, 19, 1, -1, -1, true}}},
    };
}

}  // namespace giftest
