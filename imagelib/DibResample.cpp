// CDibImage::Resample: choosing the method, the colours of a picture with
// an alpha plane weighed by it, the alpha plane by nearest neighbour, and the
// nearest-neighbour method itself.
#include "DibAlphaWeights.h"
#include "DibImage.h"
#include "DibResample.h"
#include "DibRows.h"
#include "TrueColour.h"

#include <cstring>
#include <vector>

namespace {

bool BothColoursGrey(const CDibImage& picture)
{
    for (BYTE i = 0; i < 2; i++) {
        const RGBQUAD c = picture.GetPaletteColor(i);
        if (c.rgbRed != c.rgbGreen || c.rgbGreen != c.rgbBlue) return false;
    }
    return true;
}

} // namespace

float CDibImage::b3spline(float x) { return resample::B3Spline(x); }

bool CDibImage::Resample(LONG newx, LONG newy, int mode, CDibImage* dst)
{
    return ResampleInto(newx, newy, mode, *this, dst ? *dst : *this);
}

bool CDibImage::ResampleTo(LONG newx, LONG newy, int mode, CDibImage& dst) const
{
    return ResampleInto(newx, newy, mode, dst, dst);
}

bool CDibImage::ResampleInto(LONG newx, LONG newy, int mode, CDibImage& progress, CDibImage& into) const
{
    if (!dib || newx <= 0 || newy <= 0) return false;
    if (newx == head.biWidth && newy == head.biHeight) {
        if (&into != this) into.Copy(*this, true, true, true);
        return true;
    }
    if (head.biBitCount == 1 && mode != 1) {
        // Two colours hold no blend of them: a smooth scale would put each
        // pixel back on one of the two, and a shrink by a whole number would
        // only pick every n-th pixel, fine patterns turning to noise. The
        // picture is scaled as a true-colour copy, grey where both its
        // colours are.
        // The widening only reads this picture: its escape value is not the
        // one to heed (progress's is, in the scaling).
        CDibImage wide(*this, true, false, true), scaled;
        wide.SetEscape(0);
        if (!wide.IsValid() || !IncreaseToTrueColour(wide) || !wide.ResampleInto(newx, newy, mode, progress, scaled))
            return false;
        if (BothColoursGrey(*this) && !scaled.GrayScale()) return false;
        into.Transfer(scaled);
        return true;
    }
    CDibImage tmp;
    if (!dibrows::CreateWithInfo(tmp, *this, DWORD(newx), DWORD(newy), head.biBitCount)) return false;
    if (alpha) {
        tmp.AlphaCreate();
        if (!tmp.AlphaIsValid()) return false;
    }
    const float xScale = float(head.biWidth) / float(newx), yScale = float(head.biHeight) / float(newy);
    resample::Job job;
    job.xScale = xScale;
    job.yScale = yScale;
    job.src = this;
    job.dst = &tmp;
    job.self = &progress;
    const bool shrinks = head.biBitCount == 24 && newx < head.biWidth && newy < head.biHeight;
    long done;
    if (mode == 1) {
        done = resample::Nearest(job);
    } else if (alphaweights::Weighed(*this)) {
        // Colours weighed by alpha, with the method's own taps.
        const LONG w = head.biWidth, h = head.biHeight;
        if (mode == 2)
            done = resample::Weighed(job, resample::BicubicTaps(newx, xScale, w, false),
                                     resample::BicubicTaps(newy, yScale, h, true));
        else if (shrinks)
            done = resample::Weighed(job, resample::AreaTaps(newx, w), resample::AreaTaps(newy, h));
        else
            done = resample::Weighed(job, resample::BilinearTaps(newx, xScale, w), resample::BilinearTaps(newy, yScale, h));
    } else if (mode == 2) {
        done = resample::Bicubic(job);
    } else if (shrinks) {
        done = resample::AreaAverage(job);
    } else {
        done = resample::Bilinear(job);
    }
    dibrows::ClearRowsFrom(tmp, done);

    if (alpha) {
        // Nearest neighbour in every mode; positions outside read 0.
        const LONG w = head.biWidth, h = head.biHeight;
        std::vector<LONG> sx(static_cast<size_t>(newx));
        for (LONG x = 0; x < newx; x++) sx[x] = LONG(float(x) * xScale);
        BYTE* out = tmp.AlphaGetBits();
        for (LONG y = 0; y < newy; y++) {
            const LONG sy = LONG(float(y) * yScale);
            const BYTE* row = sy < h ? alpha + size_t(sy) * w : NULL;
            for (LONG x = 0; x < newx; x++) *out++ = row && sx[x] < w ? row[sx[x]] : 0;
        }
    }
    into.Transfer(tmp);
    return true;
}

namespace resample {

// Colours the writer keeps: 2^16, in 320 KB.
const int kCacheBits = 16;

ColourWriter::ColourWriter(CDibImage& dst) : m_dst(dst)
{
    if (!dst.IsIndexed()) return;
    m_colours.assign(size_t(1) << kCacheBits, 0);
    m_entries.assign(size_t(1) << kCacheBits, 0);
}

void ColourWriter::Set(LONG x, LONG y, RGBQUAD c)
{
    if (m_colours.empty() || !m_dst.IsInside(x, y)) {
        m_dst.SetPixelColor(x, y, c);
        return;
    }
    const uint32_t colour = 1 + (uint32_t(c.rgbBlue) | uint32_t(c.rgbGreen) << 8 | uint32_t(c.rgbRed) << 16);
    const size_t slot = (colour * 2654435761u) >> (32 - kCacheBits);
    if (m_colours[slot] != colour) {
        m_colours[slot] = colour;
        m_entries[slot] = m_dst.FindNearestIndex(c);
    }
    m_dst.SetPixelIndex(x, y, m_entries[slot]);
}

long Nearest(const Job& job)
{
    const CDibImage& src = *job.src;
    CDibImage& dst = *job.dst;
    const long w = long(src.GetWidth()), h = long(src.GetHeight());
    const long nw = long(dst.GetWidth()), nh = long(dst.GetHeight());
    std::vector<long> sx(size_t(nw), 0);
    for (long x = 0; x < nw; x++) sx[x] = long(float(x) * job.xScale);

    // Straight byte copies when every sample lies inside a 24-bit source
    // (the positions only grow, so the last ones decide).
    const bool raw = src.GetBpp() == 24 && sx[nw - 1] < w && long(float(nh - 1) * job.yScale) < h;
    for (long y = 0; y < nh; y++) {
        if (!StartRow(job, y, nh)) return y;
        const long sy = long(float(y) * job.yScale);
        if (raw) {
            const BYTE* s = dibrows::Row(src, sy);
            BYTE* d = dibrows::Row(dst, y);
            for (long x = 0; x < nw; x++, d += 3) memcpy(d, s + size_t(sx[x]) * 3, 3);
        } else {
            for (long x = 0; x < nw; x++) dst.SetPixelColor(LONG(x), LONG(y), src.GetPixelColor(LONG(sx[x]), LONG(sy)));
        }
    }
    return nh;
}

} // namespace resample
