// A GIF whose transparent index hides pure blue, dropped onto a collage
// board made through its dialog (its defaults: white at opacity 0) and
// saved: the saved picture is see-through where the GIF is and where the
// board is, as the view showed them, and no pixel shows the blue. The merge
// took a palette layer placed by whole pixels with its stored colours, the
// transparent index's among them.
#include "ShellTestApp.h"

#include "KindsOfPicture.h"
#include "Utf8Text.h"
#include "app/DocTypeTable.h"
#include "dialogs/win/ToolDialogs.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DemoDocToolDialogs.h"
#include "imagelib/DibFormat.h"
#include "imagelib/DibImage.h"
#include "win/TestWindow.h"

#include <algorithm>
#include <string>

namespace {

const int kBoardWidth = 60, kBoardHeight = 40;

// The collage board dialog of this thread, once it shows.
HWND BoardDialogOfThisThread()
{
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            if (!::IsWindowVisible(window) || !::GetDlgItem(window, IDC_BOARD_WIDTH)) return TRUE;
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// A timer run by the dialog's modal loop: types the board's size and
// presses OK, the colour and opacity left at their defaults; gives up after
// ten seconds without a dialog.
int g_boardTicks = 0;
void CALLBACK AnswerBoardDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    const HWND dialog = BoardDialogOfThisThread();
    if (!dialog) {
        if (++g_boardTicks > 500) ::KillTimer(nullptr, id);
        return;
    }
    ::KillTimer(nullptr, id);
    ::SetDlgItemTextW(dialog, IDC_BOARD_WIDTH, std::to_wstring(kBoardWidth).c_str());
    ::SetDlgItemTextW(dialog, IDC_BOARD_HEIGHT, std::to_wstring(kBoardHeight).c_str());
    ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
}

// Whether a colour shows pure blue, alone or mixed with any colour of the
// kinds' palette: blue above the other two by more than in any of those.
bool ShowsBlue(COLORREF c) { return GetBValue(c) - std::max(GetRValue(c), GetGValue(c)) > 100; }

class CollageBoardLayersTest : public ShellTest {
protected:
    void TearDown() override
    {
        SetToolDialogProvider(nullptr);
        ShellTest::TearDown();
    }
};

TEST_F(CollageBoardLayersTest, AGifDroppedOnABoardIsSavedSeeThroughWhereTheViewShowedItSo)
{
    // The kinds' palette with its transparent index (blocks at x 0 to 3,
    // y 3 to 5), the hidden entry pure blue.
    CDibImage gif = testsupport::SeeThroughPaletteKinds()[0].make();
    const BYTE hidden = BYTE(gif.GetTransIndex());
    gif.SetPaletteColor(hidden, RGB(0, 0, 255));
    const CString gifPath = Wide(ProgramFolder() + "\\hides blue.gif");
    ASSERT_TRUE(gif.Save(gifPath, kDibGif));
    CDemoDoc* source = DYNAMIC_DOWNCAST(CDemoDoc, g_shellApp.OpenDocumentFile(gifPath));
    testsupport::PumpPending();
    ASSERT_NE(nullptr, source);
    const CDibImage& opened = *source->GetBackgroundImage();
    ASSERT_TRUE(opened.IsIndexed() && opened.GetTransIndex() >= 0) << "the GIF opened without its transparent index";

    SetToolDialogProvider(&ProgramToolDialogs());
    g_boardTicks = 0;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, AnswerBoardDialog);
    Frame()->SendMessage(WM_COMMAND, ID_NEW_COLLAGE_BOARD);
    ::KillTimer(nullptr, timer);
    testsupport::PumpPending();
    CDemoDoc* board = DYNAMIC_DOWNCAST(CDemoDoc, Frame()->GetActiveDocument());
    ASSERT_TRUE(board && board != source) << "no board opened";
    ASSERT_EQ(DWORD(kBoardWidth), board->GetBackgroundImage()->GetWidth());

    // Dropped, then moved to the board's bottom-right corner: the GIF's
    // rows counted from the bottom are the board's.
    CDemoView* view = ViewOf(board);
    view->AddDroppedLayer(source, 1, 1);
    CImageLayer* layer = static_cast<CImageLayer*>(board->m_layers.GetLayerAt(1));
    ASSERT_NE(nullptr, layer);
    RECT bounds;
    layer->GetBounds(&bounds);
    const LONG left = kBoardWidth - LONG(gif.GetWidth()), top = kBoardHeight - LONG(gif.GetHeight());
    layer->Move(int(left - bounds.left), int(top - bounds.top), TRUE);
    board->UpdateAllViews(nullptr, 0);
    testsupport::PumpPending();

    // The view shows no blue where the layer lies.
    view->RedrawWindow();
    const testsupport::Capture shown = testsupport::CaptureClient(view->m_hWnd);
    RECT onScreen = {left, top, kBoardWidth, kBoardHeight};
    board->m_layers.CanvasRectToDisplay(&onScreen);
    const CPoint scroll = view->GetScrollPosition();
    long blueShown = 0;
    for (LONG y = onScreen.top; y < onScreen.bottom; ++y)
        for (LONG x = onScreen.left; x < onScreen.right; ++x) {
            const uint32_t c = shown.At(x - scroll.x, y - scroll.y);
            blueShown += ShowsBlue(RGB(c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF));
        }
    ASSERT_EQ(0, blueShown) << "the view showed the hidden blue";

    const CString target = Wide(ProgramFolder() + "\\board.png");
    g_shellApp.m_promptAnswers = {{target, TypeToFilterIndex(kDibPng, FALSE) + 1}};
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS_PICTURE);
    testsupport::PumpPending();
    CDibImage saved;
    ASSERT_TRUE(saved.Load(target, 0));
    ASSERT_EQ(DWORD(kBoardWidth), saved.GetWidth());
    ASSERT_TRUE(saved.AlphaIsValid());
    long blueSaved = 0, wrong = 0;
    for (LONG y = 0; y < kBoardHeight; ++y)
        for (LONG x = 0; x < kBoardWidth; ++x) {
            const RGBQUAD c = saved.GetPixelColor(x, y);
            const BYTE alpha = saved.AlphaGet(x, y);
            blueSaved += alpha > 0 && ShowsBlue(RGB(c.rgbRed, c.rgbGreen, c.rgbBlue));
            const bool onGif = x >= left && y < LONG(gif.GetHeight());
            const bool seeThrough = !onGif || gif.GetPixelIndex(x - left, y) == hidden;
            if (seeThrough ? alpha != 0 : alpha != 255) {
                if (!wrong++) ADD_FAILURE() << "first pixel of the wrong opacity: " << x << "," << y;
            }
        }
    EXPECT_EQ(0, blueSaved) << "pixels that show the hidden blue";
    EXPECT_EQ(0, wrong) << "pixels see-through where the view showed them opaque, or the other way";
}

}  // namespace
