// The commands that leave the document: the external effect program run for
// real (a stand-in built beside the tests) and its ends, the version check's
// answers, the companion import's registry roads, the shell's dialogs and
// pages, and the EXIF viewer's rule.
#include "DemoDocTestApp.h"

#include "TestFiles.h"
#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "app/win/WindowsFolders.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DemoDocToolDialogs.h"
#include "imagelib/DibImageJPG.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The texts of the keys these commands show, each its own.
const wchar_t* const kMessageKeys[] = {L"DemoDoc55", L"DemoDoc561", L"DemoDoc562", L"DemoDoc57", L"DemoDoc581",
                                       L"DemoDoc582", L"DemoDoc59", L"DemoDoc61", L"DemoDoc631", L"DemoDoc632",
                                       L"DemoDoc633", L"DemoDoc64", L"DemoDoc79", L"DemoDoc80"};

// Expected texts come from the table that SetUp installs, in which each key has a different text,
// so a message shown under the wrong key fails the comparison.
CString Text(LPCTSTR key) { return g_messageText.GetText(key); }

// Answers the web fetch with a status and writes the version file it was
// given; records the shell's dialogs.
class CHandOffShell : public CRecordingShell {
public:
    // Returned by GetWebFile as it stands; it does not decide whether the version file is written.
    int m_status = 200;
    const char* m_remoteVersion = nullptr;  // written as qzversion.txt when set
    std::vector<CString> m_fetches;
    std::vector<CDibImageJPG*> m_exifShown;
    std::vector<CompanionPicture> m_companionPictures;  // the import dialog's list
    BOOL m_companionOk = FALSE;
    int m_companionInfo = 0, m_supportPages = 0, m_quickGuides = 0, m_companionAsked = 0;

    // Records the request as one string, so a test can compare agent, server, port and path at
    // once. The file is written whatever the status is, which lets a row pair status 500 with a
    // version file that is present.
    int GetWebFile(LPCTSTR agent, LPCTSTR server, int port, LPCTSTR remotePath) override
    {
        CString fetch;
        fetch.Format(L"%s %s:%d/%s", agent, server, port, remotePath);
        m_fetches.push_back(fetch);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the caller gets the status and can read it.
        if (m_remoteVersion) std::ofstream(fs::path(g_strAppFolder.GetString()) / "qzversion.txt") << m_remoteVersion;
        return m_status;
    }
    void ShowExifDialog(CDibImageJPG* image) override { m_exifShown.push_back(image); }
    void ShowCompanionInfo() override { ++m_companionInfo; }
    // Replaces the caller's list with the prepared one and answers with m_companionOk. The count
    // rises for a cancelled dialog too, so a test can tell "asked and cancelled" from "not asked".
    BOOL AskCompanionPictures(std::vector<CompanionPicture>& pictures) override
    {
        ++m_companionAsked;
        pictures = m_companionPictures;
        return m_companionOk;
    }
    void OpenSupportPage() override { ++m_supportPages; }
    void OpenQuickGuide() override { ++m_quickGuides; }
};

// Keeps a copy of each request instead of opening a dialog, so a command's choice of dialog,
// document and EXIF image can be checked without user input.
class CRunRecorder : public CToolDialogProvider {
public:
    std::vector<ToolDialogRequest> m_runs;
    void RunDialog(const ToolDialogRequest& request) override { m_runs.push_back(request); }
};

// The folder of the running test program, where the stand-in program is built.
fs::path ProgramFolder()
{
    // A null module means the running executable, so the result does not depend on the current
    // directory.
    wchar_t path[MAX_PATH] = {0};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

// False also when there is no main window, so a check after a run fails rather than passing a null
// handle on.
bool WindowVisible() { return AfxGetMainWnd() && ::IsWindowVisible(AfxGetMainWnd()->m_hWnd); }

// Records the main window being hidden (0) and shown (1) while it is set.
std::vector<WPARAM> g_mainWindowShown;

// A hook procedure gets no context pointer, hence the global list. WM_SHOWWINDOW carries TRUE in
// wParam for showing and FALSE for hiding; messages to other windows are left out, since dialogs
// are shown and hidden too.
LRESULT CALLBACK RecordMainWindowShown(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The code is tested first because lParam is read as a CWPSTRUCT only for HC_ACTION.
    if (code == HC_ACTION && message->message == WM_SHOWWINDOW && AfxGetMainWnd() &&
        message->hwnd == AfxGetMainWnd()->m_hWnd)
        g_mainWindowShown.push_back(message->wParam);
    // Passed on in each case, so that other hooks on the thread still see the message.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Keeps the hook installed for the length of a scope. The constructor empties the global list and
// the destructor leaves it alone, so the records can be read after the scope has ended.
class CMainWindowShowRecorder {
public:
    CMainWindowShowRecorder()
        : m_hook(SetWindowsHookExW(WH_CALLWNDPROC, RecordMainWindowShown, nullptr, GetCurrentThreadId()))
    {
        g_mainWindowShown.clear();
    }
    ~CMainWindowShowRecorder() { UnhookWindowsHookEx(m_hook); }
    // Not copyable, because two objects holding the same handle would unhook it twice.
    CMainWindowShowRecorder(const CMainWindowShowRecorder&) = delete;
    CMainWindowShowRecorder& operator=(const CMainWindowShowRecorder&) = delete;

private:
    HHOOK m_hook;
};

class DemoDocHandOffTest : public DemoDocTest {
protected:
    // The base fixture goes first, so the shell, message table and dialog provider set here are
    // the ones in force during the test. The two folder globals are saved before they are pointed
    // at temporary folders, because TearDown has to put them back.
    void SetUp() override
    {
        DemoDocTest::SetUp();
        // The shared message table lacks these keys: a table of this suite's
        // own, each text naming its key.
        std::ofstream(m_lang.File("LANG.ini")) << LangFile();
        g_messageText.SetFile(CString::FromUtf8(m_lang.File("LANG.ini").c_str()));
        SetAppShell(&m_handOffShell);
        SetToolDialogProvider(&m_dialogs);
        m_savedAppFolder = g_strAppFolder;
        m_savedWindowsFolder = g_strWindowsFolder;
        g_strAppFolder = CString::FromUtf8(m_appFolder.Path().c_str());
        g_strWindowsFolder = CString::FromUtf8(m_windowsFolder.Path().c_str());
        // Kept for the whole test: the hand-off and result paths are built from it and TearDown
        // deletes it. It is not created here, so a test that needs the folder must create it.
        m_userFolder = fs::path(UserFolder().GetString());
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The error_code overload does not throw, so a folder that cannot be removed does not stop
        // the rest of the clean-up.
        fs::remove_all(m_userFolder, ignored);
        // The environment belongs to the whole test process, so a mode left set would reach later
        // tests; a null value deletes the variable.
        SetEnvironmentVariableW(L"TULVANE_FAKE_EFFECT", nullptr);
        g_strAppFolder = m_savedAppFolder;
        g_strWindowsFolder = m_savedWindowsFolder;
        // m_dialogs is a member and is destroyed with the fixture, so the global pointer to it
        // must go first.
        SetToolDialogProvider(nullptr);
        // Each suite of the shared fixture sets its table again.
        g_messageText.SetFile(CString());
        DemoDocTest::TearDown();
    }

    // Builds one line per key under the section name; DemoDoc79, for example, becomes
    // "DemoDoc79=text DemoDoc79". A new message key must be added to kMessageKeys to get a text
    // here.
    static std::string LangFile()
    {
        std::string text = "[TULVANE]\n";
        for (const wchar_t* key : kMessageKeys) {
            const std::string name = CString(key).ToUtf8();
            text += name + "=text " + name + "\n";
        }
        return text;
    }

    // The stand-in as the external effect program, behaving as the mode says.
    void InstallProgram(const wchar_t* mode)
    {
        // Copied under the name the command looks for, into the folder g_strWindowsFolder points
        // at. FALSE allows overwriting, which the test with several rows needs because it installs
        // the program again for each one.
        ASSERT_TRUE(CopyFileW((ProgramFolder() / "fake_effect_program.exe").c_str(),
                              (fs::path(m_windowsFolder.Path()) / "QZPLUS.exe").c_str(), FALSE));
        // Set in this process so that the program started from it inherits the mode.
        SetEnvironmentVariableW(L"TULVANE_FAKE_EFFECT", mode);
    }
    fs::path HandOffFile() const { return m_userFolder / "qzpluspic.bmp"; }
    fs::path ResultFile() const { return m_userFolder / "qzpluspicout.bmp"; }
    // The end of every external run: no hand-off file left, the main window
    // back, nothing said.
    void ExpectCleanEnd()
    {
        EXPECT_FALSE(fs::exists(HandOffFile()));
        // Holds for a usable result as well as for a stale or broken one: the file has to be gone
        // after each run.
        EXPECT_FALSE(fs::exists(ResultFile()));
        EXPECT_TRUE(WindowVisible());
        EXPECT_TRUE(m_handOffShell.m_messages.empty());
    }

    testsupport::TempDir m_lang, m_appFolder, m_windowsFolder;
    fs::path m_userFolder;
    CString m_savedAppFolder, m_savedWindowsFolder;
    CHandOffShell m_handOffShell;
    CRunRecorder m_dialogs;
};

CDibImage Negative(const CDibImage& picture)
{
    CDibImage negative = picture;
    negative.Negative();
    return negative;
}

}  // namespace

// InstallProgram is not called, so the temporary Windows folder is empty and the command has
// nothing to start.
TEST_F(DemoDocHandOffTest, ExternalEffectWithoutItsProgramSaysSo)
{
    const CDibImage fixture = MakeFixture();
    NewDoc(&fixture);
    // With the folder present, a hand-off file could be written, so its absence below shows that
    // the command left none.
    fs::create_directory(m_userFolder);
    Send(ID_EXTERNAL_EFFECT);
    ASSERT_EQ(1u, m_handOffShell.m_messages.size());
    EXPECT_EQ(Text(L"DemoDoc79"), m_handOffShell.m_messages[0].text);
    EXPECT_EQ(UINT(MB_ICONSTOP), m_handOffShell.m_messages[0].type);
    EXPECT_FALSE(fs::exists(HandOffFile()));
    EXPECT_EQ(1u, OpenDocuments().size());
}

TEST_F(DemoDocHandOffTest, ExternalEffectResultArrivesAsANewDocument)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    fs::create_directory(m_userFolder);
    InstallProgram(L"invert");
    {
        // The inner scope removes the hook as soon as the command returns, so later window
        // messages are not recorded.
        CMainWindowShowRecorder recorder;
        Send(ID_EXTERNAL_EFFECT);
    }
    // Exactly one hide followed by one show; a second pair or the reverse order would fail.
    EXPECT_EQ((std::vector<WPARAM>{FALSE, TRUE}), g_mainWindowShown);
    const std::vector<CDemoDoc*> docs = OpenDocuments();
    ASSERT_EQ(2u, docs.size());
    // Relies on OpenDocuments listing the newer document after the source.
    CDemoDoc* result = docs[1];
    EXPECT_EQ(Text(L"DemoDoc80"), result->GetTitle());
    ASSERT_NE(nullptr, result->GetBackgroundImage());
    EXPECT_TRUE(SamePixelsAndAlpha(Negative(fixture), *result->GetBackgroundImage()));
    const std::vector<LPARAM> hints = TakeHints(result);
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(1025, hints.back());
    // The source keeps its pixels and has a history count of 1: the effect is not applied to it as
    // an edit.
    EXPECT_TRUE(SamePixelsAndAlpha(fixture, *doc->GetBackgroundImage()));
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
    ExpectCleanEnd();
}

// However the program ends, the wait ends, the window comes back and no
// hand-off file stays behind; only a readable result makes a document.
TEST_F(DemoDocHandOffTest, ExternalEffectWaitEndsWithoutAResult)
{
    // The first three rows let the program run but leave no usable result; the last takes away the
    // folder, so the hand-off file cannot be written at all.
    const struct {
        const char* name;
        const wchar_t* mode;
        bool userFolder;
        bool staleResult;  // a result left by an earlier run
    } cases[] = {
        {"program exits without a result", L"none", true, false},
        {"a result of an earlier run", L"none", true, true},
        {"a result that is no picture", L"broken", true, false},
        {"hand-off file cannot be written", L"invert", false, false},
    };
    CDibImage fixture = MakeFixture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewDoc(&fixture);
        // Counted anew in each row, after NewDoc, because documents of earlier rows are not closed
        // here and a fixed number would not hold.
        const size_t before = OpenDocuments().size();
        std::error_code ignored;
        // Clears what the row before left, and for the last row this missing folder is itself the
        // failure being tested.
        fs::remove_all(m_userFolder, ignored);
        if (c.userFolder) fs::create_directory(m_userFolder);
        if (c.staleResult) {
            // A valid picture on purpose: if the command took it for the result of this run, a
            // document would be added and the count below would differ.
            ASSERT_TRUE(fixture.Save(ResultFile().c_str(), 1));
        }
        InstallProgram(c.mode);
        Send(ID_EXTERNAL_EFFECT);
        EXPECT_EQ(before, OpenDocuments().size());
        ExpectCleanEnd();
    }
}

// The rows tell numbers from text. As text "9" sorts after "12", yet 9 fetched against 12
// installed must report no newer version, while 12 against 7, both with line ends, must report
// one. Status 0 and 404 have messages of their own; 500 with a version file present is still
// compared.
TEST_F(DemoDocHandOffTest, VersionCheckComparesVersionNumbers)
{
    const struct {
        int status;
        const char* remote;     // the fetched (or an earlier) qzversion.txt
        const char* installed;  // vertxt.ver, nullptr when missing
        std::vector<const wchar_t*> keys;
        UINT icon;
        bool loginPage;
    } cases[] = {
        {0, nullptr, "7", {L"DemoDoc55"}, MB_ICONSTOP, false},
        {404, nullptr, "7", {L"DemoDoc561", L"DemoDoc562"}, MB_ICONSTOP, false},
        {200, "12\r\n", "7\r\n", {L"DemoDoc581", L"DemoDoc582"}, MB_ICONINFORMATION, true},
        {200, "12", "12", {L"DemoDoc59"}, MB_ICONINFORMATION, false},
        {200, "9", "12", {L"DemoDoc59"}, MB_ICONINFORMATION, false},
        {500, "9", "7", {L"DemoDoc581", L"DemoDoc582"}, MB_ICONINFORMATION, true},
        {200, "12", nullptr, {L"DemoDoc57"}, MB_ICONSTOP, false},
    };
    NewDoc(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.status << " " << (c.remote ? c.remote : "-") << " "
                                          << (c.installed ? c.installed : "-"));
        // A new folder for each row, so neither version file can be left over from the row before.
        testsupport::TempDir folder;
        g_strAppFolder = CString::FromUtf8(folder.Path().c_str());
        if (c.installed) std::ofstream(folder.File("vertxt.ver")) << c.installed;
        m_handOffShell.m_status = c.status;
        m_handOffShell.m_remoteVersion = c.remote;
        m_handOffShell.m_messages.clear();
        m_handOffShell.m_pages.clear();
        m_handOffShell.m_fetches.clear();
        Send(ID_VERSION_CHECK);
        // Expected in every row, so the version is fetched even when the installed version file is
        // missing.
        EXPECT_EQ(std::vector<CString>{L"Tulvane www.tulvane.com:80/qzversion.txt"}, m_handOffShell.m_fetches);
        CString text = Text(c.keys[0]);
        // Two keys make one message box with a line break between their texts, not two boxes.
        if (c.keys.size() > 1) text += L"\n" + Text(c.keys[1]);
        ASSERT_EQ(1u, m_handOffShell.m_messages.size());
        EXPECT_EQ(text, m_handOffShell.m_messages[0].text);
        EXPECT_EQ(c.icon, m_handOffShell.m_messages[0].type);
        EXPECT_EQ(c.loginPage ? 1u : 0u, m_handOffShell.m_pages.size());
        // The page opened by the check is compared with the one the login command opens, so the
        // test does not repeat the address and both must stay the same.
        if (c.loginPage) {
            const CString page = m_handOffShell.m_pages[0];
            m_handOffShell.m_pages.clear();
            Send(ID_WEB_USER_LOGIN);
            EXPECT_EQ(std::vector<CString>{page}, m_handOffShell.m_pages);
        }
    }
}

TEST_F(DemoDocHandOffTest, WebAndHelpCommandsOpenTheirPages)
{
    NewDoc(nullptr);
    for (UINT id : {ID_WEB_HOME, ID_WEB_USER_LOGIN, ID_WEB_MATERIALS, ID_SEND_TO_PHONE}) Send(id);
    // Four commands were sent but only three pages are expected: one of them opens no page. The
    // comparisons below make sure that no two of the three are the same.
    ASSERT_EQ(3u, m_handOffShell.m_pages.size());
    for (const CString& page : m_handOffShell.m_pages) EXPECT_EQ(0, page.Find(L"http://"));
    EXPECT_NE(m_handOffShell.m_pages[0], m_handOffShell.m_pages[1]);
    EXPECT_NE(m_handOffShell.m_pages[1], m_handOffShell.m_pages[2]);
    EXPECT_NE(m_handOffShell.m_pages[0], m_handOffShell.m_pages[2]);
    Send(ID_SUPPORT_PAGE);
    Send(ID_QUICK_GUIDE);
    Send(ID_COMPANION_INFO);
    EXPECT_EQ(1, m_handOffShell.m_supportPages);
    EXPECT_EQ(1, m_handOffShell.m_quickGuides);
    EXPECT_EQ(1, m_handOffShell.m_companionInfo);
    Send(ID_BATCH_JPEG);  // needs no picture
    ASSERT_EQ(1u, m_dialogs.m_runs.size());
    EXPECT_EQ(UINT(IDD_TOOL_PIC_TO_ALL), m_dialogs.m_runs[0].dialogId);
    // The batch dialog is requested without a document, so code that serves it must accept a null
    // doc.
    EXPECT_EQ(nullptr, m_dialogs.m_runs[0].doc);
}

// The companion program is found through the registry; when it is not
// installed the user is offered the maker's home page.
TEST_F(DemoDocHandOffTest, CompanionImportFindsTheProgramThroughTheRegistry)
{
    const fs::path program = fs::path(m_windowsFolder.Path()) / "kelvara.exe";
    // The "installed" row points the registry value at this file; two bytes are enough for it to
    // count as present.
    std::ofstream(program) << "MZ";
    // A missing key and a path to a missing file both lead to the yes/no offer, but a key without
    // its value gives only an information box. The home page opens only after yes.
    const struct {
        const char* name;
        bool key;
        const wchar_t* path;  // the value "isrun", nullptr when absent
        int answer;
        bool offered;         // the yes/no box of a missing program
        bool homePage;
        int asked;            // the buffer's pictures were asked for
    } cases[] = {
        {"no key, yes", false, nullptr, IDYES, true, true, 0},
        {"no key, no", false, nullptr, IDNO, true, false, 0},
        {"no value", true, nullptr, IDOK, false, false, 0},
        {"program gone", true, L"C:\\nowhere\\kelvara.exe", IDNO, true, false, 0},
        {"installed", true, program.c_str(), IDOK, false, false, 1},
    };
    NewDoc(nullptr);
    Send(ID_WEB_HOME);
    // Learned from the home page command itself, for comparison with the page the offer opens.
    const CString home = m_handOffShell.m_pages.at(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each row without the key, also removing what the row before wrote. The result is
        // ignored because the key may not exist yet.
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"Software\\Kelvara");
        if (c.key) {
            HKEY key = nullptr;
            ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Kelvara", 0, nullptr, 0,
                                                     KEY_ALL_ACCESS, nullptr, &key, nullptr));
            // The size of a REG_SZ value is in bytes and includes the terminator: the 22
            // characters of the "program gone" path give (22 + 1) * 2 = 46. Without a path the key
            // stays, but has no value.
            if (c.path)
                RegSetValueExW(key, L"isrun", 0, REG_SZ, reinterpret_cast<const BYTE*>(c.path),
                               DWORD((wcslen(c.path) + 1) * sizeof(wchar_t)));
            RegCloseKey(key);
        }
        m_handOffShell.m_answer = c.answer;
        m_handOffShell.m_messages.clear();
        m_handOffShell.m_pages.clear();
        m_handOffShell.m_companionAsked = 0;
        Send(ID_COMPANION_IMPORT);
        // The installed program is the only row without a message; each of the others shows
        // exactly one box.
        ASSERT_EQ(c.asked ? 0u : 1u, m_handOffShell.m_messages.size());
        if (!c.asked) {
            const auto& message = m_handOffShell.m_messages[0];
            if (c.offered) {
                EXPECT_EQ(Text(L"DemoDoc631") + L"\n\n" + Text(L"DemoDoc632") + L"\n" + Text(L"DemoDoc633"),
                          message.text);
                EXPECT_EQ(Text(L"DemoDoc64"), message.title);
                EXPECT_EQ(UINT(MB_YESNO | MB_ICONINFORMATION), message.type);
            } else {
                EXPECT_EQ(Text(L"DemoDoc61"), message.text);
                EXPECT_EQ(UINT(MB_ICONINFORMATION), message.type);
            }
        }
        EXPECT_EQ(c.homePage ? std::vector<CString>{home} : std::vector<CString>{}, m_handOffShell.m_pages);
        // Here m_companionOk is still FALSE, so the installed row reaches the picture list and
        // then cancels it.
        EXPECT_EQ(c.asked, m_handOffShell.m_companionAsked);
    }
    EXPECT_EQ(1u, OpenDocuments().size());  // the buffer's list was cancelled

    // Only the ticked pictures of the buffer open, each in its own document.
    CDibImage first = MakeFixture(), second = MakeFixture(4, 3);
    const std::string firstPath = m_appFolder.File("a.bmp"), secondPath = m_appFolder.File("b.bmp");
    ASSERT_TRUE(first.Save(firstPath.c_str(), 1));
    ASSERT_TRUE(second.Save(secondPath.c_str(), 1));
    // The second file is listed twice, first unticked and then ticked, so the choice must follow
    // each entry's own tick and not its path.
    m_handOffShell.m_companionPictures = {{CString::FromUtf8(firstPath.c_str()), L"one", TRUE},
                                          {CString::FromUtf8(secondPath.c_str()), L"skipped", FALSE},
                                          {CString::FromUtf8(secondPath.c_str()), L"two", TRUE}};
    m_handOffShell.m_companionOk = TRUE;
    // Counted as the main window hears of them: the import makes its
    // documents with the application's own template.
    s_link.m_added.clear();
    // Works because the last row of the loop, "installed", left its registry key in place; a row
    // added after it would change what this import finds.
    Send(ID_COMPANION_IMPORT);
    // Removed before the assertions, so that a failing one cannot leave the key behind.
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"Software\\Kelvara");
    const std::vector<CDemoDoc*> docs = s_link.m_added;
    ASSERT_EQ(2u, docs.size());
    // The title is a fixed prefix and the name from the list, not the file name.
    EXPECT_EQ(CString(L"KVImg: one"), docs[0]->GetTitle());
    EXPECT_EQ(CString(L"KVImg: two"), docs[1]->GetTitle());
    ASSERT_NE(nullptr, docs[1]->GetBackgroundImage());
    EXPECT_TRUE(SamePixelsAndAlpha(second, *docs[1]->GetBackgroundImage()));
}

namespace {

// A JPEG file of the picture; with an EXIF block naming the camera's
// (upright) orientation when asked.
void WriteJpeg(const CDibImage& picture, const std::string& path, bool exif)
{
    // Saved from a temporary copy because the picture is const here; format 3 writes JPEG, where
    // the bitmaps above use 1.
    ASSERT_TRUE(CDibImage(picture).Save(path.c_str(), 3));
    std::vector<uint8_t> bytes = testsupport::ReadFileBytes(path);
    // The block goes in at offset 2, so the file must be longer than that.
    ASSERT_GT(bytes.size(), 2u);
    if (!exif) return;
    const std::vector<uint8_t> block = {0xFF, 0xE1, 0, 34, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 0x2A, 0, 8, 0, 0, 0,
                                        1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    // Placed right after the two-byte start marker that opens a JPEG; the saved bytes behind it
    // only move back.
    bytes.insert(bytes.begin() + 2, block.begin(), block.end());
    ASSERT_TRUE(testsupport::WriteFileBytes(path, bytes));
}

}  // namespace

// The viewer and the photo frame dialog get the EXIF image of a JPEG that
// has one; other pictures leave the viewer disabled.
TEST_F(DemoDocHandOffTest, ExifViewerOnlyForAJpegWithExif)
{
    const CDibImage fixture = MakeFixture(16, 16);
    const std::string withExif = m_appFolder.File("exif.jpg"), plain = m_appFolder.File("plain.jpg");
    WriteJpeg(fixture, withExif, true);
    WriteJpeg(fixture, plain, false);

    CDemoDoc* bmp = NewDoc(&fixture);
    ASSERT_NE(nullptr, bmp);
    EXPECT_FALSE(StateOf(ID_EXIF_VIEW).enabled);
    // Sent although the command is disabled, to check that the handler itself shows nothing
    // without an EXIF image.
    Send(ID_EXIF_VIEW);
    EXPECT_TRUE(m_handOffShell.m_exifShown.empty());

    CDemoDoc* jpeg = NewDoc(nullptr);
    ASSERT_NE(nullptr, jpeg->m_layers.OpenImageFile(CString::FromUtf8(plain.c_str())));
    // Being a JPEG is not enough: this one was written without the block, so the viewer stays
    // disabled.
    EXPECT_FALSE(StateOf(ID_EXIF_VIEW).enabled);

    CDemoDoc* photo = NewDoc(nullptr);
    ASSERT_NE(nullptr, photo->m_layers.OpenImageFile(CString::FromUtf8(withExif.c_str())));
    CDibImageJPG* exif = photo->m_layers.GetExifImage();
    ASSERT_NE(nullptr, exif);
    EXPECT_TRUE(StateOf(ID_EXIF_VIEW).enabled);
    Send(ID_EXIF_VIEW);
    // Compared by address: the viewer, like the photo frame request below, must receive the image
    // the layers hold, not a copy of it.
    EXPECT_EQ(std::vector<CDibImageJPG*>{exif}, m_handOffShell.m_exifShown);
    Send(ID_TOOL_PHOTO_FRAME);
    ASSERT_EQ(1u, m_dialogs.m_runs.size());
    EXPECT_EQ(exif, m_dialogs.m_runs[0].exif);
}
