// The logical screen of a GIF file as its frames are drawn on it in turn:
// each frame over what the frames before it left there, after the frame
// before it was disposed of as it asked (left in place, its rectangle
// restored to the background, or to what it covered). Only a frame's
// rectangle is ever restored.
#pragma once

#include "DibImage.h"

#include <vector>

namespace gifscreen {

struct Rect {
    LONG left, top, width, height;
};

// Writes count pixels of a palette picture's row, from column x0 on, as
// blue, green, red at dst; skip (when not negative) is an index left out.
void PaletteRowToBgr(const CDibImage& src, DWORD row, LONG x0, LONG count, BYTE* dst, LONG skip = -1);

// Turns a palette picture into a 24-bit one with the same info; a transparent
// index becomes the transparent colour.
void ToTrueColour(CDibImage& img, LONG transIndex);

// Every pixel of a palette picture to index; the bytes past each row's
// pixels stay zero.
void FillIndex(CDibImage& img, BYTE index);

class Screen {
public:
    // The picture the frames are drawn on; the first frame's reader makes it
    // (of the screen's size, in that frame's depth and colours).
    CDibImage& Picture() { return m_picture; }
    bool Started() const { return m_picture.IsValid(); }

    // The transparent index of the first frame, which the screen keeps while
    // it holds indices: only a screen whose first frame has one shows
    // see-through pixels.
    void SetTransIndex(LONG index)
    {
        m_transIndex = index;
        m_seeThrough = index >= 0;
    }
    LONG TransIndex() const { return m_transIndex; }

    // The frame (as large as the screen, without a transparent index) becomes
    // the screen's picture.
    void Replace(CDibImage& frame);
    // Does what the frame drawn last asked to be done before the next one.
    void Dispose();
    // The screen in true colour, if the frame (whose table has tableSize
    // entries) has colours of its own that the screen's indices cannot name,
    // or paints opaque the index that is the screen's transparent one.
    void Match(const CDibImage& frame, int tableSize);
    // True colour with the transparent index's colour as the see-through one.
    void ToTrueColour();
    // The next frame goes at `place` and asks for `disposal` after it (2:
    // its rectangle to restoreIndex of its colours, see-through when
    // restoreClear, 3: to what it covers).
    void Place(const Rect& place, int disposal, BYTE restoreIndex, RGBQUAD restoreColour, bool restoreClear);
    // Draws the frame at its place; its transparent index lets the screen through.
    void Draw(const CDibImage& frame);

private:
    // True colour; on a screen that shows see-through pixels they are those
    // of alpha 0, so that opaque pixels of any colour stay opaque.
    void ToTrueColourWithAlpha();

    CDibImage m_picture;
    LONG m_transIndex = -1;
    bool m_seeThrough = false;
    Rect m_place = {0, 0, 0, 0};
    int m_disposal = 0;
    BYTE m_restoreIndex = 0;
    RGBQUAD m_restoreColour = {0, 0, 0, 0};
    bool m_restoreClear = false;
    std::vector<BYTE> m_covered;  // the rows of the place before the frame, when disposal 3 wants them back
    std::vector<BYTE> m_coveredAlpha;  // and their alpha, when the screen has it
};

}  // namespace gifscreen
