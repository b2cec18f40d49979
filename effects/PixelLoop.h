// The pixel-loop skeleton every CEffectProcessor routine runs on: the checks
// of the frame, the area a routine visits, fast pixel access and the row loop
// with its progress reports.
//
// A point effect is a few lines:
//
//   EffectResult CEffectProcessor::Darken(const CDibImage* src, CDibImage* dst, int amount)
//   {
//       if (EffectResult r = CheckFrame(src, dst); !r) return r;
//       if (!InRange(amount, 0, 100)) return EffectError::BadParameter;
//       ForEachPixel(*this, *src, *dst, [&](RGBQUAD c) {
//           c.rgbRed = BYTE(c.rgbRed * (100 - amount) / 100);   // and so on
//           return c;
//       });
//       return EffectResult();
//   }
//
// The pixel function gets the source colour (fourth byte as GetPixelColor
// gives it) and returns the colour to write. The other form,
// bool(RGBQUAD& c, LONG x, LONG y), also gets the position, so that it can
// read further pictures through a PixelReader, and writes c only when it
// returns true. ForEachPixel visits the source's selection box and its
// selected pixels (every pixel with Visit::WholeImage or without a mask),
// writes with alpha off, and reports (y + 1) x 100 / R after each row, R the
// image height or the box's top. ForEachPixelInBands does the same in bands
// of rows on the worker pool, for pixel functions that write only their own
// pixel. Routines that walk in another order take VisitArea, PixelReader,
// PixelWriter and RowProgress on their own.
#pragma once

#include "EffectProcessor.h"
#include "imagelib/WorkerPool.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Null, empty, size and depth checks of the frame: src and dst must both
// hold pixels of the same size and depth.
EffectResult CheckFrame(const CDibImage* src, const CDibImage* dst);

inline bool InRange(int value, int lo, int hi) { return value >= lo && value <= hi; }

enum class Visit { Selection, WholeImage };

// The rectangle a routine walks: left <= x < right, bottom <= y < top,
// clamped to the picture; masked when the selection must be asked per pixel.
struct EffectArea {
    LONG left, bottom, right, top;
    bool masked;
    LONG progressRows;  // R of the progress percentage
    LONG Width() const { return right > left ? right - left : 0; }
    LONG Height() const { return top > bottom ? top - bottom : 0; }
};

EffectArea VisitArea(const CDibImage& src, Visit visit = Visit::Selection);

// Reads pixels as GetPixelColor does, straight from the rows of a 24-bit
// picture and through the image otherwise.
class PixelReader {
public:
    explicit PixelReader(const CDibImage& img);

    RGBQUAD Get(LONG x, LONG y) const
    {
        if (m_raw && DWORD(x) < m_width && DWORD(y) < m_height) {
            const BYTE* p = m_bits + size_t(y) * m_stride + size_t(x) * 3;
            RGBQUAD c;
            c.rgbBlue = p[0];
            c.rgbGreen = p[1];
            c.rgbRed = p[2];
            c.rgbReserved = m_alpha ? m_alpha[size_t(y) * m_width + size_t(x)] : m_fourth;
            return c;
        }
        return m_img->GetPixelColor(x, y);
    }

    // Straight access to the rows of a 24-bit picture (IsRaw), for loops
    // that walk whole rows inside the picture.
    bool IsRaw() const { return m_raw; }
    BYTE* RowAt(LONG x, LONG y) const { return m_bits + size_t(y) * m_stride + size_t(x) * 3; }
    const BYTE* AlphaAt(LONG x, LONG y) const { return m_alpha ? m_alpha + size_t(y) * m_width + size_t(x) : nullptr; }
    BYTE Fourth() const { return m_fourth; }
    bool HasAlpha() const { return m_alpha != nullptr; }

protected:
    const CDibImage* m_img;
    BYTE* m_bits;
    const BYTE* m_alpha;
    size_t m_stride;
    DWORD m_width, m_height;
    BYTE m_fourth;
    bool m_raw;
};

// Writes colours as SetPixelColor(x, y, c, false) does.
class PixelWriter : public PixelReader {
public:
    explicit PixelWriter(CDibImage& img) : PixelReader(img), m_target(&img) {}

    void Set(LONG x, LONG y, RGBQUAD c)
    {
        if (m_raw && DWORD(x) < m_width && DWORD(y) < m_height) {
            BYTE* p = m_bits + size_t(y) * m_stride + size_t(x) * 3;
            p[0] = c.rgbBlue;
            p[1] = c.rgbGreen;
            p[2] = c.rgbRed;
            return;
        }
        m_target->SetPixelColor(x, y, c, false);
    }

private:
    CDibImage* m_target;
};

// Sends (done + 1) x 100 / total after each finished row or column.
class RowProgress {
public:
    RowProgress(const CEffectProcessor& proc, LONG total) : m_proc(proc), m_total(total) {}
    void Done(LONG index) const
    {
        if (m_total > 0) m_proc.ReportProgress(int((int64_t(index) + 1) * 100 / m_total));
    }
    // Done(next), Done(next + 1) ... up to index end - 1, as banded work
    // finishes: the series is the one a single thread sends.
    void DoneBefore(LONG end, LONG& next) const
    {
        for (; next < end; next++) Done(next);
    }

private:
    const CEffectProcessor& m_proc;
    LONG m_total;
};

// Rows first <= y < end through rows(bandFirst, bandEnd), in bands on the
// worker pool, or row by row on the calling thread when not banded (writes
// into a palette picture go through its shared colour lookup);
// progress.Done(y) for every row in order, from the calling thread. rows
// must write only the rows it is given. A row may stand for a strip of
// pixel rows, with a progress of its own that has Done(row).
template <class RowsFn, class Progress = RowProgress>
void RowsInBands(const Progress& progress, LONG first, LONG end, RowsFn rows, bool banded = true)
{
    if (!banded) {
        for (LONG y = first; y < end; y++) {
            rows(y, y + 1);
            progress.Done(y);
        }
        return;
    }
    LONG reported = first;
    workerpool::ForEachBand(
        first, end,
        [&](LONG bandFirst, LONG bandEnd) {
            rows(bandFirst, bandEnd);
            return true;
        },
        [&](LONG done) {
            for (; reported < first + done; reported++) progress.Done(reported);
        });
}

namespace pixelloop {

// Rows first <= y < end of the area through fn, as ForEachPixel walks them.
template <class Fn>
void Rows(const CDibImage& src, const EffectArea& area, const PixelReader& in, PixelWriter& out, Fn& fn, LONG first,
          LONG end)
{
    if (in.IsRaw() && out.IsRaw() && !area.masked) {
        // Every pixel of the area: row by row through the bits.
        for (LONG y = first; y < end; y++) {
            const BYTE* s = in.RowAt(area.left, y);
            const BYTE* a = in.AlphaAt(area.left, y);
            BYTE* d = out.RowAt(area.left, y);
            for (LONG x = area.left; x < area.right; x++, s += 3, d += 3) {
                RGBQUAD c;
                c.rgbBlue = s[0];
                c.rgbGreen = s[1];
                c.rgbRed = s[2];
                c.rgbReserved = a ? *a++ : in.Fourth();
                if constexpr (std::is_invocable_r_v<RGBQUAD, Fn, RGBQUAD>) {
                    c = fn(c);
                } else if (!fn(c, x, y)) {
                    continue;
                }
                d[0] = c.rgbBlue;
                d[1] = c.rgbGreen;
                d[2] = c.rgbRed;
            }
        }
        return;
    }
    for (LONG y = first; y < end; y++) {
        for (LONG x = area.left; x < area.right; x++) {
            if (area.masked && !src.SelectionIsInside(x, y)) continue;
            RGBQUAD c = in.Get(x, y);
            if constexpr (std::is_invocable_r_v<RGBQUAD, Fn, RGBQUAD>) {
                out.Set(x, y, fn(c));
            } else {
                if (fn(c, x, y)) out.Set(x, y, c);
            }
        }
    }
}

// ForEachPixel's walk, in bands of rows on the worker pool when asked and
// the pictures allow; the progress series is the same either way, sent from
// the calling thread.
template <class Fn>
void Walk(const CEffectProcessor& proc, const CDibImage& src, CDibImage& dst, Fn& fn, Visit visit, bool inBands)
{
    const EffectArea area = VisitArea(src, visit);
    const PixelReader in(src);
    PixelWriter out(dst);
    const RowProgress progress(proc, area.progressRows);
    if (!inBands || !in.IsRaw() || !out.IsRaw()) {
        for (LONG y = area.bottom; y < area.top; y++) {
            Rows(src, area, in, out, fn, y, y + 1);
            progress.Done(y);
        }
        return;
    }
    RowsInBands(progress, area.bottom, area.top,
                [&](LONG first, LONG end) { Rows(src, area, in, out, fn, first, end); });
}

} // namespace pixelloop

template <class Fn>
void ForEachPixel(const CEffectProcessor& proc, const CDibImage& src, CDibImage& dst, Fn&& fn,
                  Visit visit = Visit::Selection)
{
    pixelloop::Walk(proc, src, dst, fn, visit, false);
}

// ForEachPixel in bands of rows on the worker pool, with the same output
// and progress. fn is called from several threads at once: it may read
// anything but write only c and what belongs to its pixel alone (its alpha
// byte, its entry of a per-pixel table). Palette pictures, whose writes go
// through shared colour lookups, are walked on the calling thread alone.
template <class Fn>
void ForEachPixelInBands(const CEffectProcessor& proc, const CDibImage& src, CDibImage& dst, Fn&& fn,
                         Visit visit = Visit::Selection)
{
    pixelloop::Walk(proc, src, dst, fn, visit, true);
}

// Visit::WholeImage when a routine's ignoreSelection argument is non-zero.
inline Visit VisitFor(int ignoreSelection) { return ignoreSelection ? Visit::WholeImage : Visit::Selection; }
