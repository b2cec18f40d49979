// A GIF whose transparent entry's colour another entry repeats, as encoders
// often write one: opened, on the screen, after a crop, after an effect and
// in each format that keeps see-through pixels, the repeated entry's block
// shows, opaque, and only the transparent index's pixels are see-through.
#include "ShellTestApp.h"

#include "AsShown.h"
#include "Utf8Text.h"
#include "app/shell/win/ProgramPanels.h"
#include "document/SeeThrough.h"
#include "document/win/DemoDocCommandIds.h"
#include "imagelib/DibFormat.h"
#include "panels/win/DlgCrop.h"
#include "win/GdiCanvas.h"
#include "win/TestWindow.h"

#include <string>

namespace {

using testsupport::SameRgb;

const UINT kFreeCropCommand = 32820;
const LONG kGifWidth = 300, kGifHeight = 200;
const RGBQUAD kMagenta = {255, 0, 255, 0};

// Areas of the picture, x and y from its top-left corner, ends excluded.
struct Area {
    LONG left, top, right, bottom;
    bool Holds(LONG x, LONG y) const { return x >= left && x < right && y >= top && y < bottom; }
    Area Inner(LONG by) const { return {left + by, top + by, right - by, bottom - by}; }
};
// 8,000 pixels of entry 3, magenta like the transparent entry 0, near the
// top-left corner; a block of entry 0 beside it; both inside the crop frame
// moved to the corner.
const Area kRepeated = {4, 4, 104, 84};
const Area kSeeThrough = {110, 10, 140, 90};

// Everywhere else squares of entries 1 and 2.
BYTE IndexAt(LONG x, LONG y)
{
    if (kRepeated.Holds(x, y)) return 3;
    if (kSeeThrough.Holds(x, y)) return 0;
    return BYTE(1 + (x / 10 + y / 10) % 2);
}

RGBQUAD ColourOf(BYTE index)
{
    const RGBQUAD others[] = {RGBQUAD{160, 90, 30, 0}, RGBQUAD{40, 200, 220, 0}};
    return index == 0 || index == 3 ? kMagenta : others[index - 1];
}

CDibImage RepeatedKeyGif()
{
    CDibImage picture(DWORD(kGifWidth), DWORD(kGifHeight), 8);
    for (BYTE i = 0; i < 4; ++i) picture.SetPaletteColor(i, ColourOf(i));
    for (LONG y = 0; y < kGifHeight; ++y)
        for (LONG x = 0; x < kGifWidth; ++x) picture.SetPixelIndex(x, kGifHeight - 1 - y, IndexAt(x, y));
    picture.SetTransIndex(0);
    return picture;
}

struct Shown {
    int wrong = 0;       // pixels shown otherwise than the GIF draws them
    int magenta = 0;     // opaque magenta pixels
    std::string first;   // the first wrong one
};

// The pixels of `area` (x and y from the top-left corner) of a picture made
// from the GIF, against what the GIF draws there: the transparent index
// see-through, every other pixel opaque in its entry's colour.
Shown CompareWithGif(const CDibImage& picture, const Area& area)
{
    Shown s;
    const LONG h = LONG(picture.GetHeight());
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x) {
            const BYTE index = IndexAt(x, y);
            const int opacity = ShownOpacity(picture, x, h - 1 - y);
            const bool shows = opacity == 255 && SameRgb(picture.GetPixelColor(x, h - 1 - y), ColourOf(index));
            const bool ok = index == 0 ? opacity == 0 : shows;
            s.magenta += index == 3 && shows;
            if (!ok && !s.wrong++)
                s.first = std::to_string(x) + "," + std::to_string(y) + " has opacity " + std::to_string(opacity);
        }
    return s;
}

class RepeatedKeyColourTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterProgramPanels();
    }
};

TEST_F(RepeatedKeyColourTest, TheRepeatedEntryShowsOnScreenAfterACropAndAnEffectAndInEverySave)
{
    testsupport::TempDir dir;
    const std::string file = dir.File("repeated.gif");
    CDibImage made = RepeatedKeyGif();
    ASSERT_TRUE(made.Save(testsupport::Wide(file), kDibGif));
    CDemoDoc* doc = OpenFile(file);
    ASSERT_NE(nullptr, doc);
    const CDibImage& opened = *doc->GetBackgroundImage();
    ASSERT_TRUE(opened.IsIndexed());
    ASSERT_EQ(0, opened.GetTransIndex());
    ASSERT_TRUE(SameRgb(kMagenta, opened.GetPaletteColor(3)));
    ASSERT_EQ(8000, CompareWithGif(opened, {0, 0, kGifWidth, kGifHeight}).magenta);

    // The screen, at 100 %: the checkerboard's greys where the GIF is see-through.
    CDemoView* view = ViewOf(doc);
    view->GetParentFrame()->SetWindowPos(nullptr, 0, 0, 520, 460, SWP_NOZORDER | SWP_NOMOVE);
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    testsupport::PumpPending();
    const testsupport::Capture shot = testsupport::CaptureClient(view->m_hWnd);
    shot.SaveBmp("repeated_key_view.bmp");
    RECT canvas;
    view->GetCanvasRect(&canvas);
    ASSERT_EQ(kGifWidth, canvas.right - canvas.left);
    ASSERT_EQ(kGifHeight, canvas.bottom - canvas.top);
    const CPoint scroll = view->GetScrollPosition();
    int wrongOnScreen = 0, magentaOnScreen = 0;
    for (LONG y = 0; y < kGifHeight; ++y)
        for (LONG x = 0; x < kGifWidth; ++x) {
            const uint32_t got = shot.At(canvas.left + x - scroll.x, canvas.top + y - scroll.y);
            const RGBQUAD c = ColourOf(IndexAt(x, y));
            const bool clear = IndexAt(x, y) == 0;
            wrongOnScreen += clear ? got != 0xCECECEu && got != 0xF1F1F1u
                                   : got != testsupport::Rgb(c.rgbRed, c.rgbGreen, c.rgbBlue);
            magentaOnScreen += !clear && got == 0xFF00FFu;
        }
    EXPECT_EQ(0, wrongOnScreen);
    EXPECT_EQ(8000, magentaOnScreen);

    // The free crop, its frame moved to the top-left corner.
    view->SendMessage(WM_COMMAND, kFreeCropCommand, 0);
    CDlgCrop* crop = dynamic_cast<CDlgCrop*>(view->GetPanel());
    ASSERT_NE(nullptr, crop);
    crop->Edit(CDlgCrop::kXId).SetWindowText(L"0");
    crop->Edit(CDlgCrop::kYId).SetWindowText(L"0");
    int framed[2];
    crop->Frame().GetFrameSize(framed);
    ASSERT_GE(framed[0], kSeeThrough.right);
    ASSERT_GE(framed[1], kSeeThrough.bottom);
    crop->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return view->GetPanel() == nullptr; })) << "the crop panel to close";
    const Area cropped = {0, 0, framed[0], framed[1]};
    ASSERT_EQ(DWORD(framed[0]), doc->GetBackgroundImage()->GetWidth());
    ASSERT_EQ(DWORD(framed[1]), doc->GetBackgroundImage()->GetHeight());
    const Shown afterCrop = CompareWithGif(*doc->GetBackgroundImage(), cropped);
    EXPECT_EQ(0, afterCrop.wrong) << afterCrop.first;
    EXPECT_EQ(8000, afterCrop.magenta);

    // An effect that works in true colour; a median leaves the inside of
    // each block as it was.
    const int history = doc->m_layers.GetHistoryCount();
    view->SendMessage(WM_COMMAND, ID_IMAGE_MEDIAN, 0);
    ASSERT_EQ(history + 1, doc->m_layers.GetHistoryCount());
    const CDibImage& filtered = *doc->GetBackgroundImage();
    for (const Area& inside : {kRepeated.Inner(2), kSeeThrough.Inner(2)}) {
        const Shown afterEffect = CompareWithGif(filtered, inside);
        EXPECT_EQ(0, afterEffect.wrong) << afterEffect.first;
    }

    testsupport::ExpectEachFormatSavesAsShown(filtered, dir, [&](const CString& path) { return doc->OnSaveDocument(path); });
    doc->OnCloseDocument();
}

}  // namespace
