// CTextObject: its drawing in a Chinese and a Latin face (fill, gradient,
// outline, shadow, alpha, texture), layout, transforms and rebuild rules.
#include "win/TextObject.h"
#include "DibImage.h"
#include "TestFiles.h"
#include "win/GdiplusSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// GDI+'s names, for this source's tests alone.
namespace textobjecttest {

using namespace Gdiplus;

namespace {

// Any two of these differ by 255 in at least one channel, far beyond IsRgb's default tolerance of
// 40, so a pixel counted as one of them is never counted as another.
const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0), kBlack = RGB(0, 0, 0);

// A text object with every attribute given; the rest are switched off.
std::unique_ptr<CTextObject> MakeText(const wchar_t* text, const wchar_t* face, float size,
                                      COLORREF fill1, COLORREF fill2, int alpha = 255,
                                      int gradientMode = 0, int alignment = 0)
{
    // The outline and the shadow start switched off with width and offset 0. Tests add them later
    // through SetOutline and SetShadow, and the starting offset of 0 decides whether a later
    // SetShadow rebuilds the paths.
    return std::unique_ptr<CTextObject>(new CTextObject(text, face, size, 1, FALSE, FALSE, L"", fill1, fill2,
                                                        FALSE, 0, 0, FALSE, alpha, gradientMode, alignment,
                                                        FALSE, FALSE, 0, 0));
}

// A white canvas; the text is drawn with its origin at (20, 20).
class Canvas {
public:
    Canvas() : m_bitmap(320, 160, PixelFormat32bppARGB), m_graphics(&m_bitmap)
    {
        m_graphics.Clear(Color(255, 255, 255, 255));
        m_graphics.TranslateTransform(20, 20);
    }
    void Draw(CTextObject& text) { text.Draw(&m_graphics); }
    // Reads bitmap pixels, which the translation does not shift: the text's own point (0, 0) is
    // At(20, 20).
    Color At(int x, int y)
    {
        Color c;
        m_bitmap.GetPixel(x, y, &c);
        return c;
    }
    // Scans the whole bitmap, so the loop limits must change together with the size given in the
    // constructor. Antialiased edge pixels are blends that often match no pure colour, which is
    // why the tests mostly compare counts with loose lower bounds.
    int Count(const std::function<bool(const Color&)>& match)
    {
        int n = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 320; ++x)
                if (match(At(x, y))) ++n;
        return n;
    }

private:
    // Declared before the graphics that draws on it, so that it is constructed first and destroyed
    // last.
    Bitmap m_bitmap;
    Graphics m_graphics;
};

// Each channel is compared by itself and alpha is ignored: a fully transparent (0, 0, 0, 0) passes
// as black, so tests on transparent bitmaps must check alpha too. Half red over white, (255, 127,
// 127), is not red here, since 127 exceeds 40.
bool IsRgb(const Color& c, int r, int g, int b, int tolerance = 40)
{
    return abs(c.GetR() - r) <= tolerance && abs(c.GetG() - g) <= tolerance && abs(c.GetB() - b) <= tolerance;
}

// The tests build, draw or render the text before asking for its bounds. Right and bottom are
// exclusive, so right - left is the width in pixels.
RECT BoundsOf(CTextObject& text)
{
    RECT r;
    text.GetBounds(&r);
    return r;
}

// GoogleTest makes a new fixture for each test, and the session, being its member, outlives the
// canvases and texts local to the test body. GDI+ objects must be gone before GDI+ shuts down. A
// failed assertion in SetUp skips the body.
class TextObjectTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_gdiplus.Ok()); }
    testsupport::GdiplusSession m_gdiplus;
};

TEST_F(TextObjectTest, ChineseTextIsFilledAsTwoCharacters)
{
    auto one = MakeText(L"图", L"宋体", 40, kRed, kRed);
    auto two = MakeText(L"图片", L"宋体", 40, kRed, kRed);
    Canvas canvas;
    canvas.Draw(*two);
    EXPECT_GT(canvas.Count([](const Color& c) { return IsRgb(c, 255, 0, 0); }), 200);
    EXPECT_TRUE(IsRgb(canvas.At(5, 5), 255, 255, 255));  // outside the text

    // This text is never drawn, so its path is built by hand; the other one was built by Draw.
    one->BuildPath();
    const RECT a = BoundsOf(*one), b = BoundsOf(*two);
    // Bounds follow the ink rather than the advance widths, so two characters are only roughly
    // twice as wide as one. A dropped second character would give a ratio near 1.
    const double ratio = double(b.right - b.left) / (a.right - a.left);
    EXPECT_GT(ratio, 1.7);
    EXPECT_LT(ratio, 2.4);
}

TEST_F(TextObjectTest, LatinTextWithOutlineAndShadow)
{
    auto text = MakeText(L"Hm", L"Arial", 60, kGreen, kGreen);
    Canvas plain;
    plain.Draw(*text);
    const auto blue = [](const Color& c) { return IsRgb(c, 0, 0, 255); };
    const auto black = [](const Color& c) { return IsRgb(c, 0, 0, 0); };
    const int greenPlain = plain.Count([](const Color& c) { return IsRgb(c, 0, 255, 0); });
    EXPECT_GT(greenPlain, 300);
    EXPECT_EQ(0, plain.Count(blue));
    EXPECT_EQ(0, plain.Count(black));

    text->SetOutline(TRUE, kBlue, 6);
    text->SetShadow(TRUE, kBlack, 8);  // a new offset rebuilds, with the shadow path
    Canvas styled;
    styled.Draw(*text);
    EXPECT_GT(styled.Count(blue), 100);   // the outer half of the outline
    EXPECT_GT(styled.Count(black), 100);  // the shadow beyond the text
    // The outline goes first and the fill covers its inner half: the glyphs
    // keep all their green.
    const int greenStyled = styled.Count([](const Color& c) { return IsRgb(c, 0, 255, 0); });
    // Edge pixels blend with white in the plain drawing and with the blue outline in the styled
    // one, so a few can cross the tolerance. One twentieth is allowed, at least 15 pixels once the
    // plain count is above 300.
    EXPECT_NEAR(greenPlain, greenStyled, greenPlain / 20);
}

TEST_F(TextObjectTest, OneAlphaForFillOutlineAndShadow)
{
    // At alpha 128 a channel c over white becomes (c * 128 + 255 * 127) / 255: 255 stays 255 and 0
    // becomes 127.
    auto text = MakeText(L"Hm", L"Arial", 60, kRed, kRed, 128);
    text->SetOutline(TRUE, kBlue, 6);
    text->SetShadow(TRUE, kBlack, 8);
    Canvas canvas;
    canvas.Draw(*text);
    // Over white: half red is (255, 127, 127), half blue (127, 127, 255), half black grey.
    EXPECT_EQ(0, canvas.Count([](const Color& c) { return IsRgb(c, 255, 0, 0, 20); }));
    EXPECT_GT(canvas.Count([](const Color& c) { return IsRgb(c, 255, 127, 127, 12); }), 100);
    EXPECT_GT(canvas.Count([](const Color& c) { return IsRgb(c, 127, 127, 255, 12); }), 50);
    EXPECT_GT(canvas.Count([](const Color& c) { return IsRgb(c, 127, 127, 127, 12); }), 50);
}

TEST_F(TextObjectTest, GradientRunsAcrossTheTextBounds)
{
    const struct {
        int mode;
        bool horizontal;
    } cases[] = {{0, true}, {1, false}, {9, true}};  // other modes act as horizontal
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto text = MakeText(L"ＭＭ", L"黑体", 60, kRed, kBlue, 255, c.mode);
        // The bitmap is cropped to the text bounds, so thirds of the bitmap are thirds of the
        // text, with no canvas origin to subtract.
        std::unique_ptr<Bitmap> bitmap(text->RenderToBitmap());
        ASSERT_TRUE(bitmap);
        const int w = (int)bitmap->GetWidth(), h = (int)bitmap->GetHeight();
        // Mean red minus blue over the filled pixels of the first and the last third.
        auto balance = [&](bool firstThird) {
            long sum = 0, n = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Integer division gives 0, 1 or 2: with a width of 90, x = 29 is in the first
                    // third, 30 in the middle one and 60 in the last.
                    const int along = c.horizontal ? x * 3 / w : y * 3 / h;
                    if (along != (firstThird ? 0 : 2)) continue;
                    Color px;
                    bitmap->GetPixel(x, y, &px);
                    // Leaves out the transparent ground and the soft edges, whose colours would
                    // blur the mean.
                    if (px.GetA() < 250) continue;
                    sum += px.GetR() - px.GetB();
                    ++n;
                }
            // With no filled pixel the balance is 0, which fails both expectations below. An even
            // blend from red to blue averages about 170 in the first third and -170 in the last.
            return n ? sum / n : 0;
        };
        EXPECT_GT(balance(true), 60);
        EXPECT_LT(balance(false), -60);
    }
}

TEST_F(TextObjectTest, TextureFill)
{
    // Declared first, so the directory is destroyed after the text object that uses the file in
    // it.
    testsupport::TempDir dir;
    const std::string path = dir.File("texture.bmp");
    CDibImage texture(8, 8, 24);
    // RGBQUAD lists blue, green, red, so this is green 200. One even colour makes the tile's
    // position irrelevant, and its 64 pixels must repeat to reach the 200 expected below.
    for (LONG y = 0; y < 8; ++y)
        for (LONG x = 0; x < 8; ++x) texture.SetPixelColor(x, y, RGBQUAD{0, 200, 0, 0});
    ASSERT_TRUE(texture.Save(path.c_str(), 1));

    auto text = MakeText(L"图片", L"宋体", 40, kRed, kRed);
    // The fill colours stay red, so a fall back to the plain fill would show up in the count of
    // red pixels.
    text->SetAttributes(L"图片", L"宋体", 40, 1, FALSE, FALSE, CString::FromUtf8(path.c_str()), kRed, kRed,
                        FALSE, 0, 0, TRUE, 255, 0, 0, FALSE, FALSE, 0, 0);
    Canvas canvas;
    canvas.Draw(*text);
    EXPECT_GT(canvas.Count([](const Color& c) { return IsRgb(c, 0, 200, 0, 10); }), 200);
    EXPECT_EQ(0, canvas.Count([](const Color& c) { return IsRgb(c, 255, 0, 0); }));

    // A texture that cannot be read leaves the text unfilled; the outline still shows.
    text->SetAttributes(L"图片", L"宋体", 40, 1, FALSE, FALSE, L"missing.png", kRed, kRed, TRUE, kBlue, 3,
                        TRUE, 255, 0, 0, FALSE, FALSE, 0, 0);
    Canvas missing;
    missing.Draw(*text);
    EXPECT_EQ(0, missing.Count([](const Color& c) { return IsRgb(c, 0, 200, 0, 10); }));
    EXPECT_GT(missing.Count([](const Color& c) { return IsRgb(c, 0, 0, 255); }), 50);
}

TEST_F(TextObjectTest, AlignmentAboutTheOrigin)
{
    const struct {
        int alignment;
        int expectNear;  // -1 the text lies left of 0, 0 about it, 1 right of it
    } cases[] = {{0, 1}, {1, 0}, {2, -1}, {5, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        auto text = MakeText(L"Wide text", L"Arial", 30, kRed, kRed, 255, 0, c.alignment);
        text->BuildPath();
        const RECT r = BoundsOf(*text);
        // Empty bounds at 0 would pass all three alignment checks, so the width is required first.
        ASSERT_GT(r.right - r.left, 60);
        const int centre = (r.left + r.right) / 2;
        if (c.expectNear == 1) {
            EXPECT_GE(r.left, -2);
        } else if (c.expectNear == -1) {
            EXPECT_LE(r.right, 2);
        } else {
            EXPECT_LE(abs(centre), 8);
        }
    }
}

TEST_F(TextObjectTest, FontStyleValue)
{
    // The value adds 4 for underline and 8 for strikeout to a style of 0 to 3: 3 + 4 + 8 = 15.
    // Styles outside that range count as 0 and are not masked: 7 with strikeout gives 8, not 11.
    const struct {
        int style;
        BOOL underline, strikeout;
        int value;
        BOOL bold, italic;
    } cases[] = {
        {0, FALSE, FALSE, 0, FALSE, FALSE}, {1, FALSE, FALSE, 1, TRUE, FALSE},
        {2, FALSE, FALSE, 2, FALSE, TRUE},  {3, TRUE, TRUE, 15, TRUE, TRUE},
        {7, FALSE, TRUE, 8, FALSE, FALSE},  {-1, TRUE, FALSE, 4, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        auto text = MakeText(L"Ab", L"Arial", 20, kRed, kRed);
        text->SetStyle(c.style, c.underline, c.strikeout);
        text->BuildPath();
        EXPECT_EQ(c.value, text->GetFontStyleValue());
        EXPECT_EQ(c.bold, text->IsBold());
        EXPECT_EQ(c.italic, text->IsItalic());
        EXPECT_EQ(c.underline, text->IsUnderline());
        EXPECT_EQ(c.strikeout, text->IsStrikeout());
    }
}

TEST_F(TextObjectTest, Getters)
{
    // The fractions show that the getters cut off and do not round: 12.7 reads as 12 and 2.9 as 2.
    // Each colour differs, so a swapped pair would be noticed.
    CTextObject text(L"字", L"宋体", 12.7f, 3, TRUE, FALSE, L"t.png", RGB(1, 2, 3), RGB(4, 5, 6), TRUE,
                     RGB(7, 8, 9), 2.9f, TRUE, 200, 1, 1, TRUE, TRUE, RGB(10, 11, 12), 4);
    EXPECT_EQ(CString(L"字"), text.GetText());
    EXPECT_EQ(CString(L"宋体"), text.GetFontName());
    EXPECT_EQ(CString(L"t.png"), text.GetTexturePath());
    EXPECT_EQ(12, text.GetFontSize());
    EXPECT_EQ(2, text.GetOutlineWidth());
    EXPECT_TRUE(text.HasOutline());
    EXPECT_EQ(RGB(7, 8, 9), text.GetOutlineColor());
    EXPECT_TRUE(text.HasShadow());
    EXPECT_EQ(RGB(10, 11, 12), text.GetShadowColor());
    EXPECT_TRUE(text.HasTextureFill());
    EXPECT_EQ(1, text.GetGradientMode());
    EXPECT_EQ(RGB(1, 2, 3), text.GetColor1());
    EXPECT_EQ(RGB(4, 5, 6), text.GetColor2());
    EXPECT_EQ(200, text.GetAlpha());

    CTextObject empty;
    EXPECT_EQ(0, empty.GetFontSize());
    EXPECT_TRUE(empty.GetText().IsEmpty());
    EXPECT_FALSE(empty.IsBold());
}

TEST_F(TextObjectTest, ShadowSwitchedOnWithoutRebuildShowsOnlyAfterANewOffset)
{
    auto text = MakeText(L"Hm", L"Arial", 60, kGreen, kGreen);
    Canvas first;
    // Builds the paths while the shadow is still off; without this drawing the next one would
    // build them with the shadow on.
    first.Draw(*text);
    const auto black = [](const Color& c) { return IsRgb(c, 0, 0, 0); };

    text->SetShadow(TRUE, kBlack, 0);  // same offset: the paths stay as built
    Canvas same;
    same.Draw(*text);
    EXPECT_EQ(0, same.Count(black));

    text->SetShadow(TRUE, kBlack, 7);
    Canvas rebuilt;
    rebuilt.Draw(*text);
    EXPECT_GT(rebuilt.Count(black), 100);
}

TEST_F(TextObjectTest, CopyDrawsIdentically)
{
    auto text = MakeText(L"图A", L"宋体", 40, kRed, kBlue, 200, 1);
    text->SetOutline(TRUE, kBlack, 2);
    // Maps x to x + 0.3 * y + 5 and keeps y: (0, 40) goes to (17, 40).
    Matrix shear(1, 0, 0.3f, 1, 5, 0);
    // Left pending, so the drawing below applies it; the copy is made after that and must carry
    // the result.
    text->Transform(shear, FALSE);
    Canvas original;
    original.Draw(*text);

    CTextObject copy(text.get());
    Canvas copied;
    copied.Draw(copy);
    int differing = 0;
    for (int y = 0; y < 160; y += 2)
        for (int x = 0; x < 320; x += 2)
            if (original.At(x, y).GetValue() != copied.At(x, y).GetValue()) ++differing;
    EXPECT_EQ(0, differing);
    // Two blank canvases would also be identical, so the original must have drawn something.
    EXPECT_GT(original.Count([](const Color& c) { return !IsRgb(c, 255, 255, 255, 0); }), 200);
}

TEST_F(TextObjectTest, TransformsNowOrAtTheNextDrawing)
{
    auto text = MakeText(L"Hm", L"Arial", 40, kRed, kRed);
    text->BuildPath();
    Canvas canvas;
    canvas.Draw(*text);
    const RECT start = BoundsOf(*text);

    Matrix right(1, 0, 0, 1, 30, 0);
    text->Transform(right, FALSE);
    EXPECT_EQ(start.left, BoundsOf(*text).left);  // pending until drawn
    canvas.Draw(*text);
    EXPECT_NEAR(start.left + 30, BoundsOf(*text).left, 1);

    Matrix down(1, 0, 0, 1, 0, 25);
    // TRUE applies the matrix at once, so the bounds move with no drawing in between.
    text->Transform(down, TRUE);
    EXPECT_NEAR(start.top + 25, BoundsOf(*text).top, 1);

    // Undoes both moves, the one applied by a drawing and the one applied at once. The bounds are
    // read only after another drawing.
    text->ResetTransform();
    canvas.Draw(*text);
    EXPECT_NEAR(start.left, BoundsOf(*text).left, 1);
    EXPECT_NEAR(start.top, BoundsOf(*text).top, 1);
}

TEST_F(TextObjectTest, HitTestFollowsTheGlyphs)
{
    auto text = MakeText(L"H", L"Arial", 80, kRed, kRed);
    text->BuildPath();
    const RECT r = BoundsOf(*text);
    // The left stem of the H, and the gap between its stems above the bar.
    EXPECT_TRUE(text->HitTest(r.left + (r.right - r.left) / 10, (r.top + r.bottom) / 2));
    // Inside the bounding box but off the glyph: a test against the bounds alone would wrongly hit
    // here.
    EXPECT_FALSE(text->HitTest((r.left + r.right) / 2, r.top + (r.bottom - r.top) / 6));
    EXPECT_FALSE(text->HitTest(r.right + 20, r.bottom + 20));
}

TEST_F(TextObjectTest, RenderToBitmap)
{
    auto text = MakeText(L"图", L"宋体", 40, kRed, kRed);
    // The caller owns the returned bitmap. Rendering also builds the path, so the bounds are read
    // after it.
    std::unique_ptr<Bitmap> small(text->RenderToBitmap());
    ASSERT_TRUE(small);
    const RECT r = BoundsOf(*text);
    EXPECT_EQ(UINT(r.right - r.left), small->GetWidth());
    EXPECT_EQ(UINT(r.bottom - r.top), small->GetHeight());
    // Red glyph on a transparent ground.
    int red = 0, clear = 0;
    for (UINT y = 0; y < small->GetHeight(); ++y)
        for (UINT x = 0; x < small->GetWidth(); ++x) {
            Color c;
            small->GetPixel(x, y, &c);
            red += c.GetA() == 255 && IsRgb(c, 255, 0, 0);
            clear += c.GetA() == 0;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(clear, 100);

    // A longer text is measured after its rebuild, not cut to the old size.
    text->SetText(L"图片图片");
    std::unique_ptr<Bitmap> wide(text->RenderToBitmap());
    ASSERT_TRUE(wide);
    // Four characters are about four times as wide as one, while a bitmap of the old size would be
    // equally wide.
    EXPECT_GT(wide->GetWidth(), 3 * small->GetWidth());

    // Nothing to draw: no bitmap, empty bounds.
    const wchar_t* shapeless[][2] = {{L"", L"Arial"}, {L"abc", L"No Such Face Anywhere"}};
    for (const auto& s : shapeless) {
        auto none = MakeText(s[0], s[1], 30, kRed, kRed);
        EXPECT_EQ(nullptr, none->RenderToBitmap());
        const RECT e = BoundsOf(*none);
        EXPECT_EQ(e.left, e.right);
    }
}

}  // namespace

}  // namespace textobjecttest
