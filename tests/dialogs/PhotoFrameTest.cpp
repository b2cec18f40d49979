// The photo display frame without its window: band sizes from the shorter
// side, the render's layout (the photo at its own size, the bands tiling
// the rest, the separator outside the photo), the preview's fit, font
// sizes, where texts sit in the band, and the caption of camera data.
#include "dialogs/PhotoFrameCaption.h"
#include "dialogs/PhotoFrameGeometry.h"

#include "imagelib/ExifRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<LONG> Sides(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Which of photo (1), band (2) or separator (4) cover each pixel of a render.
std::vector<int> Coverage(const FrameRender& r)
{
    std::vector<int> cover(size_t(r.width) * r.height, 0);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            int& c = cover[size_t(y) * r.width + x];
            if (Inside(r.photo, x, y)) c += 1;
            for (const RECT& b : r.bands)
                if (Inside(b, x, y)) c += 2;
            for (const RECT& s : r.separator)
                if (Inside(s, x, y)) c |= 4;
        }
    return cover;
}

TEST(PhotoFrameGeometry, BandsFollowTheShorterSide)
{
    const struct {
        int w, h, B, H, T, C;
    } rows[] = {
        {3000, 2000, 123, 62, 74, 59}, {2000, 3000, 123, 62, 74, 59}, {100, 100, 6, 3, 4, 3},
        {4, 4, 0, 0, 0, 0},            {1600, 1200, 74, 37, 44, 36},  {640, 480, 30, 15, 18, 14},
        {0, 500, 0, 0, 0, 0},
    };
    for (const auto& r : rows) {
        const FrameGeometry g = FrameGeometryFor(r.w, r.h);
        EXPECT_EQ(r.B, g.border) << r.w << "x" << r.h;
        EXPECT_EQ(r.H, g.band) << r.w << "x" << r.h;
        EXPECT_EQ(r.T, g.titleBase) << r.w << "x" << r.h;
        EXPECT_EQ(r.C, g.captionBase) << r.w << "x" << r.h;
    }
}

TEST(PhotoFrameGeometry, ThePhotoKeepsItsSizeAndTheBandsTileTheRest)
{
    const struct {
        int w, h;
        bool full;
        int rw, rh;
    } rows[] = {
        {300, 180, true, 312, 197},      // odd B (11): the photo is still exactly 300 wide
        {300, 180, false, 300, 197},
        {100, 100, true, 106, 109},      // even B
        {101, 60, true, 105, 66},        // B 4, H 2
        {4, 4, true, 4, 4},              // no bands at all
    };
    for (const auto& row : rows) {
        const FrameGeometry g = FrameGeometryFor(row.w, row.h);
        const FrameRender r = FrameRenderLayout(row.w, row.h, g, row.full, true);
        EXPECT_EQ(row.rw, r.width) << row.w;
        EXPECT_EQ(row.rh, r.height) << row.w;
        EXPECT_EQ(row.w, r.photo.right - r.photo.left) << row.w;
        EXPECT_EQ(row.h, r.photo.bottom - r.photo.top) << row.w;
        EXPECT_EQ(g.band, r.photo.top) << row.w;
        EXPECT_EQ(row.full ? g.band : 0, r.photo.left) << row.w;
        const std::vector<int> cover = Coverage(r);
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                const int c = cover[size_t(y) * r.width + x];
                // Every pixel is the photo's or one band's, and no separator
                // pixel lies on the photo.
                ASSERT_TRUE((c & 3) == 1 || (c & 3) == 2) << row.w << ": " << x << "," << y;
                ASSERT_FALSE((c & 1) && (c & 4)) << row.w << ": " << x << "," << y;
            }
        EXPECT_EQ(row.h + g.band, r.bandTop);
        EXPECT_EQ(r.height, r.bandBottom);
        EXPECT_EQ(g.band / 2, r.titleLeft);
        EXPECT_EQ(r.width - g.band / 2, r.captionRight);
    }
}

TEST(PhotoFrameGeometry, ALargePhotosRenderSize)
{
    const FrameGeometry g = FrameGeometryFor(3000, 2000);
    const FrameRender full = FrameRenderLayout(3000, 2000, g, true, true);
    EXPECT_EQ(3124, full.width);
    EXPECT_EQ(2185, full.height);
    EXPECT_EQ((std::vector<LONG>{62, 62, 3062, 2062}), Sides(full.photo));
    EXPECT_EQ(3000, FrameRenderLayout(3000, 2000, g, false, true).width);
}

TEST(PhotoFrameGeometry, TheSeparatorHugsThePhotoFromOutside)
{
    const FrameGeometry g = FrameGeometryFor(100, 100);  // B 6, H 3
    const FrameRender plain = FrameRenderLayout(100, 100, g, false, true);
    ASSERT_EQ(2u, plain.separator.size());
    EXPECT_EQ(2, plain.separator[0].top);      // the row above the photo
    EXPECT_EQ(103, plain.separator[1].top);    // the row below it
    const FrameRender full = FrameRenderLayout(100, 100, g, true, true);
    EXPECT_EQ(4u, full.separator.size());
    EXPECT_TRUE(FrameRenderLayout(100, 100, g, true, false).separator.empty());
    EXPECT_TRUE(FrameRenderLayout(4, 4, FrameGeometryFor(4, 4), true, true).separator.empty());
}

TEST(PhotoFrameGeometry, ThePreviewFitsWithoutEnlargingAndRefusesNothingToFit)
{
    const FrameGeometry g = FrameGeometryFor(3000, 2000);
    PreviewFit fit;
    ASSERT_TRUE(FitPreview(3000, 2000, g, 600, 300, fit));
    EXPECT_FLOAT_EQ(300.0f / 2185.0f, fit.zoom);
    EXPECT_EQ(0, fit.frame.top);
    EXPECT_NEAR(300, fit.frame.bottom, 1);
    EXPECT_NEAR(600 - fit.frame.right, fit.frame.left, 2);  // centred, both ends cut
    const FrameGeometry small = FrameGeometryFor(100, 100);
    ASSERT_TRUE(FitPreview(100, 100, small, 600, 300, fit));
    EXPECT_EQ(1.0f, fit.zoom);
    EXPECT_EQ((std::vector<LONG>{247, 95, 353, 204}), Sides(fit.frame));
    const PreviewRects full = PreviewRectsFor(fit, small, true);
    EXPECT_EQ((std::vector<LONG>{250, 98, 350, 198}), Sides(full.photo));
    const PreviewRects plain = PreviewRectsFor(fit, small, false);
    EXPECT_EQ((std::vector<LONG>{250, 98, 350, 198}), Sides(plain.photo));
    EXPECT_EQ((std::vector<LONG>{250, 95, 350, 204}), Sides(plain.frame));
    // No picture, no client: nothing is divided by 0.
    const struct {
        int w, h, cw, ch;
    } empty[] = {{0, 0, 600, 300}, {100, 100, 0, 300}, {100, 100, 600, 0}};
    for (const auto& e : empty) EXPECT_FALSE(FitPreview(e.w, e.h, small, e.cw, e.ch, fit));
}

TEST(PhotoFrameGeometry, FontSizesAndTextPlaces)
{
    EXPECT_EQ(148, FrameFontSize(74, 40, 20));
    EXPECT_EQ(473, FrameFontSize(74, 128, 20));
    EXPECT_EQ(59, FrameFontSize(59, 16, 16));
    EXPECT_EQ(1, FrameFontSize(0, 16, 16));  // a tiny photo's caption still shows
    EXPECT_EQ(1, FrameFontSize(3, 1, 20));

    // A 40-high text in a band from 2062 to 2185 is centred: its top at
    // 2145 - 41 (half of 83, cut).
    TextShift s = PlaceFrameText(5, 10, 305, 50, 2062, 2185, 31, false);
    EXPECT_FLOAT_EQ(26.0f, s.dx);
    EXPECT_FLOAT_EQ(2104.0f - 10.0f, s.dy);
    // The caption ends at its right edge.
    s = PlaceFrameText(5, 10, 305, 50, 2062, 2185, 3093, true);
    EXPECT_FLOAT_EQ(3093.0f - 300.0f - 5.0f, s.dx);
    // Taller than the band: its bottom on the frame's bottom edge.
    s = PlaceFrameText(0, 0, 100, 200, 2062, 2185, 0, false);
    EXPECT_FLOAT_EQ(1985.0f, s.dy);
}

ExifRecord Camera(const char* make, const char* model, float focal, float fnumber, float time, int iso, float bias)
{
    ExifRecord exif;
    memset(&exif, 0, sizeof(exif));
    strncpy(exif.make, make, sizeof(exif.make));
    strncpy(exif.model, model, sizeof(exif.model));
    exif.focalLength = focal;
    exif.fNumber = fnumber;
    exif.exposureTime = time;
    exif.isoSpeed = iso;
    exif.exposureBias = bias;
    return exif;
}

TEST(PhotoFrameCaption, FieldsFromTheCameraData)
{
    const struct {
        float time;
        const wchar_t* shutter;
    } shutters[] = {{1.0f / 125, L"1/125s"}, {1.0f / 250, L"1/250s"}, {0.5f, L"1/2s"}, {1.0f, L"1/1s"},
                    {4.0f, L"4s"},         {1.5f, L"1.5s"},        {0.0f, L""},     {-2.0f, L""},
                    {1e-30f, L""}};  // too short to count
    for (const auto& s : shutters) {
        const ExifRecord exif = Camera("Maker", "M1", 5.8f, 2.8f, s.time, 100, -0.67f);
        const CaptionFields f = FormatCaptionFields(&exif);
        EXPECT_EQ(CString(s.shutter), f.text[CAPTION_SHUTTER]) << s.time;
        EXPECT_EQ(CString(L"5.8mm"), f.text[CAPTION_FOCAL_LENGTH]);
        EXPECT_EQ(CString(L"f/2.8"), f.text[CAPTION_APERTURE]);
        EXPECT_EQ(CString(L"ISO100"), f.text[CAPTION_ISO]);
        EXPECT_EQ(CString(L"-0.67"), f.text[CAPTION_EXPOSURE_BIAS]);
    }
    // Without a maker neither maker nor model is shown; zeros stay empty.
    const ExifRecord bare = Camera("", "M1", 0, 0, 0, 0, 0);
    for (const CString& text : FormatCaptionFields(&bare).text) EXPECT_TRUE(text.IsEmpty());
    for (const CString& text : FormatCaptionFields(nullptr).text) EXPECT_TRUE(text.IsEmpty());
    // Maker and model filling their whole fields, without an end.
    ExifRecord full = Camera("", "", 0, 0, 0, 0, 0);
    memset(full.make, 'K', sizeof(full.make));
    memset(full.model, 'Z', sizeof(full.model));
    const CaptionFields f = FormatCaptionFields(&full);
    EXPECT_EQ(32, f.text[CAPTION_MAKER].GetLength());
    EXPECT_EQ(40, f.text[CAPTION_MODEL].GetLength());
}

TEST(PhotoFrameCaption, TheTickedFieldsJoinedByBlanks)
{
    const ExifRecord exif = Camera("Canon", "M1", 0, 8.0f, 1.0f / 250, 0, 0);
    const CaptionFields f = FormatCaptionFields(&exif);
    EXPECT_EQ(CString(L"M1 f/8.0 1/250s"), InitialCaption(f));
    bool ticked[CAPTION_FIELDS] = {false, true, false, true, true, false, false};
    EXPECT_EQ(CString(L"M1 f/8.0 1/250s"), BuildCaption(f, ticked));
    ticked[CAPTION_MAKER] = true;
    ticked[CAPTION_ISO] = true;  // empty: no double blank
    EXPECT_EQ(CString(L"Canon M1 f/8.0 1/250s"), BuildCaption(f, ticked));
    EXPECT_EQ(CString(L"  "), InitialCaption(FormatCaptionFields(nullptr)));
}

}  // namespace
