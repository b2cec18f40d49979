/*
 * Builds the stage the dialog tests run on and plays the user's part in them. The application
 * object and the program folder's settings are made once per process, while the fixture installs
 * its own shell and frame link before each test and takes them away afterwards. Framework messages
 * collect in one file-wide list, which is emptied at the start of each test so that earlier ones
 * don't leak in. Type, Click and Select drain the message queue before returning, so their effects
 * can be checked at once.
 */
#include "DialogTestApp.h"

#include "win/GdiCanvas.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/ImageLayer.h"
#include "document/LayerUndoRecord.h"
#include "skin/win/SkinButton.h"

#include "win/TestWindow.h"

#include <cstdlib>

namespace dialogtest {

namespace {

std::vector<CString> g_frameworkMessages;

class CDialogTestApp : public CWinApp {
public:
    CDialogTestApp() : CWinApp(L"Tulvane") {}
    // Answers at once with IDOK, so a range or number message can't stop the run waiting for a
    // click.
    int DoMessageBox(LPCTSTR text, UINT, UINT) override
    {
        g_frameworkMessages.push_back(text);
        return IDOK;
    }
};

CDialogTestApp g_app;

// The dialogs read their skins and texts from the program folder this
// build wrote.
class ProgramFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Without the variable the current directory is used. The folder must be set before the
        // text files below, whose paths are built from it.
        const char* folder = std::getenv("TULVANE_PROGRAM_FOLDER");
        g_strAppFolder = CString::FromUtf8(folder ? folder : ".");
        g_dialogText.SetFile(g_strAppFolder + L"\\FRAME.ini");
        g_dialogText.SetSection(L"HEAD");
        g_messageText.SetFile(g_strAppFolder + L"\\LANG.ini");
        g_messageText.SetSection(L"TULVANE");
    }
};

// Initialising this global registers the environment before the tests start; googletest then owns
// the object and deletes it.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ProgramFolderEnvironment);

}  // namespace

std::vector<CString> TakeFrameworkMessages()
{
    std::vector<CString> taken;
    // The swap hands over the texts and leaves the shared list empty in one step.
    taken.swap(g_frameworkMessages);
    return taken;
}

CDibImage MakePicture(DWORD width, DWORD height)
{
    CDibImage picture(width, height, 24);
    // Red depends only on the column and green only on the row, so a colour tells its source
    // pixel. At the default 24 x 16 the largest values are 227 and 225, so no byte wraps; column
    // 27 would be the first to wrap red.
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x)
            picture.SetPixelColor(LONG(x), LONG(y), RGB(BYTE(20 + x * 9), BYTE(30 + y * 13), BYTE(200 - (x + y) * 3)));
    return picture;
}

::testing::AssertionResult LeavesNoGdiObjects(const std::function<void()>& round)
{
    round();
    const DWORD before = testsupport::GdiObjectCount();
    // Three rounds make a steady leak plain: one object lost per round shows as 3.
    for (int i = 0; i < 3; ++i) round();
    const DWORD after = testsupport::GdiObjectCount();
    if (after == before) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (after - before) << " GDI objects left behind";
}

::testing::AssertionResult SamePixels(const CDibImage& a, const CDibImage& b)
{
    // Sizes come first because the loop reads both pictures at the first one's coordinates.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return ::testing::AssertionFailure() << "sizes differ";
    for (LONG y = 0; y < LONG(a.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(a.GetWidth()); ++x) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            if (p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue)
                return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") differs";
            // Both must have alpha or both lack it; the values are read only when both have it.
            if (a.AlphaIsValid() != b.AlphaIsValid() || (a.AlphaIsValid() && a.AlphaGet(x, y) != b.AlphaGet(x, y)))
                return ::testing::AssertionFailure() << "alpha at (" << x << "," << y << ") differs";
        }
    return ::testing::AssertionSuccess();
}

void DialogTest::SetUp()
{
    SetAppShell(&m_shell);
    SetMainFrameLink(&m_link);
    TakeFrameworkMessages();
}

void DialogTest::TearDown()
{
    // Documents go while the shell and link are still installed, in case closing them calls
    // either. The global pointers are then cleared before the members they point to die with the
    // fixture.
    m_docs.clear();
    SetMainFrameLink(nullptr);
    SetAppShell(nullptr);
}

CDemoDoc* DialogTest::NewDoc(const CDibImage& picture)
{
    // The fixture owns the document, and the pointer stays good until TearDown as more are added.
    // It isn't entered in m_link: a test that needs it open or active sets that itself.
    m_docs.push_back(std::make_unique<CDemoDoc>());
    CDemoDoc* doc = m_docs.back().get();
    EXPECT_NE(nullptr, doc->m_layers.OpenImage(&picture));
    return doc;
}

CString DialogTest::LatestCaption(const CDemoDoc* doc)
{
    // Reads the record at the current history index, not simply the last one; with no position
    // there the caption is empty.
    POSITION pos = doc->m_layers.GetHistoryPosition(doc->m_layers.GetHistoryIndex());
    const CLayerUndoRecord* record = pos ? doc->m_layers.GetNextHistoryRecord(pos) : nullptr;
    return record ? record->m_strCaption : CString();
}

CImageLayer* DialogTest::Background(const CDemoDoc* doc) { return ActiveImageLayer(doc); }

void DialogTest::Type(CWnd& dialog, int id, const wchar_t* text)
{
    ::SetWindowTextW(::GetDlgItem(dialog.m_hWnd, id), text);
    testsupport::PumpPending();
}

void DialogTest::Leave(CWnd& dialog, int id)
{
    // The notice is sent directly, so it works on a dialog that is hidden or has no focus.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), LPARAM(::GetDlgItem(dialog.m_hWnd, id)));
}

CString DialogTest::TextOf(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

void DialogTest::Click(CWnd& dialog, int id)
{
    HWND control = ::GetDlgItem(dialog.m_hWnd, id);
    // Button types are values within these bits, not separate flags, so the rest of the style is
    // masked off before comparing.
    const LONG style = ::GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    // Radio buttons and check boxes change their state as a click would. A
    // skinned push button (owner-drawn too) takes no mouse while hidden: in
    // a dialog never shown it only tells the dialog.
    const bool hiddenSkinned =
        DYNAMIC_DOWNCAST(CSkinButton, CWnd::FromHandlePermanent(control)) && !::IsWindowVisible(control);
    if (!hiddenSkinned && (style == BS_AUTORADIOBUTTON || style == BS_AUTOCHECKBOX || style == BS_OWNERDRAW)) {
        const int mid[2] = {2, 2};
        testsupport::Mouse(control, WM_LBUTTONDOWN, mid[0], mid[1], MK_LBUTTON);
        testsupport::Mouse(control, WM_LBUTTONUP, mid[0], mid[1]);
    } else {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(control));
    }
    testsupport::PumpPending();
}

void DialogTest::Select(CWnd& dialog, int id, int index)
{
    HWND list = ::GetDlgItem(dialog.m_hWnd, id);
    ::SendMessageW(list, CB_SETCURSEL, WPARAM(index), 0);
    // CB_SETCURSEL doesn't notify the parent when a program sends it, so the selection notice is
    // sent by hand; without it the dialog's handler would not run.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(list));
    testsupport::PumpPending();
}

}  // namespace dialogtest
