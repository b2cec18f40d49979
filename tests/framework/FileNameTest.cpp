// The rule for names that can be files: devices in every spelling the system
// takes for one, names that only look like them, parts too long, characters
// no name may hold, names of which nothing is left, and the name the system
// takes for one with dots and spaces at its end.
#include "AfxFileName.h"

#include <gtest/gtest.h>

#include <string>

TEST(FileNameTest, EveryFaultIsFoundWhereverItStands) {
    const CString longPart(std::wstring(256, L'n').c_str());
    const CString longestPart(std::wstring(255, L'n').c_str());
    const struct {
        CString path;
        FileNameFault fault;
        CString part;
    } cases[] = {
        {L"COM1.jpg", FileNameFault::kDevice, L"COM1.jpg"},
        {L"C:\\photos\\LPT1.png", FileNameFault::kDevice, L"LPT1.png"},
        {L"C:\\photos\\NUL.png", FileNameFault::kDevice, L"NUL.png"},
        {L"CON", FileNameFault::kDevice, L"CON"},
        {L"prn", FileNameFault::kDevice, L"prn"},
        {L"Aux.tar.gz", FileNameFault::kDevice, L"Aux.tar.gz"},
        {L"com9.bmp", FileNameFault::kDevice, L"com9.bmp"},
        {L"lPt5", FileNameFault::kDevice, L"lPt5"},
        {L"CON.", FileNameFault::kDevice, L"CON."},
        {L"nul . .", FileNameFault::kDevice, L"nul . ."},
        {L"COM1 .jpg", FileNameFault::kDevice, L"COM1 .jpg"},
        {L"COM1:", FileNameFault::kDevice, L"COM1:"},
        {L"D:/a/CON/b.jpg", FileNameFault::kDevice, L"CON"},
        {L"\\\\.\\PhysicalDrive0", FileNameFault::kDevice, L"\\\\.\\PhysicalDrive0"},
        {L"//./pipe/x", FileNameFault::kDevice, L"//./pipe/x"},
        {L"\\\\.\\", FileNameFault::kDevice, L"\\\\.\\"},
        // The console's two devices, and the ports the system numbers with
        // superscript digits.
        {L"CONIN$", FileNameFault::kDevice, L"CONIN$"},
        {L"C:\\photos\\conout$.jpg", FileNameFault::kDevice, L"conout$.jpg"},
        {L"CONIN$ .png", FileNameFault::kDevice, L"CONIN$ .png"},
        {L"COM\u00B9.jpg", FileNameFault::kDevice, L"COM\u00B9.jpg"},
        {L"lpt\u00B2", FileNameFault::kDevice, L"lpt\u00B2"},
        {L"C:\\LPT\u00B3\\a.png", FileNameFault::kDevice, L"LPT\u00B3"},
        // After "\\?\" or "\??\" only a drive or a share names a file;
        // anything else is the system's device space.
        {L"\\\\?\\GLOBALROOT\\Device\\Null", FileNameFault::kDevice, L"\\\\?\\GLOBALROOT\\Device\\Null"},
        {L"\\\\?\\pipe\\x.jpg", FileNameFault::kDevice, L"\\\\?\\pipe\\x.jpg"},
        {L"\\??\\Volume{1}\\a.jpg", FileNameFault::kDevice, L"\\??\\Volume{1}\\a.jpg"},
        {L"\\\\?\\C:", FileNameFault::kDevice, L"\\\\?\\C:"},
        {L"\\\\?\\", FileNameFault::kDevice, L"\\\\?\\"},
        {L"\\\\?\\Volume{8a3f0c2e-51b7-4d09-9e6a-0c7d2b14f3a9}", FileNameFault::kDevice,
         L"\\\\?\\Volume{8a3f0c2e-51b7-4d09-9e6a-0c7d2b14f3a9}"},
        {L"\\\\.\\Volume{8a3f0c2e-51b7-4d09-9e6a-0c7d2bXXf3a9}\\a.jpg", FileNameFault::kDevice,
         L"\\\\.\\Volume{8a3f0c2e-51b7-4d09-9e6a-0c7d2bXXf3a9}\\a.jpg"},
        // After "\\.\" a drive's path is read as any other: its devices too.
        {L"\\\\.\\C:\\photos\\NUL.png", FileNameFault::kDevice, L"NUL.png"},
        // After "\\?\" a forward slash separates nothing: it is in a name.
        {L"\\\\?\\C:/a/b.jpg", FileNameFault::kCharacter, L"C:/a/b.jpg"},
        {L"\\\\?\\C:\\photos/a.jpg", FileNameFault::kCharacter, L"photos/a.jpg"},
        // Characters no name may hold, wherever the part stands.
        {L"C:\\photos\\a\tb.jpg", FileNameFault::kCharacter, L"a\tb.jpg"},
        {L"new\nline.png", FileNameFault::kCharacter, L"new\nline.png"},
        {L"C:\\x<y\\a.jpg", FileNameFault::kCharacter, L"x<y"},
        {L"a>b.jpg", FileNameFault::kCharacter, L"a>b.jpg"},
        {L"say\"hi\".jpg", FileNameFault::kCharacter, L"say\"hi\".jpg"},
        {L"a|b.jpg", FileNameFault::kCharacter, L"a|b.jpg"},
        {L"what?.jpg", FileNameFault::kCharacter, L"what?.jpg"},
        {L"C:\\*.jpg", FileNameFault::kCharacter, L"*.jpg"},
        {L"C:\\photo:stream.jpg", FileNameFault::kCharacter, L"photo:stream.jpg"},
        {L"C:\\a\\C:\\b.jpg", FileNameFault::kCharacter, L"C:"},
        // Nothing left once the end's dots and spaces go.
        {L"   ", FileNameFault::kEmptyName, L"   "},
        {L"C:\\photos\\. .", FileNameFault::kEmptyName, L". ."},
        {L"D:/...", FileNameFault::kEmptyName, L"..."},
        // Only look like devices.
        {L"COM10.jpg", FileNameFault::kNone, L""},
        {L"COM0.jpg", FileNameFault::kNone, L""},
        {L"CONSOLE.png", FileNameFault::kNone, L""},
        {L"com1x.jpg", FileNameFault::kNone, L""},
        {L"xcon.jpg", FileNameFault::kNone, L""},
        {L"LPT.png", FileNameFault::kNone, L""},
        {L"C:\\CONFIG\\nul1.png", FileNameFault::kNone, L""},
        {L"\\\\server\\share\\a.jpg", FileNameFault::kNone, L""},
        {L"\\\\s\\share\\a.jpg", FileNameFault::kNone, L""},
        {L"\\\\?\\C:\\photos\\a.jpg", FileNameFault::kNone, L""},
        // After "\\?\" a part is taken as written: a device's name there is a file's.
        {L"\\\\?\\C:\\photos\\CON", FileNameFault::kNone, L""},
        {L"\\??\\c:\\NUL.png", FileNameFault::kNone, L""},
        {L"\\\\?\\UNC\\server\\share\\COM1.jpg", FileNameFault::kNone, L""},
        {L"\\\\?\\C:\\photos\\a.jpg. ", FileNameFault::kNone, L""},
        // Files the system opens through its own spaces: a drive after
        // "\\.\", and a volume by its name.
        {L"\\\\.\\C:\\a.jpg", FileNameFault::kNone, L""},
        {L"//./d:/photos/a.jpg", FileNameFault::kNone, L""},
        {L"\\\\.\\UNC\\server\\share\\a.jpg", FileNameFault::kNone, L""},
        {L"\\\\?\\Volume{8a3f0c2e-51b7-4d09-9e6a-0c7d2b14f3a9}\\a.jpg", FileNameFault::kNone, L""},
        {L"\\\\.\\volume{8A3F0C2E-51B7-4D09-9E6A-0C7D2B14F3A9}\\photos\\a.jpg", FileNameFault::kNone, L""},
        {L"CONIN.jpg", FileNameFault::kNone, L""},
        {L"CONOUT$$.jpg", FileNameFault::kNone, L""},
        {L"COM\u2074.jpg", FileNameFault::kNone, L""},
        {L"C:a.jpg", FileNameFault::kNone, L""},
        {L"C:\\photos\\..\\.\\a.jpg", FileNameFault::kNone, L""},
        {L"..", FileNameFault::kNone, L""},
        {L"trail.jpg. ", FileNameFault::kNone, L""},
        {L" .jpg", FileNameFault::kNone, L""},
        {L"C:\\照片\\#1 (2)&[3]{4}+$~'.jpg", FileNameFault::kNone, L""},
        {L"\\x.\\a.jpg", FileNameFault::kNone, L""},
        {L"C:\\", FileNameFault::kNone, L""},
        {L"", FileNameFault::kNone, L""},
        // Parts of 255 are taken, of 256 refused, wherever they stand.
        {L"C:\\" + longestPart + L"\\" + longestPart, FileNameFault::kNone, L""},
        {L"C:\\" + longPart, FileNameFault::kPartTooLong, longPart},
        {L"C:/" + longPart + L"/a.jpg", FileNameFault::kPartTooLong, longPart},
        {longPart + L"\\CON", FileNameFault::kPartTooLong, longPart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.ToUtf8());
        const FileNameCheck check = CheckFileName(c.path);
        EXPECT_EQ(c.fault, check.fault);
        EXPECT_EQ(check.part, c.part);
    }
}

TEST(FileNameTest, TheMessageNamesTheCause) {
    FileNameCheck device;
    device.fault = FileNameFault::kDevice;
    device.part = L"COM1.jpg";
    const CString deviceText = FileNameFaultText(device);
    EXPECT_GE(deviceText.Find(L"“COM1.jpg”"), 0) << deviceText.ToUtf8();
    EXPECT_GE(deviceText.Find(L"设备"), 0) << deviceText.ToUtf8();

    FileNameCheck tooLong;
    tooLong.fault = FileNameFault::kPartTooLong;
    tooLong.part = CString(std::wstring(300, L'n').c_str());
    const CString longText = FileNameFaultText(tooLong);
    EXPECT_GE(longText.Find(L"文件名太长"), 0) << longText.ToUtf8();
    EXPECT_GE(longText.Find(L" 300 "), 0) << longText.ToUtf8();
    EXPECT_GE(longText.Find(L" 255 "), 0) << longText.ToUtf8();
    EXPECT_LT(longText.GetLength(), 120) << "the whole part shown";

    // The character is named, a control character in words.
    const struct {
        CString path;
        wchar_t character;
        const wchar_t* named;
    } characters[] = {
        {L"C:\\photos\\a\tb.jpg", L'\t', L"制表符"},
        {L"a\x01" L"b<.png", L'\x01', L"编码 1"},
        {L"C:\\x\\a<b>.png", L'<', L"“<”"},
        {L"C:\\photo:1.jpg", L':', L"“:”"},
    };
    for (const auto& c : characters) {
        SCOPED_TRACE(c.path.ToUtf8());
        const FileNameCheck check = CheckFileName(c.path);
        ASSERT_EQ(FileNameFault::kCharacter, check.fault);
        EXPECT_EQ(c.character, check.character);
        const CString text = FileNameFaultText(check);
        EXPECT_GE(text.Find(c.named), 0) << text.ToUtf8();
        EXPECT_GE(text.Find(L"“" + check.part + L"”"), 0) << text.ToUtf8();
    }

    const CString empty = FileNameFaultText(CheckFileName(L"C:\\photos\\ . "));
    EXPECT_GE(empty.Find(L"“ . ”"), 0) << empty.ToUtf8();
    EXPECT_GE(empty.Find(L"点和空格"), 0) << empty.ToUtf8();

    EXPECT_TRUE(FileNameFaultText(FileNameCheck()).IsEmpty());
}

TEST(FileNameTest, TheSystemDropsTheDotsAndSpacesAtTheEndOfTheLastPart) {
    const struct {
        CString path, taken;
    } cases[] = {
        {L"trail.jpg.", L"trail.jpg"},
        {L"C:\\photos\\trail.jpg. .", L"C:\\photos\\trail.jpg"},
        {L"D:/a. b/c . ", L"D:/a. b/c"},
        {L"C:\\my.photos\\   ", L"C:\\my.photos\\"},
        {L" a .png", L" a .png"},
        {L"C:\\photos\\..", L"C:\\photos\\.."},
        {L".", L"."},
        {L"C:\\photos.\\", L"C:\\photos.\\"},
        {L"\\\\?\\C:\\photos\\trail.jpg.", L"\\\\?\\C:\\photos\\trail.jpg."},
        {L"\\\\.\\C:\\photos\\trail.jpg.", L"\\\\.\\C:\\photos\\trail.jpg"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(FileNameAsTaken(c.path), c.taken) << c.path.ToUtf8();
}
