// The file prompts with the system dialog answered by the test: the filter
// row and folder they start on, the extension the chosen format gives, the
// overwrite question about the final name, and File Open.
#include "ShellTestApp.h"

#include "app/AppFolder.h"
#include "app/DocTypeTable.h"

namespace {

const DWORD kSaveFlags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;

class FilePromptTest : public ShellTest {
protected:
    CString Path(const char* name) const { return CString::FromUtf8((m_dir.Path() + "\\" + name).c_str()); }
    void Touch(const CString& path) const { WriteBytes(path, ""); }
    // The save row of a format, 1-based as the dialog counts.
    static int SaveRow(int type) { return TypeToFilterIndex(type, FALSE) + 1; }

    testsupport::TempDir m_dir;
};

TEST_F(FilePromptTest, SavePromptStartsOnTheProposedFormatsRowInTheProposedFolder)
{
    CString name = L"C:\\my.photos\\beach.bmp";
    int type = 1;
    g_shellApp.PromptFileName(name, 0, kSaveFlags | OFN_OVERWRITEPROMPT, FALSE, &type);
    ASSERT_EQ(1u, g_shellApp.m_promptRuns.size());
    const FilePromptRun& run = g_shellApp.m_promptRuns[0];
    EXPECT_FALSE(run.open);
    EXPECT_EQ(2, run.filterIndex);
    EXPECT_EQ(CString(L"C:\\my.photos"), run.initialFolder);
    EXPECT_EQ(CString(L"beach"), run.name);
    EXPECT_EQ(CString(L"bmp"), run.defaultExtension);
    // The system never asks about the typed name: the question comes after
    // the extension is set.
    EXPECT_EQ(0u, run.flags & OFN_OVERWRITEPROMPT);
    EXPECT_NE(0u, run.flags & OFN_PATHMUSTEXIST);
    // Cancel: nothing changes.
    EXPECT_EQ(CString(L"C:\\my.photos\\beach.bmp"), name);
    EXPECT_EQ(1, type);
}

TEST_F(FilePromptTest, ChosenFormatSetsTheExtensionAndTheTypePassedBack)
{
    struct Case {
        const char* typed;
        int row;
        const char* saved;
        int type;
    } cases[] = {
        // A typed picture extension keeps its format whatever the list shows.
        {"beach.jpg", SaveRow(4), "beach.jpg", 3},
        {"beach.png", 1, "beach.png", 4},
        // Any other name takes the list's type and its extension.
        {"beach", SaveRow(3), "beach.jpg", 3},
        {"beach.txt", SaveRow(4), "beach.png", 4},
        {"beach", 1, "beach", -1},  // all formats: bare name
    };
    for (const Case& c : cases) {
        g_shellApp.Clear();
        g_shellApp.m_promptAnswers = {{Path(c.typed), c.row}};
        CString name = Path("old.jpg");
        int type = 3;
        ASSERT_TRUE(g_shellApp.PromptFileName(name, 0, kSaveFlags, FALSE, &type)) << c.typed;
        EXPECT_EQ(Path(c.saved), name) << c.typed;
        EXPECT_EQ(c.type, type) << c.typed;
        EXPECT_TRUE(g_shellApp.m_messages.empty());
    }
}

TEST_F(FilePromptTest, OverwriteIsAskedAboutTheNameTheFileWillGet)
{
    // The typed name exists, the saved one does not: no question.
    Touch(Path("typed"));
    g_shellApp.m_promptAnswers = {{Path("typed"), SaveRow(4)}};
    CString name;
    int type = 3;
    ASSERT_TRUE(g_shellApp.PromptFileName(name, 0, kSaveFlags, FALSE, &type));
    EXPECT_EQ(Path("typed.png"), name);
    EXPECT_TRUE(g_shellApp.m_messages.empty());

    // The saved name exists: asked about it; No shows the prompt again.
    g_shellApp.Clear();
    Touch(Path("taken.png"));
    g_shellApp.m_promptAnswers = {{Path("taken"), SaveRow(4)}, {Path("free"), SaveRow(4)}};
    g_shellApp.m_messageAnswers = {IDNO};
    ASSERT_TRUE(g_shellApp.PromptFileName(name, 0, kSaveFlags, FALSE, &type));
    ASSERT_EQ(1u, g_shellApp.m_messages.size());
    EXPECT_GE(g_shellApp.m_messages[0].text.Find(Path("taken.png")), 0);
    EXPECT_NE(0u, g_shellApp.m_messages[0].type & MB_DEFBUTTON2);
    EXPECT_EQ(2u, g_shellApp.m_promptRuns.size());
    EXPECT_EQ(Path("free.png"), name);

    // Yes replaces it.
    g_shellApp.Clear();
    g_shellApp.m_promptAnswers = {{Path("taken"), SaveRow(4)}};
    g_shellApp.m_messageAnswers = {IDYES};
    ASSERT_TRUE(g_shellApp.PromptFileName(name, 0, kSaveFlags, FALSE, &type));
    EXPECT_EQ(Path("taken.png"), name);
}

TEST_F(FilePromptTest, JpegSavePromptLeavesTheActiveDocumentAlone)
{
    // The prompt may run for another document than the active one (a save
    // of a copy, a tool's output): it never sets the active one's quality,
    // it keeps the chosen one for the document that saves.
    CDemoDoc* active = OpenPicture(SolidPicture(10, 10, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, active);
    active->GetBackgroundImage()->SetJpegQuality(33);
    g_shellApp.m_promptAnswers = {{Path("other.jpg"), SaveRow(3), 40}};
    CString name;
    int type = 3;
    ASSERT_TRUE(g_shellApp.PromptFileName(name, 0, kSaveFlags, FALSE, &type));
    EXPECT_EQ(3, type);
    EXPECT_EQ(33, active->GetBackgroundImage()->GetJpegQuality());
    EXPECT_EQ(40, g_shellApp.m_nPromptJpegQuality);
}

TEST_F(FilePromptTest, OpenPromptStartsInTheProgramFolderUntilAChoiceWasMade)
{
    g_shellApp.ForgetPromptChoice();
    const CString chosen = Path("pick.gif");
    g_shellApp.m_promptAnswers = {{chosen, TypeToFilterIndex(2, TRUE) + 1}};
    CString name = L"ignored.jpg";
    int type = 0;
    ASSERT_TRUE(g_shellApp.PromptFileName(name, 0, 0, TRUE, &type));
    EXPECT_EQ(chosen, name);
    EXPECT_EQ(2, type);
    EXPECT_EQ(g_strAppFolder, g_shellApp.m_promptRuns[0].initialFolder);
    EXPECT_TRUE(g_shellApp.m_promptRuns[0].open);
    EXPECT_EQ(CString(), g_shellApp.m_promptRuns[0].name);

    g_shellApp.PromptFileName(name, 0, 0, TRUE, &type);
    EXPECT_EQ(CString(), g_shellApp.m_promptRuns[1].initialFolder);
}

TEST_F(FilePromptTest, FileOpenOpensEveryChosenFileStartingInTheActivePhotosFolder)
{
    CDemoDoc* doc = OpenPicture(SolidPicture(10, 10, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, doc);
    const CString source = doc->m_strSourcePath;
    CDibImage picture = SolidPicture(12, 8, RGB(9, 9, 9));
    ASSERT_TRUE(picture.Save(Path("next.png"), 4));
    g_shellApp.m_promptAnswers = {{Path("next.png"), 1}};
    Frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    ASSERT_EQ(1u, g_shellApp.m_promptRuns.size());
    EXPECT_TRUE(g_shellApp.m_promptRuns[0].multiSelect);
    EXPECT_EQ(source.Left(source.ReverseFind(L'\\')), g_shellApp.m_promptRuns[0].initialFolder);
    EXPECT_EQ(2, Frame()->GetDocCount());
}

TEST_F(FilePromptTest, ACallersOwnOpenPromptRunsWithItsTitleFilterAndFlags)
{
    const CString filter = L"Pictures|*.png;*.PNG|";
    const struct {
        CString answer;
        BOOL preview;
    } cases[] = {{CString(), TRUE}, {Path("mine.png"), TRUE}, {Path("mine.png"), FALSE}};
    for (const auto& c : cases) {
        const CString& answer = c.answer;
        g_shellApp.Clear();
        if (!answer.IsEmpty()) g_shellApp.m_promptAnswers = {{answer, 1}};
        CString path = L"unchanged";
        const BOOL chosen =
            g_shellApp.PromptOpenFile(path, L"Open mine", filter, L"png", OFN_FILEMUSTEXIST, c.preview);
        ASSERT_EQ(1u, g_shellApp.m_promptRuns.size());
        const FilePromptRun& run = g_shellApp.m_promptRuns[0];
        EXPECT_TRUE(run.open);
        EXPECT_FALSE(run.multiSelect);
        EXPECT_EQ(CString(L"Open mine"), run.title);
        EXPECT_EQ(filter, run.filter);
        EXPECT_EQ(1, run.filterIndex);
        EXPECT_EQ(CString(L"png"), run.defaultExtension);
        EXPECT_EQ(DWORD(OFN_FILEMUSTEXIST), run.flags);
        EXPECT_EQ(c.preview, run.preview);
        EXPECT_EQ(!answer.IsEmpty(), chosen != FALSE);
        EXPECT_EQ(answer.IsEmpty() ? CString(L"unchanged") : answer, path);
    }
}

}  // namespace
