// The folder picker's path grammar and its create-on-request walk, over a
// made-up tree in which a file may carry a folder's name.
#include "dialogs/FolderPath.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class FakeFolders : public PathFolders {
public:
    std::set<CString> folders{L"C:\\", L"D:\\", L"D:\\photos"};
    std::set<CString> files;        // a file of the name is no folder
    std::set<CString> locked;       // folders that cannot be created
    std::vector<CString> created;

    bool IsFolder(const CString& path) override { return folders.count(path) > 0; }
    bool IsFile(const CString& path) override { return files.count(path) > 0; }
    void CreateFolder(const CString& path) override
    {
        if (files.count(path) || locked.count(path)) return;
        folders.insert(path);
        created.push_back(path);
    }
};

class FakePrompts : public PathPrompts {
public:
    bool answer = true;
    std::vector<CString> asked;
    std::vector<int> errors;
    std::vector<CString> named;  // the path each error names

    bool AskCreate(const CString& path) override
    {
        asked.push_back(path);
        return answer;
    }
    void ShowError(int error, const CString& path) override
    {
        errors.push_back(error);
        named.push_back(path);
    }
};

TEST(FolderPath, ComponentsRefuseEdgesAndReservedCharacters)
{
    const struct {
        const wchar_t* name;
        BOOL ok;
    } rows[] = {
        {L"photos", TRUE},  {L"相片 2010", TRUE}, {L"a.b", TRUE},  {L"", FALSE},      {L".cache", FALSE},
        {L"out.", FALSE},   {L" x", FALSE},      {L"x ", FALSE},  {L"\tx", FALSE},   {L"a\"b", FALSE},
        {L"a*b", FALSE},    {L"a/b", FALSE},     {L"a:b", FALSE}, {L"a<b", FALSE},   {L"a>b", FALSE},
        {L"a?b", FALSE},    {L"a\\b", FALSE},    {L"a|b", FALSE},
    };
    for (const auto& r : rows) EXPECT_EQ(r.ok, ValidatePathComponent(r.name)) << CString(r.name).ToUtf8();
    EXPECT_FALSE(ValidatePathComponent(nullptr));
}

TEST(FolderPath, GrammarWithoutTouchingTheDisk)
{
    const CString tooLong = L"C:\\" + CString(L'a', kMaxFolderPath - 2);
    const struct {
        const wchar_t* path;
        int result;
    } rows[] = {
        {L"C:\\", PATH_OK},                 {L"c:\\photos", PATH_OK},          {L"Z:\\", PATH_OK},
        {L"D:\\photos\\2010\\out", PATH_OK}, {L"C:", PATH_ILL_FORMED},          {L"C", PATH_ILL_FORMED},
        {L"", PATH_ILL_FORMED},             {L"\\\\server\\share", PATH_ILL_FORMED},
        {L"1:\\x", PATH_ILL_FORMED},         {L"C:/x", PATH_ILL_FORMED},         {L"D:\\a\\\\b", PATH_ILL_FORMED},
        {L"D:\\.cache", PATH_ILL_FORMED},    {L"D:\\a\\b \\c", PATH_ILL_FORMED}, {L"C:x\\y", PATH_ILL_FORMED},
        // One backslash after the last name, as the shell's browser gives
        // some folders; two are an empty name.
        {L"D:\\photos\\", PATH_OK},          {L"C:\\Users\\相片\\", PATH_OK},  {L"D:\\photos\\\\", PATH_ILL_FORMED},
        {L"C:\\\\", PATH_ILL_FORMED},         {L"D:\\.cache\\", PATH_ILL_FORMED}, {L"D:\\a\\\\b\\", PATH_ILL_FORMED},
    };
    FakeFolders folders;
    for (const auto& r : rows) EXPECT_EQ(r.result, CheckPath(r.path, TRUE, folders)) << CString(r.path).ToUtf8();
    EXPECT_EQ(PATH_ILL_FORMED, CheckPath(nullptr, TRUE, folders));
    // A path past the limit is refused, not cut to a shorter folder.
    EXPECT_EQ(PATH_OK, CheckPath(tooLong.Left(kMaxFolderPath), TRUE, folders));
    EXPECT_EQ(PATH_ILL_FORMED, CheckPath(tooLong, TRUE, folders));
    EXPECT_EQ(PATH_ILL_FORMED, CheckPath(tooLong.Left(kMaxFolderPath) + L"\\", TRUE, folders));
    EXPECT_TRUE(folders.created.empty());
}

TEST(FolderPath, CreatingWalksTheMissingFoldersInTurn)
{
    FakeFolders folders;
    EXPECT_EQ(PATH_OK, CheckPath(L"D:\\photos\\2010\\out", FALSE, folders));
    EXPECT_EQ((std::vector<CString>{L"D:\\photos\\2010", L"D:\\photos\\2010\\out"}), folders.created);
    // A trailing backslash makes the same folders, each named without it.
    EXPECT_EQ(PATH_OK, CheckPath(L"D:\\photos\\2011\\", FALSE, folders));
    EXPECT_EQ(L"D:\\photos\\2011", folders.created.back());
    // A missing drive root cannot be made.
    EXPECT_EQ(PATH_NOT_CREATED, CheckPath(L"Q:\\", FALSE, folders));
    EXPECT_EQ(PATH_OK, CheckPath(L"C:\\", FALSE, folders));
    // A file named like a folder is no folder: the walk stops there.
    folders.files.insert(L"C:\\report");
    EXPECT_EQ(PATH_NOT_CREATED, CheckPath(L"C:\\report\\x", FALSE, folders));
    // Folders made before a failure stay.
    folders.locked.insert(L"C:\\a\\b");
    EXPECT_EQ(PATH_NOT_CREATED, CheckPath(L"C:\\a\\b\\c", FALSE, folders));
    EXPECT_TRUE(folders.IsFolder(L"C:\\a"));
    EXPECT_FALSE(folders.IsFolder(L"C:\\a\\b\\c"));
}

TEST(FolderPath, ConfirmAsksOnceForAMissingFolderAndTellsEveryRefusal)
{
    const struct {
        const wchar_t* path;
        bool answer;
        int result;
        size_t asked;
        std::vector<int> errors;
        bool madeOut;
    } rows[] = {
        {L"D:\\photos", true, 0, 0, {}, false},                          // exists: no question
        {L"D:\\photos\\2010\\out", true, 0, 1, {}, true},                // created on Yes
        {L"D:\\photos\\2010\\out", false, -1, 1, {}, false},             // No creates nothing
        {L"D:\\photos\\", true, 0, 0, {}, false},                        // the browser's form: no question
        {L"D:\\photos\\2010\\out\\", true, 0, 1, {}, true},
        {L"D:\\photos\\\\", true, PATH_ILL_FORMED, 0, {PATH_ILL_FORMED}, false},
        {L"C:", true, PATH_ILL_FORMED, 0, {PATH_ILL_FORMED}, false},
        // A file has the name of the folder or of one above it: refused
        // without a question, the file named.
        {L"C:\\report", true, PATH_IS_FILE, 0, {PATH_IS_FILE}, false},
        {L"C:\\report\\", true, PATH_IS_FILE, 0, {PATH_IS_FILE}, false},
        {L"C:\\report\\2010\\out", true, PATH_IS_FILE, 0, {PATH_IS_FILE}, false},
        // A name that cannot be a folder on a disk, a device's above all:
        // refused without a question, the whole path named for its cause.
        {L"C:\\CON", true, PATH_NOT_A_NAME, 0, {PATH_NOT_A_NAME}, false},
        {L"D:\\photos\\conin$\\out\\", true, PATH_NOT_A_NAME, 0, {PATH_NOT_A_NAME}, false},
        {L"D:\\photos\\2010\\o\tut", true, PATH_NOT_A_NAME, 0, {PATH_NOT_A_NAME}, false},
    };
    for (const auto& r : rows) {
        FakeFolders folders;
        folders.files.insert(L"C:\\report");
        FakePrompts prompts;
        prompts.answer = r.answer;
        EXPECT_EQ(r.result, ConfirmCreatePath(r.path, folders, prompts)) << CString(r.path).ToUtf8();
        EXPECT_EQ(r.asked, prompts.asked.size()) << CString(r.path).ToUtf8();
        EXPECT_EQ(r.errors, prompts.errors) << CString(r.path).ToUtf8();
        if (r.result == PATH_IS_FILE)
            EXPECT_EQ(std::vector<CString>{L"C:\\report"}, prompts.named) << CString(r.path).ToUtf8();
        if (r.result == PATH_NOT_A_NAME)
            EXPECT_EQ(std::vector<CString>{r.path}, prompts.named) << CString(r.path).ToUtf8();
        EXPECT_EQ(r.madeOut, folders.IsFolder(L"D:\\photos\\2010\\out")) << CString(r.path).ToUtf8();
    }
}

}  // namespace
