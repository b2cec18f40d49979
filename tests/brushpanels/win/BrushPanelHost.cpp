/*
 * Compares pictures pixel by pixel and prepares the application that brush panel tests drive with
 * messages. The suite's setup fills the program folder and then creates the main frame; each
 * test's setup registers the panels again. A test must open a photo before using the other
 * document helpers, since they work through the document and view stored then.
 */
#include "BrushPanelHost.h"

#include "app/AppFolder.h"
#include "app/shell/win/ProgramPanels.h"
#include "brushpanels/StarStamps.h"
#include "win/TestWindow.h"

#include <cstdlib>

namespace brushtest {

::testing::AssertionResult SamePicture(const CDibImage& a, const CDibImage& b)
{
    // Equal sizes keep the loops below inside both pictures; two pictures without pixels compare
    // as equal.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return ::testing::AssertionFailure() << "sizes differ";
    for (LONG y = 0; y < LONG(a.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(a.GetWidth()); ++x) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            if (p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue ||
                a.AlphaGet(x, y) != b.AlphaGet(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") differs";
        }
    return ::testing::AssertionSuccess();
}

void BrushPanelTest::SetUpTestSuite()
{
    MakeProgramFolder();
    // The checkerboard and the star textures as the build wrote them.
    if (const char* installed = std::getenv("TULVANE_PROGRAM_FOLDER")) {
        // An existing file is overwritten, and without the variable nothing is copied.
        const CString from = CString::FromUtf8(installed);
        ::CreateDirectoryW(g_strAppFolder + L"\\data\\Effect", nullptr);
        ::CopyFileW(from + L"\\data\\images\\TRAN_BG.bmp", g_strAppFolder + L"\\data\\images\\TRAN_BG.bmp", FALSE);
        for (int star = 0; star < kStarKinds; ++star)
            ::CopyFileW(from + StarTexturePath(star), g_strAppFolder + StarTexturePath(star), FALSE);
    }
    CreateMainFrame();
}

void BrushPanelTest::SetUp()
{
    ShellTest::SetUp();
    RegisterProgramPanels();
}

void BrushPanelTest::OpenPhoto(const CDibImage& picture)
{
    m_doc = OpenPicture(picture);
    // A failed assertion leaves only this function, so the calling test runs on unless it checks
    // for the failure.
    ASSERT_NE(nullptr, m_doc);
    m_view = ViewOf(m_doc);
    ASSERT_NE(nullptr, m_view);
}

CString BrushPanelTest::LastStepName()
{
    // With no current history position the name is empty.
    POSITION pos = m_doc->m_layers.GetCurrentHistoryPosition();
    return pos ? m_doc->m_layers.GetNextHistoryRecord(pos)->m_strCaption : CString();
}

void BrushPanelTest::Click(UINT id)
{
    CEffectPanelDlg* panel = Panel();
    // SendMessage returns only after the panel has handled the click, so results can be checked at
    // once.
    panel->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(::GetDlgItem(panel->m_hWnd, int(id))));
}

void BrushPanelTest::Drag(CWnd& wnd, const std::vector<CPoint>& points)
{
    // The list needs at least one point; a single one makes a plain click.
    testsupport::Mouse(wnd.m_hWnd, WM_MOUSEMOVE, points.front().x, points.front().y);
    testsupport::Mouse(wnd.m_hWnd, WM_LBUTTONDOWN, points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i)
        testsupport::Mouse(wnd.m_hWnd, WM_MOUSEMOVE, points[i].x, points[i].y, MK_LBUTTON);
    testsupport::Mouse(wnd.m_hWnd, WM_LBUTTONUP, points.back().x, points.back().y);
}

CPoint BrushPanelTest::ClientOf(const CRect& imageRect, float zoom, float x, float yFromTop)
{
    // The cast drops fractions: left 10, zoom 0.5 and x 45 give 10 + 22 = 32.
    return CPoint(imageRect.left + int(x * zoom), imageRect.top + int(yFromTop * zoom));
}

}  // namespace brushtest
