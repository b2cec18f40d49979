// The start-up steps that can run in-process: settings, the registry
// record, the per-user folder, the gradient presets, the single instance
// and the command line's files.
#include "ShellTestApp.h"

#include "app/AppFolder.h"
#include "app/shell/win/AppStartup.h"
#include "app/win/LangText.h"
#include "app/win/WindowsFolders.h"
#include "imagelib/BlockCache.h"
#include "imagelib/DibImage.h"
#include "win/TestWindow.h"
#include "Utf8Text.h"

namespace {

using testsupport::Wide;

bool Exists(const CString& path) { return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

TEST(SettingsTest, MissingFileGivesTheDefaultsAndExitWritesAllEight)
{
    testsupport::TempDir dir;
    const CString file = SettingsFilePath(Wide(dir.Path()));
    CAppSettings settings;
    settings.Set(kSettingHistorySize, 5);
    ReadSettings(file, settings);
    const int defaults[kSettingCount] = {0, 100, 1, 1, 1, 1, 0, 1};
    for (int i = 0; i < kSettingCount; ++i) EXPECT_EQ(defaults[i], settings.Get(AppSetting(i))) << i;

    settings.Set(kSettingPanelCloseTip, 0);
    settings.Set(kSettingMode, 3);
    WriteSettings(file, settings);
    const wchar_t* keys[] = {L"QZMode", L"HisSize", L"LBShow", L"RBShow", L"TBShow", L"BBShow", L"RecordError", L"ShowPanelCloseTip"};
    const int written[] = {3, 100, 1, 1, 1, 1, 0, 0};
    for (int i = 0; i < kSettingCount; ++i) {
        wchar_t text[32] = {0};
        ASSERT_GT(::GetPrivateProfileStringW(L"QZConfig", keys[i], L"", text, 32, file), 0u) << i;
        EXPECT_EQ(written[i], _wtoi(text)) << i;
    }
    CAppSettings reread;
    ReadSettings(file, reread);
    EXPECT_EQ(0, reread.Get(kSettingPanelCloseTip));
    EXPECT_EQ(3, reread.Get(kSettingMode));
}

// The settings file is read by the system's profile reader, eight keys and
// no more: a hostile file costs eight reads of it. Its encodings, long lines
// and many sections still give the value written, damage the reader's zero,
// and a missing key the default.
TEST(SettingsTest, AHostileFileGivesTheValueWrittenOrTheDefault)
{
    testsupport::TempDir dir;
    const CString file = SettingsFilePath(Wide(dir.Path()));
    const auto utf16 = [](const std::wstring& text) {
        std::string bytes = "\xFF\xFE";
        for (wchar_t c : text) bytes += {char(c & 0xFF), char(c >> 8)};
        return bytes;
    };
    std::string manySections;
    for (int i = 0; i < 10000; ++i) manySections += "[S" + std::to_string(i) + "]\r\nk=1\r\n";
    const struct {
        const char* what;
        std::string bytes;
        int history;
    } cases[] = {
        {"UTF-16 with its mark", utf16(L"[QZConfig]\r\nHisSize=42\r\n"), 42},
        {"UTF-16 of an odd byte count", utf16(L"[QZConfig]\r\nHisSize=42\r\n") + "\x01", 42},
        {"UTF-8 with its mark", "\xEF\xBB\xBF[QZConfig]\r\nHisSize=42\r\n", 42},
        {"a line of a megabyte before", "[QZConfig]\r\nQZMode=" + std::string(1 << 20, '7') + "\r\nHisSize=42\r\n", 42},
        {"10000 sections before", manySections + "[QZConfig]\r\nHisSize=42\r\n", 42},
        {"no number", "[QZConfig]\r\nHisSize=lots\r\n", 0},
        {"no such key", "[QZConfig]\r\nHis=42\r\n", 100},
    };
    for (const auto& c : cases) {
        WriteBytes(file, c.bytes);
        CAppSettings settings;
        ReadSettings(file, settings);
        EXPECT_EQ(c.history, settings.Get(kSettingHistorySize)) << c.what;
        EXPECT_EQ(1, settings.Get(kSettingPanelCloseTip)) << c.what;
    }
}

TEST(RegistryTest, InstallationIsRecordedUnderTheProgramsKey)
{
    ASSERT_TRUE(RecordInstallation(L"C:\\Programs\\Tulvane"));
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Tulvane", 0, KEY_READ, &key));
    wchar_t text[MAX_PATH] = {0};
    DWORD size = sizeof text, type = 0;
    ASSERT_EQ(ERROR_SUCCESS, ::RegQueryValueExW(key, L"isrun", nullptr, &type, reinterpret_cast<BYTE*>(text), &size));
    EXPECT_EQ(DWORD(REG_SZ), type);
    EXPECT_EQ(CString(L"C:\\Programs\\Tulvane\\Tulvane.exe"), CString(text));
    size = sizeof text;
    ASSERT_EQ(ERROR_SUCCESS, ::RegQueryValueExW(key, L"InstallDirectory", nullptr, &type, reinterpret_cast<BYTE*>(text), &size));
    EXPECT_EQ(CString(L"C:\\Programs\\Tulvane"), CString(text));
    DWORD flag = 0;
    size = sizeof flag;
    ASSERT_EQ(ERROR_SUCCESS, ::RegQueryValueExW(key, L"InstallBool", nullptr, &type, reinterpret_cast<BYTE*>(&flag), &size));
    EXPECT_EQ(DWORD(REG_DWORD), type);
    EXPECT_EQ(1u, flag);
    ::RegCloseKey(key);
}

TEST(UserFolderTest, NewFolderGetsItsToolsFoldersAndAnExistingOneIsLeftAlone)
{
    testsupport::TempDir dir;
    const CString fresh = Wide(dir.Path()) + L"\\winqzdll";
    PrepareUserFolder(fresh);
    EXPECT_TRUE(Exists(fresh + L"\\tools\\我的装饰物"));

    const CString existing = Wide(dir.Path()) + L"\\existing";
    ASSERT_TRUE(::CreateDirectoryW(existing, nullptr));
    PrepareUserFolder(existing);
    EXPECT_FALSE(Exists(existing + L"\\tools"));
}

TEST(GradientPresetsTest, DefaultsAreCopiedOnlyWhenTheUserHasNone)
{
    testsupport::TempDir dir;
    const CString program = Wide(dir.Path()) + L"\\program";
    const CString user = Wide(dir.Path()) + L"\\user";
    ASSERT_TRUE(::CreateDirectoryW(program, nullptr));
    ASSERT_TRUE(::CreateDirectoryW(program + L"\\data", nullptr));
    ASSERT_TRUE(::CreateDirectoryW(program + L"\\data\\Effect", nullptr));
    ASSERT_TRUE(::CreateDirectoryW(user, nullptr));
    WriteBytes(program + L"\\data\\Effect\\GarColors_Default.ini", "[head]\r\ncolornum=1\r\n");
    const CString presets = user + L"\\GarColors.ini";

    // Absent: seeded.
    EXPECT_TRUE(SeedGradientPresets(user, program));
    EXPECT_EQ("[head]\r\ncolornum=1\r\n", ReadBytes(presets));

    // The user's own: kept.
    WriteBytes(presets, "[head]\r\ncolornum=7\r\n");
    EXPECT_FALSE(SeedGradientPresets(user, program));
    EXPECT_EQ("[head]\r\ncolornum=7\r\n", ReadBytes(presets));

    // The user's own, open elsewhere so that it cannot be read: still kept.
    HANDLE locked = ::CreateFileW(presets, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, locked);
    EXPECT_FALSE(SeedGradientPresets(user, program));
    ::CloseHandle(locked);
    EXPECT_EQ("[head]\r\ncolornum=7\r\n", ReadBytes(presets));
}

TEST(SessionTest, SecondStartIsRefusedAndTheRunningOneWritesItsSettingsAtExit)
{
    const CString programFolder = g_strAppFolder;
    g_shellApp.Clear();
    {
        CSingleInstance running;
        ASSERT_TRUE(running.Claim(L"Tulvane"));
        EXPECT_FALSE(g_shellApp.StartSession());
        ASSERT_EQ(1u, g_shellApp.m_messages.size());
        EXPECT_EQ(UINT(MB_OK | MB_ICONINFORMATION), g_shellApp.m_messages[0].type);
        EXPECT_EQ(g_messageText.GetText(L"DemoApp2"), g_shellApp.m_messages[0].text);
    }

    const CString file = SettingsFilePath(UserFolder());
    ::DeleteFileW(file);
    ASSERT_TRUE(g_shellApp.StartSession());
    g_shellApp.PrepareSystem();  // the per-user folder, as at start-up
    CSingleInstance second;
    EXPECT_FALSE(second.Claim(L"Tulvane"));
    EXPECT_EQ(100, g_shellApp.Settings().Get(kSettingHistorySize));  // no file: defaults
    g_shellApp.Settings().Set(kSettingHistorySize, 42);
    g_shellApp.ExitInstance();
    // On disk, not only in the system's cache of the file.
    const std::string written = ReadBytes(file);
    for (const char* line : {"QZMode=0", "HisSize=42", "LBShow=1", "RBShow=1", "TBShow=1", "BBShow=1", "RecordError=0",
                             "ShowPanelCloseTip=1"})
        EXPECT_NE(std::string::npos, written.find(line)) << line;
    // The folder holds the settings now, so it stays.
    EXPECT_TRUE(IsFolder(UserFolder()));
    g_strAppFolder = programFolder;
}

TEST(CommandLineTest, FilesAreSplitAsQuotedOrSpaceSeparatedNames)
{
    struct Case {
        const wchar_t* line;
        std::vector<CString> files;
    } cases[] = {
        {L"\"C:\\my photos\\a.jpg\" \"C:\\b.jpg\"", {L"C:\\my photos\\a.jpg", L"C:\\b.jpg"}},
        {L"C:\\a.jpg C:\\b.jpg", {L"C:\\a.jpg", L"C:\\b.jpg"}},
        {L"C:\\a.jpg", {L"C:\\a.jpg"}},
        {L"a.jpg \"b c.jpg\"", {L"a.jpg", L"b c.jpg"}},  // mixed: two names, not one
        {L"  C:\\a.jpg   C:\\b.jpg  ", {L"C:\\a.jpg", L"C:\\b.jpg"}},
        {L"", {}},
        {L"   ", {}},
        // Hostile lines: the system's splitter takes them; each costs one pass.
        {L"\"C:\\a b.jpg", {L"C:\\a b.jpg"}},  // a quote never closed
        {L"\"\" \"\"", {}},                    // empty names
        {L"a.jpg\tb.jpg", {L"a.jpg", L"b.jpg"}},
        {L"x\"y z\"w.jpg", {L"xy zw.jpg"}},
        {L"\xD800.jpg", {L"\xD800.jpg"}},        // a lone surrogate stays as typed
    };
    for (const Case& c : cases) EXPECT_EQ(c.files, SplitCommandLineFiles(c.line)) << CString(c.line).ToUtf8();
    // The longest command line the system passes: every name of it, in order.
    CString longest;
    std::vector<CString> names;
    for (int i = 0; longest.GetLength() + 12 < 32767; ++i) {
        CString name;
        name.Format(L"p%05d.jpg", i);
        longest += name + L" ";
        names.push_back(name);
    }
    EXPECT_EQ(names, SplitCommandLineFiles(longest));
}

// The picture blocks kept for reuse go back to the system once the program
// has been left alone; every idle spell starts the wait again.
TEST(IdleTest, AnIdleProgramGivesItsKeptPictureBlocksBack)
{
    { CDibImage freed(2000, 1000, 24); }
    ASSERT_GT(blockcache::HeldBlocks(), 0u);
    g_shellApp.SetIdleReleaseDelay(60000);
    g_shellApp.OnIdle(0);
    testsupport::PumpPending();
    EXPECT_GT(blockcache::HeldBlocks(), 0u);
    g_shellApp.SetIdleReleaseDelay(1);
    g_shellApp.OnIdle(0);
    EXPECT_TRUE(testsupport::PumpUntil([] { return blockcache::HeldBlocks() == 0; }));
    g_shellApp.SetIdleReleaseDelay(30000);
}

}  // namespace
