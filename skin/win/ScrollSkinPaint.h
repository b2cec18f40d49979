// Drawing from the scroll-bar skin bitmap (9 columns x 3 rows of square
// cells): a cell copied or stretched into a part, a thumb in three slices
// and a track cell tiled without stretching. `skin` is a memory DC holding
// the bitmap, `cell` its cell size.
#pragma once

#include "framework/win/AfxGdi.h"

enum ScrollSkinColumn {
    kSkinUpArrow = 0,
    kSkinDownArrow = 1,
    kSkinVertThumb = 2,
    kSkinVertTrack = 3,
    kSkinLeftArrow = 4,
    kSkinRightArrow = 5,
    kSkinHorzThumb = 6,
    kSkinHorzTrack = 7,
    kSkinCorner = 8,
};
enum ScrollSkinRow { kSkinRowNormal = 0, kSkinRowHover = 1, kSkinRowPressed = 2 };

void DrawScrollCell(HDC dc, HDC skin, int cell, int column, int row, const RECT& dest);
void DrawScrollThumb(HDC dc, HDC skin, int cell, int column, int row, const RECT& dest, bool vertical);
void TileScrollCell(HDC dc, HDC skin, int cell, int column, int row, const RECT& dest);

// A memory DC holding the skin bitmap for the length of one drawing.
class ScrollSkinSource {
public:
    ScrollSkinSource(CDC& target, HBITMAP bitmap);
    ~ScrollSkinSource();
    ScrollSkinSource(const ScrollSkinSource&) = delete;
    ScrollSkinSource& operator=(const ScrollSkinSource&) = delete;
    HDC Get() const { return m_dc.m_hDC; }

private:
    CDC m_dc;
    HGDIOBJ m_old = nullptr;
};
