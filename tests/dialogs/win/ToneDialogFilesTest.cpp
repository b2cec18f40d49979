// The levels and curves dialogs' presets through the shell's prompts: the
// name written is the chosen path with the dialog's extension, an existing
// file is replaced only when the user agrees, files that cannot be written
// or read are reported, and the channel list follows a load that worked.
#include "DialogTestApp.h"

#include "TestFiles.h"
#include "dialogs/win/ColorLevelDlg.h"
#include "dialogs/win/CurveDlg.h"
#include "res/resource.h"

#include "win/TestWindow.h"

#include <fstream>

namespace dialogtest {
namespace {

// A folder counts as existing too: only a path whose attributes cannot be read is missing.
bool Exists(const CString& path) { return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

// The tests click the dialogs' own buttons and steer the prompts through m_shell: m_savePath and
// m_openPath are what a prompt returns, m_answer is the reply to a question, and m_messages
// gathers what the user was told or asked.
class ToneFilesTest : public DialogTest {
protected:
    CString Path(const char* name) const { return CString::FromUtf8(m_dir.File(name)); }

    template <typename Dialog>
    void Open(Dialog& dlg, UINT id)
    {
        // The document comes first, since its rendered image is what SetImage takes, and both are
        // set before Create. Each call makes a new document, so m_doc follows the dialog opened
        // last.
        m_doc = NewDoc(MakePicture());
        dlg.SetDocument(m_doc);
        ASSERT_TRUE(dlg.SetImage(m_doc->GetActiveRenderedImage()));
        ASSERT_TRUE(dlg.Create(id));
    }

    testsupport::TempDir m_dir;
    CDemoDoc* m_doc = nullptr;
};

TEST_F(ToneFilesTest, SavedNamesTakeTheDialogsExtensionInTheChosenFolder)
{
    // Just the last extension gives way: "two.dots.jpg" becomes "two.dots.cur", while "plain" has
    // none and gains one. The rows share one folder, so their written names must differ.
    struct Case {
        const char* chosen;
        const char* written;
        bool existing;
        int answer;
        bool expectWritten;
    } cases[] = {
        {"warm.txt", "warm.cur", false, IDYES, true},
        {"plain", "plain.cur", false, IDYES, true},
        {"two.dots.jpg", "two.dots.cur", false, IDYES, true},
        {"kept.txt", "kept.cur", true, IDNO, false},
        {"replaced.cur", "replaced.cur", true, IDYES, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        CCurveDlg dlg;
        Open(dlg, IDD_CURVE);
        const CString written = Path(c.written);
        // The temporary stream closes at the end of the statement, so "old" is on the disk before
        // the click.
        if (c.existing) std::ofstream(m_dir.File(c.written)) << "old";
        m_shell.m_messages.clear();
        m_shell.m_answer = c.answer;
        m_shell.m_savePath = Path(c.chosen);
        Click(dlg, IDC_CURVE_SAVE);
        // The prompt may name new files; only an existing one is asked about.
        EXPECT_EQ(0u, m_shell.m_saveFlags & OFN_FILEMUSTEXIST);
        EXPECT_EQ(c.existing ? 1u : 0u, m_shell.m_messages.size());
        std::ifstream in(m_dir.File(c.written), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that was never made reads as empty and a kept one as "old"; both count as not
        // written.
        EXPECT_EQ(c.expectWritten, bytes != "old" && !bytes.empty()) << bytes.size();
        dlg.DestroyWindow();
    }
}

TEST_F(ToneFilesTest, PresetsLoadBackAndOnlyALoadThatWorkedShowsTheMasterChannel)
{
    // A curve saved, the editor reset, the preset loaded again.
    CCurveDlg dlg;
    Open(dlg, IDD_CURVE);
    CDibImage* display = m_doc->GetActiveRenderedImage();
    // A copy is needed, as the dialog previews into display itself and would change the reference
    // along with it.
    const CDibImage picture(*display, true, true, true);
    CCurveCtrl& curve = dlg.GetEditor();
    CRect client;
    curve.GetClientRect(&client);
    // The drag takes the curve's square to start 4 pixels inside the client area. With a client of
    // 208 x 260, side is 200: the press lands at (104, 104) and the release at (104, 44).
    const int side = std::min(client.Width(), client.Height()) - 8;
    testsupport::Mouse(curve.m_hWnd, WM_MOUSEMOVE, 4 + side / 2, 4 + side / 2);
    testsupport::Mouse(curve.m_hWnd, WM_LBUTTONDOWN, 4 + side / 2, 4 + side / 2, MK_LBUTTON);
    testsupport::Mouse(curve.m_hWnd, WM_MOUSEMOVE, 4 + side / 2, 4 + side / 5, MK_LBUTTON);
    testsupport::Mouse(curve.m_hWnd, WM_LBUTTONUP, 4 + side / 2, 4 + side / 5);
    const CDibImage curved(*display, true, true, true);
    ASSERT_FALSE(SamePixels(picture, curved));
    m_shell.m_savePath = Path("bright");
    Click(dlg, IDC_CURVE_SAVE);
    ASSERT_TRUE(Exists(Path("bright.cur")));
    Click(dlg, IDC_CURVE_RESET);
    EXPECT_TRUE(SamePixels(picture, *display));

    struct Case {
        const char* name;
        CString path;
        bool loads;
    } cases[] = {
        {"damaged", Path("damaged.cur"), false},
        {"missing", Path("missing.cur"), false},
        {"saved", Path("bright.cur"), true},
    };
    std::ofstream(m_dir.File("damaged.cur")) << "xx";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Channel 3 is chosen anew for each row, so a load that worked shows as a move to 0 and a
        // failed one as no move.
        Select(dlg, IDC_CURVE_CHANNEL, 3);
        m_shell.m_messages.clear();
        m_shell.m_openPath = c.path;
        Click(dlg, IDC_CURVE_LOAD);
        EXPECT_EQ(c.loads ? 0u : 1u, m_shell.m_messages.size());
        EXPECT_EQ(c.loads ? 0 : 3, dlg.GetChannelList().GetCurSel());
        // Nothing resets the curve between rows, so the load that works has to come last: after
        // it, a failed row would no longer find the plain picture.
        EXPECT_TRUE(SamePixels(c.loads ? curved : picture, *display));
    }
    dlg.DestroyWindow();

    // Loading levels keeps the list where it was.
    CColorLevelDlg levels;
    Open(levels, IDD_COLORLEVEL);
    m_shell.m_savePath = Path("levels.txt");
    Click(levels, IDC_LEVEL_SAVE);
    ASSERT_TRUE(Exists(Path("levels.clv")));
    Select(levels, IDC_LEVEL_CHANNEL, 2);
    m_shell.m_openPath = Path("levels.clv");
    Click(levels, IDC_LEVEL_LOAD);
    EXPECT_EQ(2, levels.GetChannelList().GetCurSel());
    levels.DestroyWindow();
}

TEST_F(ToneFilesTest, AFileThatCannotBeWrittenIsReported)
{
    CColorLevelDlg dlg;
    Open(dlg, IDD_COLORLEVEL);
    // The missing folder makes the write fail. With no file there to replace, the one message can
    // only be the report.
    m_shell.m_savePath = Path("no-such-folder\\levels");
    Click(dlg, IDC_LEVEL_SAVE);
    ASSERT_EQ(1u, m_shell.m_messages.size());
    EXPECT_NE(-1, m_shell.m_messages[0].Find(L"levels.clv")) << m_shell.m_messages[0].ToUtf8();
    // A cancelled prompt does nothing.
    m_shell.m_messages.clear();
    // An empty path stands for a prompt the user cancelled.
    m_shell.m_savePath.Empty();
    Click(dlg, IDC_LEVEL_SAVE);
    EXPECT_TRUE(m_shell.m_messages.empty());
    dlg.DestroyWindow();
}

}  // namespace
}  // namespace dialogtest
