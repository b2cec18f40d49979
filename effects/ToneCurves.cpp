// Curves and levels: the natural cubic spline sampled into channel tables,
// and the routines that map pixels through such tables.
#include "PixelLoop.h"
#include "ToneMath.h"

#include <vector>

namespace {

// The limit also protects the step count in SplineCurve: 1024 / 254 still gives 4 steps per span,
// while more than 1024 points would give 0 and a division by zero.
const int kMaxPoints = 254;

// Control values of the natural spline through v[1..n]: the tridiagonal
// system solved in single precision, extended by one value at each end.
std::vector<float> ControlValues(int n, const int* v)
{
    // A uniform cubic B-spline passes through v[i] when (p[i-1] + 4 p[i] + p[i+1]) / 6 equals
    // v[i]; these are the 1/6 and 2/3 of the inner rows. The first and last rows set p equal to v.
    const float a = 0.16666667f, b = 0.6666667f;
    std::vector<float> cp(size_t(n) + 1), dp(size_t(n) + 1), p(size_t(n) + 2);
    cp[1] = 0.0f;
    dp[1] = float(v[1]);
    // Forward elimination, followed by back substitution from p[n] down. Arrays count from 1, so
    // v[0] is not read.
    for (int i = 2; i <= n; i++) {
        const bool inner = i < n;
        const float lower = inner ? a : 0.0f, diag = inner ? b : 1.0f, upper = inner ? a : 0.0f;
        const float m = diag - lower * cp[i - 1];
        cp[i] = upper / m;
        dp[i] = (float(v[i]) - lower * dp[i - 1]) / m;
    }
    p[n] = dp[n];
    for (int i = n - 1; i >= 1; i--) p[i] = dp[i] - cp[i] * p[i + 1];
    const float second = n >= 2 ? p[2] : 0.0f;
    // The outer values continue the end pair in a straight line, which makes the curvature there
    // zero and lets the curve start and end on the given points. p[0] must be set first because
    // p[n - 1] is p[0] when n is 1.
    p[0] = 2.0f * p[1] - second;
    p[n + 1] = 2.0f * p[n] - p[n - 1];
    return p;
}

bool PointsValid(int n, const int* x, const int* y)
{
    if (n < 1 || n > kMaxPoints || !x || !y) return false;
    for (int i = 1; i <= n; i++)
        if (!InRange(x[i], 0, 255) || !InRange(y[i], 0, 255)) return false;
    return true;
}

// The levels' normalisation of black, mid and white.
void NormaliseLevels(int& black, int& mid, int& white)
{
    black = std::clamp(black, 0, 251);
    white = std::clamp(white, 4, 255);
    // Mid is kept at least 2 below white or, failing that test, at least 2 above black: with black
    // 100 and white 255, mid 50 becomes 102.
    if (mid > white - 2) mid = white - 2;
    else if (mid < black + 2) mid = black + 2;
}

}  // namespace

EffectResult CEffectProcessor::SplineCurve(int n, const int* x, const int* y, int* table)
{
    // Only columns hit by a sample or by the end fills are written. The caller therefore supplies
    // 256 entries that already hold usable values, such as the identity.
    if (!table || !PointsValid(n, x, y)) return EffectError::BadParameter;
    const std::vector<float> px = ControlValues(n, x), py = ControlValues(n, y);
    const int steps = 1024 / n;
    const float dt = 1.0f / float(steps);
    const float half = 0.499999f;
    float t = 0.0f;
    for (int k = 0; k < steps; k++, t += dt) {
        // The four weights sum to 6 for any t, hence the factor 0.16666667 below. At t = 0 they
        // are 1, 4, 1, 0, which lands exactly on point j.
        const float t2 = t * t, t3 = t2 * t, u = 1.0f - t;
        const float b0 = u * u * u;
        const float b1 = 3.0f * t3 - 6.0f * t2 + 4.0f;
        const float b2 = -3.0f * t3 + 3.0f * t2 + 3.0f * t + 1.0f;
        const float b3 = t3;
        for (int j = 1; j < n; j++) {
            const float X = (b0 * px[j - 1] + b1 * px[j] + b2 * px[j + 1] + b3 * px[j + 2]) * 0.16666667f;
            const float Y = (b0 * py[j - 1] + b1 * py[j] + b2 * py[j + 1] + b3 * py[j + 2]) * 0.16666667f;
            // X is a spline as well and can overshoot between points, so samples outside the table
            // are dropped. Y may overshoot too, but TruncByte limits it: 262 is stored as 255.
            if (X < 0.0f || X > 255.0f) continue;
            const float yr = Y + half;
            table[TruncByte(double(X) + double(half))] = TruncByte(yr);
        }
    }
    // Levels outside the points are held flat, so points must come in ascending x. With x[n] =
    // 200, entries 200 to 255 all get y[n]. A single point has no spans, and these fills do all
    // the work.
    for (int i = 0; i < x[1]; i++) table[i] = y[1];
    if (x[n] < 255)
        for (int i = x[n]; i <= 255; i++) table[i] = y[n];
    return EffectResult();
}

ChannelTable IdentityTable()
{
    ChannelTable t;
    for (int i = 0; i < 256; i++) t.v[i] = i;
    return t;
}

ChannelTable CurveTable(std::initializer_list<std::pair<int, int>> points)
{
    ChannelTable t = IdentityTable();
    // The leading 0 is a filler, because SplineCurve counts its points from 1.
    std::vector<int> x(1, 0), y(1, 0);
    for (const auto& p : points) {
        x.push_back(p.first);
        y.push_back(p.second);
    }
    // The result is not passed on: a list with a coordinate outside 0..255 leaves the identity
    // table, and the effect then changes nothing through it.
    CEffectProcessor::SplineCurve(int(points.size()), x.data(), y.data(), t.v);
    return t;
}

EffectResult CEffectProcessor::ApplyChannelCurve(const CDibImage* src, CDibImage* dst, int channel,
                                                 const int* table, int ignoreSelection)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!table || !InRange(channel, 0, 3)) return EffectError::BadParameter;
    ChannelTable curve, identity = IdentityTable();
    std::copy(table, table + 256, curve.v);
    // Channel 0 selects all three colours, 1 red, 2 green and 3 blue; the rest go through the
    // identity. Table entries are cut to their low byte when applied, so 300 would come out as 44.
    const ChannelTable& r = channel == 0 || channel == 1 ? curve : identity;
    const ChannelTable& g = channel == 0 || channel == 2 ? curve : identity;
    const ChannelTable& b = channel == 0 || channel == 3 ? curve : identity;
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD c) { return MapChannels(c, r, g, b); }, VisitFor(ignoreSelection));
    return EffectResult();
}

EffectResult CEffectProcessor::ApplySplineCurve(const CDibImage* src, CDibImage* dst, int channel, int n,
                                                const int* x, const int* y, int ignoreSelection)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!PointsValid(n, x, y)) return EffectError::BadParameter;
    ChannelTable t = IdentityTable();
    SplineCurve(n, x, y, t.v);
    return ApplyChannelCurve(src, dst, channel, t.v, ignoreSelection);
}

EffectResult CEffectProcessor::ApplyCurves(const CDibImage* src, CDibImage* dst, const int* master,
                                           const int* red, const int* green, const int* blue,
                                           int ignoreSelection)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!master || !red || !green || !blue) return EffectError::BadParameter;
    ChannelTable m, r, g, b;
    std::copy(master, master + 256, m.v);
    std::copy(red, red + 256, r.v);
    std::copy(green, green + 256, g.v);
    std::copy(blue, blue + 256, b.v);
    // The master curve runs first and its output indexes the colour tables. If master maps 100 to
    // 120 and red maps 120 to 90, a red of 100 becomes 90.
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD c) { return MapChannels(MapChannels(c, m, m, m), r, g, b); },
                 VisitFor(ignoreSelection));
    return EffectResult();
}

EffectResult CEffectProcessor::LevelsCurve(int black, int mid, int white, int* table)
{
    if (!table) return EffectError::BadParameter;
    NormaliseLevels(black, mid, white);
    // Element 0 is the unused filler of the 1-based arrays. Black goes to 0, mid to 127 and white
    // to 255, and the end fills of SplineCurve flatten everything beyond black and white.
    const int x[4] = {0, black, mid, white}, y[4] = {0, 0, 127, 255};
    return SplineCurve(3, x, y, table);
}

EffectResult CEffectProcessor::ApplyLevels(const CDibImage* src, CDibImage* dst, int channel, int black, int mid,
                                           int white, int ignoreSelection)
{
    // The levels are forced into range here, so odd slider values are adjusted rather than
    // refused; a bad channel is still rejected further down.
    NormaliseLevels(black, mid, white);
    const int x[4] = {0, black, mid, white}, y[4] = {0, 0, 127, 255};
    return ApplySplineCurve(src, dst, channel, 3, x, y, ignoreSelection);
}
