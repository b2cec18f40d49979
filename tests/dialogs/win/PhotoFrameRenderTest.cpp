// The photo display frame rendered at full resolution, by its pixels: the
// photo area equals the source (odd and even bottom bands), the bands are
// black, the separator white just outside the photo, a title shows in the
// band, and transparent pixels stay transparent or show yellow.
#include "DialogTestApp.h"

#include "dialogs/PhotoFrameGeometry.h"
#include "dialogs/win/PhotoFrameRender.h"

#include "document/SeeThrough.h"

#include "KindsOfPicture.h"
#include "win/GdiplusSession.h"

#include <memory>

namespace dialogtest {
namespace {

// Pixels by top-down coordinates, as the frame's geometry gives them.
RGBQUAD AtFromTop(const CDibImage& image, LONG x, LONG y) { return image.GetPixelColor(x, LONG(image.GetHeight()) - 1 - y); }
BYTE AlphaAt(const CDibImage& image, LONG x, LONG y) { return image.AlphaGet(x, LONG(image.GetHeight()) - 1 - y); }
bool Is(const RGBQUAD& c, BYTE r, BYTE g, BYTE b) { return c.rgbRed == r && c.rgbGreen == g && c.rgbBlue == b; }

::testing::AssertionResult PhotoAreaIsTheSource(const CDibImage& framed, const CDibImage& photo, const RECT& area)
{
    for (LONG y = 0; y < LONG(photo.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(photo.GetWidth()); ++x) {
            const RGBQUAD a = AtFromTop(framed, area.left + x, area.top + y), b = AtFromTop(photo, x, y);
            if (!Is(a, b.rgbRed, b.rgbGreen, b.rgbBlue) || AlphaAt(framed, area.left + x, area.top + y) != 255)
                return ::testing::AssertionFailure() << "photo pixel " << x << "," << y << " differs";
        }
    return ::testing::AssertionSuccess();
}

class PhotoFrameRenderTest : public DialogTest {
protected:
    testsupport::GdiplusSession m_gdiplus;
};

TEST_F(PhotoFrameRenderTest, ThePhotoKeepsEveryPixelAndTheBandsAreBlack)
{
    // 180 rows give an odd bottom band (11), 200 an even one (12).
    for (const SIZE size : {SIZE{300, 180}, SIZE{300, 200}})
        for (const BOOL full : {TRUE, FALSE}) {
            SCOPED_TRACE(testing::Message() << size.cy << (full ? " full" : " plain"));
            const CDibImage photo = MakePicture(DWORD(size.cx), DWORD(size.cy));
            PhotoFrameRequest request;
            request.fullBorder = full;
            request.separator = TRUE;
            std::unique_ptr<CDibImage> framed(RenderPhotoFrame(photo, request));
            ASSERT_TRUE(framed);
            const FrameGeometry g = FrameGeometryFor(size.cx, size.cy);
            const FrameRender layout = FrameRenderLayout(size.cx, size.cy, g, full != FALSE, true);
            ASSERT_EQ(DWORD(layout.width), framed->GetWidth());
            ASSERT_EQ(DWORD(size.cy + g.band + g.border), framed->GetHeight());
            EXPECT_TRUE(PhotoAreaIsTheSource(*framed, photo, layout.photo));
            // Band pixels away from the separator: the top band's corner and
            // the bottom band's middle (no texts).
            EXPECT_TRUE(Is(AtFromTop(*framed, 0, 0), 0, 0, 0));
            EXPECT_TRUE(Is(AtFromTop(*framed, layout.width / 2, layout.height - 2), 0, 0, 0));
            // The separator: the rows just above and below the photo.
            EXPECT_TRUE(Is(AtFromTop(*framed, layout.width / 2, layout.photo.top - 1), 255, 255, 255));
            EXPECT_TRUE(Is(AtFromTop(*framed, layout.width / 2, layout.photo.bottom), 255, 255, 255));
            if (full) {
                EXPECT_TRUE(Is(AtFromTop(*framed, 0, layout.height / 2), 0, 0, 0));
                EXPECT_TRUE(Is(AtFromTop(*framed, layout.photo.left - 1, layout.height / 2), 255, 255, 255));
            }
        }
}

TEST_F(PhotoFrameRenderTest, WithoutTheSeparatorTheBandsMeetThePhoto)
{
    const CDibImage photo = MakePicture(300, 200);
    PhotoFrameRequest request;
    request.separator = FALSE;
    std::unique_ptr<CDibImage> framed(RenderPhotoFrame(photo, request));
    ASSERT_TRUE(framed);
    const FrameGeometry g = FrameGeometryFor(300, 200);
    EXPECT_TRUE(Is(AtFromTop(*framed, 150, g.band - 1), 0, 0, 0));
    EXPECT_TRUE(Is(AtFromTop(*framed, 150, g.band + 200), 0, 0, 0));
}

TEST_F(PhotoFrameRenderTest, ATitleShowsInTheBandAndAnEmptyOneLeavesItBlack)
{
    const CDibImage photo = MakePicture(600, 400);
    const FrameGeometry g = FrameGeometryFor(600, 400);
    auto litInBand = [&](const CDibImage& framed, LONG from, LONG to) {
        int lit = 0;
        for (LONG y = 400 + g.band + 1; y < LONG(framed.GetHeight()); ++y)
            for (LONG x = from; x < to; ++x) {
                const RGBQUAD c = AtFromTop(framed, x, y);
                lit += c.rgbRed + c.rgbGreen + c.rgbBlue > 60;
            }
        return lit;
    };
    PhotoFrameRequest request;
    request.separator = FALSE;
    request.title = DefaultTitleStyle();
    request.caption = DefaultCaptionStyle();
    std::unique_ptr<CDibImage> empty(RenderPhotoFrame(photo, request));
    ASSERT_TRUE(empty);
    EXPECT_EQ(0, litInBand(*empty, 0, 600));
    request.title.text = L"黄山日出";
    request.caption.text = L"M1 f/8.0 1/250s";
    std::unique_ptr<CDibImage> titled(RenderPhotoFrame(photo, request));
    ASSERT_TRUE(titled);
    EXPECT_GT(litInBand(*titled, 0, 300), 20);    // the title at the left
    EXPECT_GT(litInBand(*titled, 300, 600), 20);  // the caption at the right
}

TEST_F(PhotoFrameRenderTest, TransparentPixelsStayTransparentOrShowYellow)
{
    CDibImage photo = MakePicture(120, 100);
    photo.AlphaCreate();
    photo.AlphaSet(BYTE(255));
    photo.AlphaSet(10, LONG(photo.GetHeight()) - 1 - 20, 0);  // top-down (10, 20)
    const FrameGeometry g = FrameGeometryFor(120, 100);
    PhotoFrameRequest request;
    std::unique_ptr<CDibImage> single(RenderPhotoFrame(photo, request));
    ASSERT_TRUE(single);
    EXPECT_EQ(0, AlphaAt(*single, 10, g.band + 20));
    EXPECT_EQ(255, AlphaAt(*single, 11, g.band + 20));
    request.yellowUnder = TRUE;
    std::unique_ptr<CDibImage> other(RenderPhotoFrame(photo, request));
    ASSERT_TRUE(other);
    EXPECT_TRUE(Is(AtFromTop(*other, 10, g.band + 20), 255, 255, 0));
    EXPECT_EQ(255, AlphaAt(*other, 10, g.band + 20));
    // A picture without pixels renders nothing.
    EXPECT_EQ(nullptr, RenderPhotoFrame(CDibImage(), request));
}

// A palette photo is framed as it shows: its transparent index stays
// see-through, and alpha bytes its palette has switched off stay no alpha.
TEST_F(PhotoFrameRenderTest, APalettePhotoIsFramedAsItShows)
{
    for (const testsupport::PictureKind& kind : testsupport::SeeThroughPaletteKinds()) {
        SCOPED_TRACE(kind.name);
        const CDibImage photo = kind.make();
        const LONG w = LONG(photo.GetWidth()), h = LONG(photo.GetHeight());
        PhotoFrameRequest request;
        std::unique_ptr<CDibImage> framed(RenderPhotoFrame(photo, request));
        ASSERT_TRUE(framed);
        const FrameRender layout =
            FrameRenderLayout(w, h, FrameGeometryFor(w, h), request.fullBorder != FALSE, request.separator != FALSE);
        int wrong = 0, seeThrough = 0;
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < w; ++x) {
                const int shown = ShownOpacity(photo, x, h - 1 - y);
                const RGBQUAD c = AtFromTop(photo, x, y);
                seeThrough += shown == 0;
                wrong += AlphaAt(*framed, layout.photo.left + x, layout.photo.top + y) != shown ||
                         (shown && !Is(AtFromTop(*framed, layout.photo.left + x, layout.photo.top + y), c.rgbRed,
                                       c.rgbGreen, c.rgbBlue));
            }
        EXPECT_EQ(0, wrong);
        EXPECT_EQ(photo.IsTransparent() ? 12 : 0, seeThrough);
    }
}

}  // namespace
}  // namespace dialogtest
