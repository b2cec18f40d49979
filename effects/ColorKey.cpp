// Colour-key transparency: clicked colours made transparent with a mark per
// pixel naming the click, undone click by click, and cleared for good.
#include "AlphaPlanes.h"
#include "PixelLoop.h"

namespace {

// The mark table covers the visited area: the picture, or the selection box
// (row by row from its bottom-left corner).
class MarkTable {
public:
    MarkTable(const CDibImage& src, int* marks) : m_area(VisitArea(src)), m_marks(marks) {}
    size_t Needed() const { return size_t(m_area.Width()) * size_t(m_area.Height()); }
    int& At(LONG x, LONG y) const
    {
        // Coordinates count from the corner of the area, so a box needs no entries for pixels
        // outside it: with left 10, bottom 5 and width 20, pixel (12, 7) is entry 2 * 20 + 2 = 42.
        return m_marks[size_t(m_area.Width()) * size_t(y - m_area.bottom) + size_t(x - m_area.left)];
    }

private:
    EffectArea m_area;
    int* m_marks;
};

EffectResult CheckMarks(const CDibImage* src, CDibImage* dst, int* marks, size_t count)
{
    // CheckFrame has to come first, because the size test below dereferences src.
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    // count is in entries, not bytes. The temporary table only measures the area and does not read
    // marks.
    if (!marks || count < MarkTable(*src, marks).Needed()) return EffectError::BadParameter;
    return EffectResult();
}

}  // namespace

EffectResult CEffectProcessor::PickTransparentColor(const CDibImage* src, CDibImage* dst, int red, int green,
                                                    int blue, int newAlpha, int tolerance, int* marks,
                                                    size_t markCount, int clickNumber)
{
    if (EffectResult r = CheckMarks(src, dst, marks, markCount); !r) return r;
    if (!InRange(red, 0, 255) || !InRange(green, 0, 255) || !InRange(blue, 0, 255) || !InRange(newAlpha, 0, 255) ||
        !InRange(tolerance, 0, 255) || clickNumber < 1)
        return EffectError::BadParameter;
    if (!EnsureAlpha(*dst, 255)) return EffectError::NoMemory;
    const MarkTable table(*src, marks);
    const AlphaReader alpha(*src, 0);
    // Distances stay squared, so no root is needed. Tolerance 10 gives 100: differences of 6, 8
    // and 0 just pass, while 6, 8 and 1 give 101 and fail. Even 255 does not take every colour, as
    // black to white is 195075 against 65025.
    const int reach = tolerance * tolerance;
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
        // A pixel whose alpha reads 0 is passed over, so this click neither claims it nor replaces
        // the mark it has.
        if (alpha.Get(x, y) == 0) return false;
        const int db = c.rgbBlue - blue, dg = c.rgbGreen - green, dr = c.rgbRed - red;
        if (db * db + dg * dg + dr * dr <= reach) {
            dst->AlphaSet(x, y, BYTE(newAlpha));
            table.At(x, y) = clickNumber;
        }
        return false;
    });
    return EffectResult();
}

EffectResult CEffectProcessor::UndoTransparentPick(const CDibImage* src, CDibImage* dst, int* marks, size_t markCount,
                                                   int clickNumber)
{
    if (EffectResult r = CheckMarks(src, dst, marks, markCount); !r) return r;
    if (clickNumber < 1) return EffectError::BadParameter;
    if (src == dst && !EnsureAlpha(*dst, 255)) return EffectError::NoMemory;
    const MarkTable table(*src, marks);
    const AlphaReader alpha(*src, 255);
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD&, LONG x, LONG y) {
        int& mark = table.At(x, y);
        if (mark == clickNumber) {
            // The old alpha is read from src, so src must still hold the values from before the
            // click. Zeroing the mark makes a second undo of the same number find nothing.
            dst->AlphaSet(x, y, alpha.Get(x, y));
            mark = 0;
        }
        return false;
    });
    return EffectResult();
}

EffectResult CEffectProcessor::ClearMarkedPixels(const CDibImage* src, CDibImage* dst, int* marks, size_t markCount)
{
    if (EffectResult r = CheckMarks(src, dst, marks, markCount); !r) return r;
    if (src == dst && !EnsureAlpha(*dst, 255)) return EffectError::NoMemory;
    const MarkTable table(*src, marks);
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD&, LONG x, LONG y) {
        int& mark = table.At(x, y);
        // Marks of every click count here, and a pick made with a partial newAlpha also ends at 0.
        // With the marks gone, UndoTransparentPick no longer finds these pixels.
        if (mark > 0) {
            dst->AlphaSet(x, y, 0);
            mark = 0;
        }
        return false;
    });
    return EffectResult();
}
