// The frame of the neighbourhood filters: the shared walk of the selection
// box writing results in place (or into a working copy), in bands that read
// their neighbours' rows from copies taken at the borders, and the picture's
// rows as padded BGR bytes in which every position outside the picture holds
// the colour that reads there.
#pragma once

#include "PixelWalk.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace filterrows {

// Largest window side the neighbourhood filters accept: its rows and the
// median's window must fit in memory.
const LONG kMaxWindow = 1023;

// Offsets of a window of side k on either axis: -Before(k) ... After(k).
inline LONG Before(LONG k) { return k / 2; }
inline LONG After(LONG k) { return k - k / 2 - 1; }

// Rows of T built on demand for y = any row, picture or not, kept in a ring
// of `keep` rows: a window that slides upward row by row builds each row
// once. Rows outside the picture are built once and shared.
template <class T>
class RowRing {
public:
    using Builder = std::function<void(LONG y, T* dst)>;

    RowRing(size_t length, LONG height, LONG keep, Builder build)
        : m_length(length), m_height(height), m_keep(keep), m_build(build),
          m_store(length * size_t(keep)), m_tag(size_t(keep), -1), m_outside(length)
    {
        m_build(-1, m_outside.data());
    }

    const T* Row(LONG y)
    {
        if (y < 0 || y >= m_height) return m_outside.data();
        const size_t slot = size_t(y % m_keep);
        T* dst = m_store.data() + slot * m_length;
        if (m_tag[slot] != y) {
            m_build(y, dst);
            m_tag[slot] = y;
        }
        return dst;
    }

private:
    size_t m_length;
    LONG m_height, m_keep;
    Builder m_build;
    std::vector<T> m_store;
    std::vector<LONG> m_tag;
    std::vector<T> m_outside;
};

// The rows of a 24-bit picture about the borders between the bands of a
// box, as they were before any band wrote: a band reads the rows of its
// neighbours from here, never their results. The rows about a border are
// copied once, by whichever of the two bands next to it comes first, before
// that band writes. Bands must hold more rows than a window.
class BorderRows {
public:
    BorderRows(const CDibImage& img, const pixelwalk::Box& box, LONG padBefore, LONG padAfter)
        : m_img(img), m_box(box), m_before(padBefore), m_after(padAfter), m_outside(img.GetPixelColor(-1, -1)),
          m_rows(size_t(std::max<LONG>(box.top - box.bottom, 0))), m_copied(new std::once_flag[m_rows]),
          m_copies(m_rows)
    {
    }

    // Copies the rows about the borders of the band first <= y < end with
    // its neighbours; called before the band writes.
    void Keep(LONG first, LONG end)
    {
        if (first > m_box.bottom) KeepAbout(first);
        if (end < m_box.top) KeepAbout(end);
    }

    // Row y as it was, for a band that kept its borders and reads no further
    // than a window beyond its rows; rows outside the box are never written.
    const BYTE* Row(LONG y) const
    {
        if (y >= m_box.bottom && y < m_box.top) {
            const std::vector<BYTE>& copy = m_copies[size_t(y - m_box.bottom)];
            if (!copy.empty()) return copy.data();
        }
        return dibrows::Row(m_img, y);
    }

    // The colour that reads outside the picture (its first pixel's) as it was.
    RGBQUAD Outside() const { return m_outside; }

private:
    // The rows that windows on either side of the border at row `border` read.
    void KeepAbout(LONG border)
    {
        const LONG lo = std::max(border - m_before, m_box.bottom), hi = std::min(border + m_after, m_box.top);
        for (LONG y = lo; y < hi; y++) {
            const size_t i = size_t(y - m_box.bottom);
            std::call_once(m_copied[i], [&] {
                const BYTE* row = dibrows::Row(m_img, y);
                m_copies[i].assign(row, row + 3 * size_t(m_img.GetWidth()));
            });
        }
    }

    const CDibImage& m_img;
    pixelwalk::Box m_box;
    LONG m_before, m_after;
    RGBQUAD m_outside;
    size_t m_rows;
    std::unique_ptr<std::once_flag[]> m_copied;
    std::vector<std::vector<BYTE>> m_copies;
};

// The picture's rows as BGR bytes with padLeft pixels before x = 0 and
// padRight after the last: pixel x of row y is at Row(y) + 3 * (x + padLeft).
// A band's rows read the picture through its border rows.
class PaddedRows {
public:
    PaddedRows(const CDibImage& img, LONG padLeft, LONG padRight, LONG keep, const BorderRows* borders = nullptr)
        : m_img(img), m_borders(borders), m_padLeft(padLeft), m_padRight(padRight),
          m_outside(borders ? borders->Outside() : img.GetPixelColor(-1, -1)),
          m_ring(3 * (size_t(padLeft) + img.GetWidth() + size_t(padRight)), LONG(img.GetHeight()), keep,
                 [this](LONG y, BYTE* dst) { Build(y, dst); })
    {
    }

    const BYTE* Row(LONG y) { return m_ring.Row(y); }

    // Builds every row of the window around row y (padLeft rows below it,
    // padRight above) before that row is overwritten in place.
    void Hold(LONG y)
    {
        for (LONG r = y - m_padLeft; r <= y + m_padRight; r++) m_ring.Row(r);
    }

private:
    void Fill(BYTE* dst, size_t pixels) const
    {
        for (size_t i = 0; i < pixels; i++, dst += 3) {
            dst[0] = m_outside.rgbBlue;
            dst[1] = m_outside.rgbGreen;
            dst[2] = m_outside.rgbRed;
        }
    }

    void Build(LONG y, BYTE* dst)
    {
        const size_t w = m_img.GetWidth();
        if (y < 0) {   // the shared row outside the picture
            Fill(dst, size_t(m_padLeft) + w + size_t(m_padRight));
            return;
        }
        Fill(dst, size_t(m_padLeft));
        BYTE* p = dst + 3 * size_t(m_padLeft);
        const BYTE* row = m_borders ? m_borders->Row(y) : dibrows::Row(m_img, y);
        const int bpp = m_img.GetBpp();
        if (bpp == 24) {
            memcpy(p, row, 3 * w);
        } else {
            for (size_t x = 0; x < w; x++, p += 3) {
                const RGBQUAD c = m_img.GetPaletteColor(dibrows::RawIndex(row, long(x), bpp));
                p[0] = c.rgbBlue;
                p[1] = c.rgbGreen;
                p[2] = c.rgbRed;
            }
        }
        Fill(dst + 3 * (size_t(m_padLeft) + w), size_t(m_padRight));
    }

    const CDibImage& m_img;
    const BorderRows* m_borders;
    LONG m_padLeft, m_padRight;
    RGBQUAD m_outside;
    RowRing<BYTE> m_ring;   // last: its constructor builds the outside row
};

// Writes a run of BGR results into a picture: the bytes of a 24-bit
// picture, the nearest palette entry of a palette picture.
inline void WriteRun(CDibImage& out, LONG y, LONG x0, LONG x1, const BYTE* bgr)
{
    if (out.GetBpp() == 24) {
        memcpy(dibrows::Row(out, y) + size_t(x0) * 3, bgr, size_t(x1 - x0) * 3);
        return;
    }
    for (LONG x = x0; x < x1; x++, bgr += 3) {
        const RGBQUAD c = {bgr[0], bgr[1], bgr[2], 0};
        out.SetPixelColor(x, y, c, false);
    }
}

// Runs a neighbourhood filter with windows of padBefore ... padAfter rows
// and columns about each pixel: makeRun(rows) gives a run function
// run(y, x0, x1) that computes the run x0 <= x < x1 of row y from rows and
// writes it, so every result comes from the picture's former pixels. The
// rows are read in place, the window around a row held (copied) before the
// row is overwritten. With several threads a 24-bit picture goes in bands of
// rows on the worker pool, each band with rows and a run of its own that
// read the rows of its neighbours from the border rows. Rows the escape
// value stops before keep their pixels; the selection mask and the alpha
// plane are not touched.
template <class MakeRun>
bool RunFilter(CDibImage& img, LONG padBefore, LONG padAfter, MakeRun makeRun)
{
    if (!img.IsValid()) return false;
    const LONG keep = padBefore + padAfter + 1;
    const pixelwalk::Progress pg = {0, 100, LONG(img.GetHeight()), true};
    const pixelwalk::Box box = pixelwalk::SelectionBox(img);
    if (img.GetBpp() != 24 || workerpool::Threads() == 1) {
        PaddedRows rows(img, padBefore, padAfter, keep);
        auto run = makeRun(rows);
        pixelwalk::ForEachRun(img, box, pg, [&](LONG y, LONG x0, LONG x1) {
            rows.Hold(y);
            run(y, x0, x1);
        });
        return true;
    }
    BorderRows borders(img, box, padBefore, padAfter);
    // Bands of at least twice the window keep the border rows apart, the
    // copies few and the memory of wide windows small.
    pixelwalk::ForEachBandOfBox(
        img, box, pg,
        [&](LONG first, LONG end) {
            borders.Keep(first, end);
            PaddedRows rows(img, padBefore, padAfter, keep, &borders);
            auto run = makeRun(rows);
            const auto held = [&](LONG y, LONG x0, LONG x1) {
                rows.Hold(y);
                run(y, x0, x1);
            };
            for (LONG y = first; y < end; y++) {
                if (pixelwalk::Stopped(img, pg)) return false;
                pixelwalk::RunsOfRow(img, box, y, held);
            }
            return true;
        },
        std::max(workerpool::kDefaultBandRows, 2 * keep));
    return true;
}

// The same for a filter that reads anywhere in the picture: the results go
// into a copy, which then replaces the picture. run(out, y, x0, x1).
template <class RunFn>
bool RunFilterOnCopy(CDibImage& img, RunFn run)
{
    if (!img.IsValid()) return false;
    // The copy always starts as the picture: rows that the escape value
    // stops before, and the row padding, keep defined bytes.
    CDibImage out(img, true, true, true);
    if (!out.IsValid()) return false;
    const pixelwalk::Progress pg = {0, 100, LONG(img.GetHeight()), true};
    pixelwalk::ForEachRun(img, pixelwalk::SelectionBox(img), pg,
                          [&](LONG y, LONG x0, LONG x1) { run(out, y, x0, x1); });
    img.Transfer(out);
    return true;
}

// fn() with running out of memory for its rows reported as false; the
// picture is only replaced at the end, so it is then unchanged.
template <class Fn>
bool Guarded(Fn fn)
{
    try {
        return fn();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace filterrows
