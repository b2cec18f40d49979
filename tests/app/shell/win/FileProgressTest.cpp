// Reading and writing a large photo in the real main window: the bottom
// bar's progress shows on the screen in the zoom controls' place while the
// file is read or written, though no message is handled meanwhile, and
// leaves it to the zoom controls after.
#include "ShellTestApp.h"

#include "imagelib/DibFormat.h"
#include "sidebars/win/OpenListBar.h"
#include "win/ControlLooks.h"
#include "win/TestWindow.h"

#include <string>

namespace {

// A photo whose rows every coder takes one by one.
CDibImage LargePhoto()
{
    CDibImage photo(900, 700, 24);
    for (DWORD y = 0; y < photo.GetHeight(); ++y)
        for (DWORD i = 0; i < photo.GetEffWidth(); ++i) photo.GetBits(y)[i] = BYTE((i * 7 + y * 13) ^ (i * y));
    return photo;
}

// The pixels of the area that differ between two captures of one window.
int PixelsChanged(const testsupport::Capture& a, const testsupport::Capture& b, const CRect& area)
{
    int differing = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) differing += a.At(x, y) != b.At(x, y);
    return differing;
}

class FileProgressTest : public ShellTest {
protected:
    // What the bottom bar showed on the screen at the first step of the
    // work, with the bar's place in it; empty when no step showed the bar.
    struct Shown {
        testsupport::Capture screen;
        CRect bar;
    };
    Shown FirstStepShown(const std::function<void()>& work)
    {
        COpenListBar* bottom = Frame()->GetOpenListBar();
        Shown shown;
        Frame()->m_bShowProgress = true;
        Frame()->m_onProgress = [&] {
            if (shown.screen.width || !bottom->Progress().IsWindowVisible()) return;
            shown.screen = testsupport::ScreenOfClient(bottom->m_hWnd);
            bottom->Progress().GetWindowRect(&shown.bar);
            bottom->ScreenToClient(&shown.bar);
        };
        work();
        Frame()->m_onProgress = nullptr;
        Frame()->m_bShowProgress = false;
        return shown;
    }
};

TEST_F(FileProgressTest, ALargeOpenAndSaveShowTheBarOnTheScreenInTheZoomControlsPlace)
{
    COpenListBar* bottom = Frame()->GetOpenListBar();
    ASSERT_NE(nullptr, bottom);
    const std::string path = ProgramFolder() + "\\large.jpg";
    ASSERT_TRUE(CDibImage(LargePhoto()).Save(CString::FromUtf8(path.c_str()), kDibJpeg));
    testsupport::PumpPending();
    const testsupport::Capture before = testsupport::ScreenOfClient(bottom->m_hWnd);

    CDemoDoc* doc = nullptr;
    const Shown opening = FirstStepShown(
        [&] { doc = DYNAMIC_DOWNCAST(CDemoDoc, g_shellApp.OpenDocumentFile(CString::FromUtf8(path.c_str()))); });
    ASSERT_NE(nullptr, doc);
    ASSERT_GT(opening.screen.width, 0) << "no step of the open showed the bar";
    const int area = opening.bar.Width() * opening.bar.Height();
    ASSERT_GT(area, 0);
    EXPECT_GT(PixelsChanged(before, opening.screen, opening.bar), area / 4) << "the zoom controls stayed on the screen";
    EXPECT_FALSE(bottom->Progress().IsWindowVisible());
    EXPECT_TRUE(bottom->ZoomSlider().IsWindowVisible());

    testsupport::PumpPending();
    const testsupport::Capture opened = testsupport::ScreenOfClient(bottom->m_hWnd);
    const std::string gif = ProgramFolder() + "\\large.gif";
    const Shown saving = FirstStepShown([&] { EXPECT_TRUE(doc->OnSaveDocument(CString::FromUtf8(gif.c_str()))); });
    ASSERT_GT(saving.screen.width, 0) << "no step of the save showed the bar";
    EXPECT_GT(PixelsChanged(opened, saving.screen, saving.bar), area / 4) << "the zoom controls stayed on the screen";
    testsupport::PumpPending();
    EXPECT_EQ(0, PixelsChanged(opened, testsupport::ScreenOfClient(bottom->m_hWnd), saving.bar))
        << "the zoom controls did not come back";
}

}  // namespace
