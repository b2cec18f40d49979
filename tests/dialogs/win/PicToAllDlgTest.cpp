// The batch JPEG conversion dialog on the real disk: the 4:3 lock of its
// size boxes, the refusals before a start (a file as the destination named
// as a file), a folder of good and bad files converted on worker threads
// with each bad one named, a run with nothing converted saying so, folders
// chosen with the browser, a drive's root as the source, copies that
// replace old files only when complete, and closing in the middle of a run.
#include "DialogTestApp.h"
#include "ModalScript.h"

#include "app/win/LangText.h"
#include "dialogs/win/PicToAllDlg.h"
#include "res/resource.h"

#include "win/TestWindow.h"

#include <shlobj.h>

#include <cstdlib>

namespace dialogtest {
namespace {

// Enough rounds for a folder of pictures to convert under Wine; the wait
// ends as soon as the closing message is there.
const int kConversionRounds = 6000;

bool SavePicture(const CString& path, DWORD width, DWORD height, DWORD type)
{
    CDibImage picture = MakePicture(width, height);
    return picture.Save((LPCWSTR)path, type);
}

std::vector<BYTE> FileBytes(const CString& path)
{
    std::vector<BYTE> bytes;
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    bytes.resize(::GetFileSize(file, nullptr));
    DWORD read = 0;
    if (!bytes.empty()) ::ReadFile(file, bytes.data(), (DWORD)bytes.size(), &read, nullptr);
    ::CloseHandle(file);
    return bytes;
}

void WriteBytes(const CString& path, const std::vector<BYTE>& bytes)
{
    HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    if (!bytes.empty()) ::WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
    ::CloseHandle(file);
}

// The size of a JPEG copy; 0 x 0 when it is missing or does not decode.
SIZE CopySize(const CString& path)
{
    CDibImage copy;
    if (!copy.Load((LPCWSTR)path, 3) || !copy.IsValid()) return SIZE{0, 0};
    return SIZE{LONG(copy.GetWidth()), LONG(copy.GetHeight())};
}

std::vector<CString> FilesIn(const CString& folder, const wchar_t* pattern)
{
    std::vector<CString> names;
    WIN32_FIND_DATAW found;
    HANDLE find = ::FindFirstFileW(folder + L"\\" + pattern, &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    return names;
}

void RemoveTree(const CString& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE find = ::FindFirstFileW(folder + L"\\*", &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const CString name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const CString path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(path);
            else {
                ::SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileW(path);
            }
        } while (::FindNextFileW(find, &found));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(folder);
}

class PicToAllDlgTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        m_root = CString(temp) + L"tulvane_pictoall";
        RemoveTree(m_root);
        ::CreateDirectoryW(m_root, nullptr);
        m_source = m_root + L"\\源 相片";
        m_out = m_root + L"\\out";
        ::CreateDirectoryW(m_source, nullptr);
        ASSERT_TRUE(m_dlg.Create(IDD_ALLTODLG));
        m_dlg.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        m_dlg.DestroyWindow();
        RemoveTree(m_root);
        DialogTest::TearDown();
    }

    // Types the folders and starts; true once `messages` messages came, the
    // last being the closing one (a question about existing copies comes first).
    bool Convert(const CString& source, const CString& destination, size_t messages = 1)
    {
        Type(m_dlg, IDC_ALLTO_SOURCE, source);
        Type(m_dlg, IDC_ALLTO_DESTINATION, destination);
        Click(m_dlg, IDC_ALLTO_START);
        return testsupport::PumpUntil([&] { return m_shell.m_messages.size() >= messages; }, kConversionRounds);
    }

    // Starts from the source folder into `destination`, an offer to make it
    // declined; the messages shown over the dialog, which converts nothing.
    std::vector<CString> RefusedDestination(const CString& destination)
    {
        ModalScript script;
        script.Then(script.AnswerFirstOf({IDOK, IDNO}));
        Type(m_dlg, IDC_ALLTO_SOURCE, m_source);
        Type(m_dlg, IDC_ALLTO_DESTINATION, destination);
        Click(m_dlg, IDC_ALLTO_START);
        EXPECT_TRUE(script.Finished()) << destination.ToUtf8();
        EXPECT_FALSE(m_dlg.IsConverting());
        EXPECT_TRUE(m_dlg.GetDlgItem(IDC_ALLTO_START)->IsWindowEnabled());
        return script.Messages();
    }

    CString m_root, m_source, m_out;
    CPicToAllDlg m_dlg;
};

TEST_F(PicToAllDlgTest, TheLockCouplesTheSizeBoxes)
{
    EXPECT_EQ(CString(L"800"), TextOf(m_dlg, IDC_ALLTO_WIDTH));
    EXPECT_EQ(CString(L"600"), TextOf(m_dlg, IDC_ALLTO_HEIGHT));
    EXPECT_FALSE(m_dlg.GetDlgItem(IDC_ALLTO_HEIGHT)->IsWindowEnabled());
    EXPECT_EQ(g_dialogText.GetText(L"m_begincIDD_ALLTODLG"), TextOf(m_dlg, IDC_ALLTO_START));

    const struct {
        int box;
        const wchar_t* typed;
        const wchar_t* width;
        const wchar_t* height;
    } rows[] = {
        {IDC_ALLTO_WIDTH, L"1024", L"1024", L"768"},
        {IDC_ALLTO_WIDTH, L"", L"", L"768"},                  // emptied: it waits for digits
        {IDC_ALLTO_WIDTH, L"0", L"800", L"600"},              // no size: the unit comes back
        {IDC_ALLTO_WIDTH, L"99999999999", L"99999999999", L"1610612735"},  // no overflow
        {IDC_ALLTO_HEIGHT, L"300", L"400", L"300"},
        {IDC_ALLTO_HEIGHT, L"-2", L"800", L"600"},
    };
    for (const auto& r : rows) {
        Type(m_dlg, r.box, r.typed);
        EXPECT_EQ(CString(r.width), TextOf(m_dlg, IDC_ALLTO_WIDTH)) << CString(r.typed).ToUtf8();
        EXPECT_EQ(CString(r.height), TextOf(m_dlg, IDC_ALLTO_HEIGHT)) << CString(r.typed).ToUtf8();
    }
    // Unlocked, the height is typed freely and stays when the lock returns.
    Click(m_dlg, IDC_ALLTO_LOCK);
    EXPECT_TRUE(m_dlg.GetDlgItem(IDC_ALLTO_HEIGHT)->IsWindowEnabled());
    Type(m_dlg, IDC_ALLTO_HEIGHT, L"700");
    Click(m_dlg, IDC_ALLTO_LOCK);
    EXPECT_FALSE(m_dlg.GetDlgItem(IDC_ALLTO_HEIGHT)->IsWindowEnabled());
    EXPECT_EQ(CString(L"800"), TextOf(m_dlg, IDC_ALLTO_WIDTH));
    EXPECT_EQ(CString(L"700"), TextOf(m_dlg, IDC_ALLTO_HEIGHT));
}

TEST_F(PicToAllDlgTest, NothingStartsOnBadBoxes)
{
    ASSERT_TRUE(SavePicture(m_source + L"\\a.png", 10, 10, 4));
    // A size out of range: the exchange's message, no start.
    Click(m_dlg, IDC_ALLTO_LOCK);
    Type(m_dlg, IDC_ALLTO_HEIGHT, L"100001");
    Type(m_dlg, IDC_ALLTO_SOURCE, m_source);
    Type(m_dlg, IDC_ALLTO_DESTINATION, m_out);
    Click(m_dlg, IDC_ALLTO_START);
    EXPECT_EQ(1u, TakeFrameworkMessages().size());
    EXPECT_FALSE(m_dlg.IsConverting());
    Type(m_dlg, IDC_ALLTO_HEIGHT, L"600");
    // No destination; a source that is a file.
    Type(m_dlg, IDC_ALLTO_DESTINATION, L"");
    Click(m_dlg, IDC_ALLTO_START);
    Type(m_dlg, IDC_ALLTO_DESTINATION, m_out);
    Type(m_dlg, IDC_ALLTO_SOURCE, m_source + L"\\a.png");
    Click(m_dlg, IDC_ALLTO_START);
    EXPECT_EQ((std::vector<CString>{g_messageText.GetText(L"PicToAllDlg16"), g_messageText.GetText(L"PicToAllDlg15")}),
              m_shell.m_messages);
    EXPECT_FALSE(m_dlg.IsConverting());
    EXPECT_TRUE(m_dlg.GetDlgItem(IDC_ALLTO_START)->IsWindowEnabled());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(m_out));
}

TEST_F(PicToAllDlgTest, AFileAsTheDestinationIsRefusedAsAFile)
{
    ASSERT_TRUE(SavePicture(m_source + L"\\a.png", 10, 10, 4));
    WriteBytes(m_out, {'x'});
    // The file itself, and a folder to be made in it.
    for (const CString& destination : {m_out, m_out + L"\\jpg"}) {
        const std::vector<CString> messages = RefusedDestination(destination);
        ASSERT_EQ(1u, messages.size()) << destination.ToUtf8();
        const CString isFile = g_messageText.GetText(L"PathDialog7") + L"\n\n" + m_out + L"\n\n";
        EXPECT_EQ(0, messages[0].Find(isFile)) << messages[0].ToUtf8();
    }
    EXPECT_TRUE(m_shell.m_messages.empty());
    EXPECT_EQ(std::vector<BYTE>{'x'}, FileBytes(m_out));
}

// A device's name in either folder box is told in the file prompts' words,
// not as a folder that is missing or a file (the system finds the device in
// every folder), and what it asks for is another folder's name.
TEST_F(PicToAllDlgTest, ADevicesNameInAFolderBoxIsToldAsTheFilePromptsTellIt)
{
    ASSERT_TRUE(SavePicture(m_source + L"\\a.png", 10, 10, 4));
    const CString deviceSource = m_root + L"\\CON";
    Type(m_dlg, IDC_ALLTO_SOURCE, deviceSource);
    Type(m_dlg, IDC_ALLTO_DESTINATION, m_out);
    Click(m_dlg, IDC_ALLTO_START);
    ASSERT_EQ(1u, m_shell.m_messages.size());
    for (const wchar_t* said : {L"“CON”", L"设备", L"请换一个文件夹名"})
        EXPECT_GE(m_shell.m_messages[0].Find(said), 0) << m_shell.m_messages[0].ToUtf8();
    EXPECT_LT(m_shell.m_messages[0].Find(L"文件名"), 0) << m_shell.m_messages[0].ToUtf8();
    m_shell.m_messages.clear();

    const struct {
        CString destination;
        const wchar_t* device;
    } destinations[] = {{m_root + L"\\NUL", L"“NUL”"}, {m_root + L"\\conout$\\jpg", L"“conout$”"}};
    for (const auto& d : destinations) {
        const std::vector<CString> messages = RefusedDestination(d.destination);
        ASSERT_EQ(1u, messages.size()) << d.destination.ToUtf8();
        for (const wchar_t* said : {d.device, L"设备", L"请换一个文件夹名"})
            EXPECT_GE(messages[0].Find(said), 0) << messages[0].ToUtf8();
        EXPECT_LT(messages[0].Find(L"文件名"), 0) << messages[0].ToUtf8();
    }
    EXPECT_TRUE(m_shell.m_messages.empty());
    EXPECT_FALSE(m_dlg.IsConverting());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(m_out));
}

TEST_F(PicToAllDlgTest, WithNothingConvertedTheMessageSaysSo)
{
    // The copy's name is a folder's in the destination: it cannot be written.
    ASSERT_TRUE(SavePicture(m_source + L"\\a.png", 40, 30, 4));
    ::CreateDirectoryW(m_out, nullptr);
    ::CreateDirectoryW(m_out + L"\\a.jpg", nullptr);
    m_shell.m_answer = IDYES;  // replace the copy of that name
    ASSERT_TRUE(Convert(m_source, m_out, 2));
    const CString& message = m_shell.m_messages[1];
    EXPECT_EQ(0, message.Find(g_messageText.GetText(L"PicToAllDlg18"))) << message.ToUtf8();
    EXPECT_EQ(-1, message.Find(g_messageText.GetText(L"PicToAllDlg8"))) << message.ToUtf8();
    EXPECT_NE(-1, message.Find(CString(L"a.png：") + g_messageText.GetText(L"PicToAllDlg13"))) << message.ToUtf8();
}

TEST_F(PicToAllDlgTest, EveryGoodPictureConvertsAndEveryBadOneIsNamed)
{
    ASSERT_TRUE(SavePicture(m_source + L"\\big.jpg", 1200, 1000, 3));
    ASSERT_TRUE(SavePicture(m_source + L"\\wide.png", 1000, 500, 4));
    ASSERT_TRUE(SavePicture(m_source + L"\\相片.2010.bmp", 900, 900, 1));
    ASSERT_TRUE(SavePicture(m_source + L"\\scan.tif", 64, 48, 6));
    ASSERT_TRUE(SavePicture(m_source + L"\\cut.jpg", 900, 700, 3));
    std::vector<BYTE> cut = FileBytes(m_source + L"\\cut.jpg");
    cut.resize(cut.size() * 2 / 3);
    WriteBytes(m_source + L"\\cut.jpg", cut);
    WriteBytes(m_source + L"\\empty.jpg", {});
    ASSERT_TRUE(SavePicture(m_source + L"\\giant.png", 4, 4, 4));
    std::vector<BYTE> giant = FileBytes(m_source + L"\\giant.png");
    for (int at : {16, 20}) {
        giant[at] = 0x00, giant[at + 1] = 0x01, giant[at + 2] = 0x86, giant[at + 3] = 0xA0;
    }
    WriteBytes(m_source + L"\\giant.png", giant);
    ASSERT_TRUE(SavePicture(m_source + L"\\held.jpg", 20, 20, 3));
    ::CreateDirectoryW(m_source + L"\\x.jpg", nullptr);
    WriteBytes(m_source + L"\\notes.txt", {'h', 'i'});
    HANDLE held = ::CreateFileW(m_source + L"\\held.jpg", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);

    ModalScript script;
    script.Then(script.Answer(IDYES));  // the destination is made on the user's word
    ASSERT_TRUE(Convert(m_source, m_out));
    ::CloseHandle(held);
    EXPECT_TRUE(script.Finished());

    const struct {
        const wchar_t* name;
        LONG w, h;
    } copies[] = {{L"big.jpg", 720, 600}, {L"wide.jpg", 800, 400}, {L"相片.2010.jpg", 600, 600}, {L"scan.jpg", 64, 48}};
    for (const auto& c : copies) {
        const SIZE s = CopySize(m_out + L"\\" + c.name);
        EXPECT_EQ(c.w, s.cx) << CString(c.name).ToUtf8();
        EXPECT_EQ(c.h, s.cy) << CString(c.name).ToUtf8();
    }
    EXPECT_EQ(4u, FilesIn(m_out, L"*").size());
    ASSERT_EQ(1u, m_shell.m_messages.size());
    const CString& message = m_shell.m_messages[0];
    EXPECT_EQ(0, message.Find(g_messageText.GetText(L"PicToAllDlg8")));
    for (const wchar_t* bad : {L"cut.jpg：", L"empty.jpg：", L"giant.png：", L"held.jpg："})
        EXPECT_NE(-1, message.Find(bad)) << CString(bad).ToUtf8();
    EXPECT_NE(-1, message.Find(CString(L"held.jpg：") + g_messageText.GetText(L"PicToAllDlg10")));
    for (const wchar_t* quiet : {L"notes.txt", L"x.jpg："}) EXPECT_EQ(-1, message.Find(quiet)) << CString(quiet).ToUtf8();
    EXPECT_EQ(CString(), TextOf(m_dlg, IDC_TOOL_TEXT3));
    EXPECT_TRUE(m_dlg.GetDlgItem(IDC_ALLTO_START)->IsWindowEnabled());
}

TEST_F(PicToAllDlgTest, ADriveRootIsConvertedWhole)
{
    // The test prefix maps T: to an empty folder of its own.
    const CString root = L"T:\\";
    if (::GetFileAttributesW(root) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no drive T: in this prefix";
    const struct {
        const wchar_t* name;
        DWORD type;
    } pictures[] = {{L"a.png", 4}, {L"b.bmp", 1}, {L"c.jpg", 3}};
    for (const auto& p : pictures) ASSERT_TRUE(SavePicture(root + p.name, 30, 20, p.type));
    ::CreateDirectoryW(m_out, nullptr);
    const bool converted = Convert(root, m_out);
    for (const auto& p : pictures) ::DeleteFileW(root + p.name);
    ASSERT_TRUE(converted);
    EXPECT_EQ(g_messageText.GetText(L"PicToAllDlg8"), m_shell.m_messages[0]);
    for (const wchar_t* name : {L"a.jpg", L"b.jpg", L"c.jpg"})
        EXPECT_EQ(30, CopySize(m_out + L"\\" + name).cx) << CString(name).ToUtf8();
}

TEST_F(PicToAllDlgTest, TheFoldersChosenWithTheBrowserConvert)
{
    ASSERT_TRUE(SavePicture(m_source + L"\\a.png", 40, 30, 4));
    // Both chosen in the tree where the browser opens, on the folder in the
    // dialog's box: the destination the user's documents folder (a shell
    // folder, which a browser may give with a backslash at its end).
    wchar_t documents[MAX_PATH] = {};
    ASSERT_EQ(S_OK, ::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents));
    const CString copy = CString(documents) + L"\\a.jpg";
    ::DeleteFileW(copy);
    Type(m_dlg, IDC_ALLTO_SOURCE, m_source);
    Type(m_dlg, IDC_ALLTO_DESTINATION, documents);
    for (const int browse : {IDC_ALLTO_BROWSE_SOURCE, IDC_ALLTO_BROWSE_DESTINATION}) {
        ModalScript script;
        script.Then(script.OkOnSelection());
        Click(m_dlg, browse);
        EXPECT_TRUE(script.Finished()) << browse;
        EXPECT_TRUE(script.Messages().empty()) << browse;
    }
    const CString chosen = TextOf(m_dlg, IDC_ALLTO_DESTINATION);
    ASSERT_TRUE(Convert(TextOf(m_dlg, IDC_ALLTO_SOURCE), chosen)) << chosen.ToUtf8();
    EXPECT_EQ(g_messageText.GetText(L"PicToAllDlg8"), m_shell.m_messages[0]);
    EXPECT_EQ(40, CopySize(copy).cx) << chosen.ToUtf8();
    ::DeleteFileW(copy);
}

TEST_F(PicToAllDlgTest, AnOldCopyIsReplacedOnlyByAWholeOne)
{
    ASSERT_TRUE(SavePicture(m_source + L"\\a.png", 40, 30, 4));
    ASSERT_TRUE(SavePicture(m_source + L"\\b.png", 50, 30, 4));
    ::CreateDirectoryW(m_out, nullptr);
    ASSERT_TRUE(SavePicture(m_out + L"\\a.jpg", 10, 10, 3));
    // b.jpg cannot be replaced (a folder has the name): it stays as it was.
    ::CreateDirectoryW(m_out + L"\\b.jpg", nullptr);
    ASSERT_TRUE(SavePicture(m_out + L"\\b.jpg\\inside.jpg", 12, 12, 3));
    // Both names are taken: asked once, answered "replace all".
    m_shell.m_answer = IDYES;
    ASSERT_TRUE(Convert(m_source, m_out, 2));
    ASSERT_EQ(2u, m_shell.m_messages.size());
    CString question;
    question.Format(g_messageText.GetText(L"PicToAllDlg17"), 2);
    EXPECT_EQ(question, m_shell.m_messages[0]);
    EXPECT_EQ(40, CopySize(m_out + L"\\a.jpg").cx);
    EXPECT_EQ(12, CopySize(m_out + L"\\b.jpg\\inside.jpg").cx);
    EXPECT_NE(-1, m_shell.m_messages[1].Find(CString(L"b.png：") + g_messageText.GetText(L"PicToAllDlg13")));
    // No temporary file is left behind.
    EXPECT_EQ(std::vector<CString>{L"a.jpg"}, FilesIn(m_out, L"*"));
}

TEST_F(PicToAllDlgTest, ClosingMidRunStopsAfterThePicturesInHand)
{
    for (int i = 0; i < 40; ++i) {
        CString name;
        name.Format(L"\\p%02d.bmp", i);
        ASSERT_TRUE(SavePicture(m_source + name, 1000, 800, 1));
    }
    ::CreateDirectoryW(m_out, nullptr);
    Type(m_dlg, IDC_ALLTO_SOURCE, m_source);
    Type(m_dlg, IDC_ALLTO_DESTINATION, m_out);
    Click(m_dlg, IDC_ALLTO_START);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return m_dlg.IsConverting(); }));
    EXPECT_FALSE(m_dlg.GetDlgItem(IDC_ALLTO_START)->IsWindowEnabled());
    m_dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(m_dlg.IsConverting());
    // The workers are done: whatever was written is whole, nothing
    // half-written is left, and no closing message comes.
    for (const CString& name : FilesIn(m_out, L"*")) EXPECT_EQ(750, CopySize(m_out + L"\\" + name).cx) << name.ToUtf8();
    EXPECT_TRUE(m_shell.m_messages.empty());
}

}  // namespace
}  // namespace dialogtest
