// The rule for names that can be files: devices in every spelling the system
// takes for one, names that only look like them, and parts too long.
#include "AfxFileName.h"

#include <gtest/gtest.h>

#include <string>

TEST(FileNameTest, DevicesAndLongPartsAreFoundWhereverTheyStand) {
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

    EXPECT_TRUE(FileNameFaultText(FileNameCheck()).IsEmpty());
}
