#include "OptimalPalette.h"

#include "OctreeQuantizer.h"
#include "imagelib/DibImage.h"
#include "imagelib/DibRows.h"
#include "imagelib/WorkProgress.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

namespace {

// The colours of a true-colour picture in the order they first appear when
// it has no more than `most`; empty when it has more. The tree merges
// colours a level apart even when the palette has room for them all.
std::vector<RGBQUAD> FewColours(const CDibImage& picture, unsigned most)
{
    std::vector<uint64_t> seen((1u << 24) / 64);
    std::vector<RGBQUAD> colours;
    const LONG w = LONG(picture.GetWidth()), h = LONG(picture.GetHeight());
    for (LONG y = 0; y < h; ++y) {
        const BYTE* p = dibrows::Row(picture, y);
        for (LONG x = 0; x < w; ++x, p += 3) {
            const uint32_t key = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
            uint64_t& word = seen[key / 64];
            const uint64_t bit = uint64_t(1) << (key % 64);
            if (word & bit) continue;
            if (colours.size() == most) return {};
            word |= bit;
            colours.push_back(RGBQUAD{p[0], p[1], p[2], 0});
        }
    }
    return colours;
}

}  // namespace

bool ReduceToOptimalPalette(CDibImage& picture, bool errorDiffusion, unsigned colours)
{
    if (!picture.IsValid()) return false;
    if (picture.GetBpp() <= 8) return true;
    RGBQUAD palette[256] = {};
    if (colours == 0 || colours > 256) colours = 256;
    std::vector<RGBQUAD> few;
    try {
        few = FewColours(picture, colours);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!few.empty()) {
        std::copy(few.begin(), few.end(), palette);
        return picture.DecreaseBpp(8, errorDiffusion, palette, DWORD(few.size()));
    }
    // The tree is built on every core; the dither that maps the pixels onto
    // its palette goes row by row on one and takes about eight times as
    // long, the mapping without it (on every core, told only at its end)
    // about four times.
    const int treeShare = errorDiffusion ? 10 : 20;
    COctreeQuantizer quantizer(colours, 7);
    {
        ScopedProgressPart building(0, treeShare);
        if (!quantizer.ProcessImage(picture.GetDIB())) return false;
    }
    quantizer.GetColorTable(palette);
    const DWORD colors = quantizer.GetLeafCount() < colours ? quantizer.GetLeafCount() : colours;
    ScopedProgressPart mapping(treeShare, 100);
    return picture.DecreaseBpp(8, errorDiffusion, palette, colors);
}
