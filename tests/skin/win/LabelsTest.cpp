// The transparent label and the link label on a skinned dialog: a new text
// leaves nothing of the old one, the link's colour follows hover, focus and
// visits, a click and the space bar open the target (through a recording
// shell), and a failure is explained with the text table's message.
#include "SkinDialogHost.h"

#include "app/win/LangText.h"
#include "skin/win/LinkLabel.h"
#include "skin/win/TransparentStatic.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace skintest;

class LabelsTest : public ::testing::Test {
public:
    void SetUp() override { ASSERT_TRUE(m_host.Open()); }
    void TearDown() override
    {
        m_host.DestroyWindow();
        testsupport::PumpPending();
    }

    SkinFolder m_skin;
    CSkinDialogHost m_host;
};

// Pixels of a capture that are not the background, from column x0 on.
int Marks(const testsupport::Capture& c, int x0)
{
    int marks = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = x0; x < c.width; ++x) marks += c.At(x, y) != CSkinDialogHost::Background();
    return marks;
}

TEST_F(LabelsTest, TransparentLabelDrawsOnTheBackgroundAndLeavesNoOldText)
{
    CTransparentStatic label;
    ASSERT_TRUE(m_host.Attach(label, L"STATIC", SS_LEFT, CRect(20, 20, 240, 40), 301, L"一二三四五六七八"));
    label.SetTextColor(RGB(0xFF, 0, 0));
    m_host.Paint();
    const testsupport::Capture longText = testsupport::CaptureClient(label.m_hWnd);
    EXPECT_GT(Marks(longText, 40), 0);
    // Nothing but text on the background: each pixel is one or the other
    // (or the smoothing between).
    EXPECT_EQ(CSkinDialogHost::Background(), longText.At(longText.width - 2, longText.height - 2));

    label.SetWindowText(L"一");
    testsupport::PumpPending();
    EXPECT_EQ(0, Marks(testsupport::CaptureClient(label.m_hWnd), 40));
}

class RecordingShell : public LinkShell {
public:
    int result = 42;
    std::vector<CString> opened;
    int Open(const CString& target) override
    {
        opened.push_back(target);
        return result;
    }
    bool HtmCommand(CString&) override { return false; }
    int Run(const CString&) override { return 0; }
};

// Public: the steps of a table act on it.
class LinkLabelTest : public LabelsTest {
public:
    void SetUp() override
    {
        LabelsTest::SetUp();
        ASSERT_TRUE(m_host.Attach(m_link, L"STATIC", SS_LEFT, CRect(20, 60, 200, 80), 302, L"网站"));
        m_link.SetURL(L"http://example.invalid/");
        m_link.SetShell(&m_shell);
        m_host.Paint();
    }
    void Send(UINT message, int x, int y, WPARAM flags = 0) { m_link.SendMessage(message, flags, MAKELPARAM(x, y)); }

    CLinkLabel m_link;
    RecordingShell m_shell;
};

TEST_F(LinkLabelTest, ColourFollowsHoverFocusAndVisits)
{
    struct Step {
        const char* name;
        void (*act)(LinkLabelTest&);
        COLORREF colour;
    };
    const Step steps[] = {
        {"at rest", [](LinkLabelTest&) {}, 0xFF0000},
        {"under the mouse", [](LinkLabelTest& t) { t.Send(WM_MOUSEMOVE, 5, 5); }, 0x0000FF},
        {"mouse gone", [](LinkLabelTest& t) { t.Send(WM_MOUSELEAVE, 0, 0); }, 0xFF0000},
        {"focused", [](LinkLabelTest& t) { t.m_link.SetFocus(); }, 0x808000},
        {"focused and under the mouse: hover wins", [](LinkLabelTest& t) { t.Send(WM_MOUSEMOVE, 5, 5); }, 0x0000FF},
        {"clicked and opened, still focused", [](LinkLabelTest& t) {
             t.Send(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
             t.Send(WM_LBUTTONUP, 5, 5);
             t.Send(WM_MOUSELEAVE, 0, 0);
         }, 0x808000},
        {"visited once the focus is gone", [](LinkLabelTest& t) { t.m_link.SendMessage(WM_KILLFOCUS); }, 0x800080},
    };
    for (const Step& s : steps) {
        s.act(*this);
        testsupport::PumpPending();
        EXPECT_EQ(s.colour, m_link.TextColour()) << s.name;
        // Hover never holds the mouse: that would keep the shortcuts away.
        EXPECT_NE(m_link.m_hWnd, ::GetCapture()) << s.name;
    }
    EXPECT_EQ(std::vector<CString>{L"http://example.invalid/"}, m_shell.opened);
    EXPECT_TRUE(m_link.IsVisited());
}

TEST_F(LinkLabelTest, ClickAndSpaceBarOpenTheTarget)
{
    Send(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    Send(WM_LBUTTONUP, 5, 5);
    m_link.SendMessage(WM_KEYDOWN, VK_SPACE, 1);
    m_link.SendMessage(WM_KEYDOWN, 'A', 1);
    EXPECT_EQ(2u, m_shell.opened.size());
    // The label takes the mouse where a static would let it through.
    EXPECT_EQ(HTCLIENT, m_link.SendMessage(WM_NCHITTEST, 0, 0));
}

TEST_F(LinkLabelTest, FailureIsExplainedAndLeavesTheLinkUnvisited)
{
    const char* installed = std::getenv("TULVANE_PROGRAM_FOLDER");
    ASSERT_TRUE(installed) << "the program folder with the installed text tables";
    g_messageText.SetFile(CString::FromUtf8(installed) + L"\\LANG.ini");
    g_messageText.SetSection(L"TULVANE");
    struct Case {
        int result;
        const wchar_t* message;
    };
    const Case cases[] = {
        {2, L"Can't open link:\n\nThe specified file was not found."},
        {31, L"Can't open link:\n\nThere is no application associated\nwith the given filename extension."},
        {17, L"Can't open link:\n\nUnknown Error (17) occurred."},
    };
    for (const Case& c : cases) {
        m_shell.result = c.result;
        ShownMessages().clear();
        m_link.SendMessage(WM_KEYDOWN, VK_SPACE, 1);
        ASSERT_EQ(1u, ShownMessages().size()) << c.result;
        EXPECT_EQ(CString(c.message), ShownMessages()[0]) << c.result;
        EXPECT_FALSE(m_link.IsVisited());
    }
    g_messageText.SetFile(L"");
}

}  // namespace
