// Pictures and plain reference walks for the filter tests: random pictures of
// odd sizes at every depth, with and without a selection, alpha plane and
// transparent colour, and the selection walk written the simplest way.
#pragma once

#include "DibImage.h"
#include "DibTestPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace filtertest {

struct Picture {
    DWORD w, h, bpp;
    int selection;     // 0 none, 1 rectangle with holes, 2 empty mask
    bool alpha;
    bool transparent;  // a transparent index / colour is set
    uint32_t seed;
};

inline std::string Name(const Picture& p)
{
    std::ostringstream s;
    s << dibtest::Name(p.w, p.h, p.bpp) << "_sel" << p.selection << (p.alpha ? "_alpha" : "")
      << (p.transparent ? "_trans" : "") << "_" << p.seed;
    return s.str();
}

// Odd sizes at every depth; every depth with a selection; some with an alpha
// plane or a transparent colour.
inline std::vector<Picture> Pictures()
{
    std::vector<Picture> out;
    uint32_t seed = 1;
    const dibtest::Size sizes[] = {{1, 1}, {2, 3}, {5, 7}, {13, 11}, {17, 4}, {31, 9}};
    for (const dibtest::Size& s : sizes) {
        for (DWORD bpp : dibtest::AllDepths()) {
            for (int sel = 0; sel < 2; sel++) out.push_back({s.w, s.h, bpp, sel, sel == 1, false, seed++});
        }
    }
    out.push_back({23, 19, 24, 0, false, true, seed++});
    out.push_back({23, 19, 8, 1, false, true, seed++});
    out.push_back({23, 19, 24, 2, true, false, seed++});
    out.push_back({64, 40, 24, 1, true, true, seed++});
    out.push_back({150, 5, 24, 0, false, false, seed++});   // rows longer than the filters' blocks
    out.push_back({133, 6, 8, 1, false, true, seed++});
    return out;
}

inline std::unique_ptr<CDibImage> Make(const Picture& p)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(p.w, p.h, p.bpp, p.seed, p.alpha));
    std::mt19937 rng(p.seed * 7919u);
    if (p.selection == 1) {
        RECT r;
        r.left = LONG(rng() % p.w);
        r.right = LONG(r.left + 1 + rng() % p.w);
        r.bottom = LONG(rng() % p.h);
        r.top = LONG(r.bottom + 1 + rng() % p.h);
        img->SelectionAddRect(r);
        for (DWORD i = 0; i < p.w * p.h / 4; i++) img->SelectionRemovePixel(int(rng() % p.w), int(rng() % p.h));
    } else if (p.selection == 2) {
        img->SelectionCreate();
    }
    if (p.transparent) {
        img->SetTransIndex(LONG(rng() % (p.bpp == 24 ? 256 : img->GetNumColors())));
        img->SetTransColor(dibtest::Quad(BYTE(rng()), BYTE(rng()), BYTE(rng())));
    }
    return img;
}

// Pixels, palette and alpha equal (row padding aside); else the difference.
inline ::testing::AssertionResult Same(const CDibImage& expected, const CDibImage& actual)
{
    const std::string d = dibtest::Difference(expected, actual);
    if (d.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << d;
}

// The selection walk as the filters describe it: the selection box with the
// mask test, or the whole picture.
inline void WalkSelection(const CDibImage& img, const std::function<void(LONG, LONG)>& fn)
{
    LONG left = 0, bottom = 0, right = LONG(img.GetWidth()), top = LONG(img.GetHeight());
    if (img.SelectionIsValid()) {
        RECT r;
        img.SelectionGetBox(r);
        left = r.left;
        bottom = r.bottom;
        right = r.right;
        top = r.top;
    }
    for (LONG y = bottom; y < top; y++)
        for (LONG x = left; x < right; x++)
            if (img.SelectionIsInside(x, y)) fn(x, y);
}

// The C runtime's rand kept to 0 ... 32767.
inline int Rand15()
{
#if RAND_MAX > 32767
    return rand() & 0x7FFF;
#else
    return rand();
#endif
}

inline int Limit(double v)
{
    if (!(v > 0)) return 0;
    return v >= 255 ? 255 : int(v);
}

inline RGBQUAD Bgr(int r, int g, int b)
{
    return dibtest::Quad(BYTE(r), BYTE(g), BYTE(b), 0);
}

}  // namespace filtertest
