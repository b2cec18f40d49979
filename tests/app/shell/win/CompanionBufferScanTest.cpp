// The companion buffer folder read from the disk: its BMP files only, and
// nothing from a folder that is not there.
#include "ShellTestApp.h"

#include "app/shell/win/CompanionBufferScan.h"

#include <algorithm>

namespace {

TEST(CompanionBufferScanTest, ListsTheBmpFilesOfTheFolderAndNothingWithoutIt)
{
    testsupport::TempDir dir;
    const CString folder = CString::FromUtf8(dir.Path().c_str());
    for (const char* name : {"one.bmp", "two.bmp", "three.BMP", "four.jpg"})
        WriteBytes(CString::FromUtf8(dir.File(name).c_str()), "x");
    std::vector<CString> names;
    for (const CompanionBufferEntry& entry : ScanCompanionBuffer(folder)) {
        EXPECT_EQ(folder + L"\\" + entry.name, entry.path.Left(entry.path.ReverseFind(L'.')));
        names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    EXPECT_EQ((std::vector<CString>{L"one", L"three", L"two"}), names);
    EXPECT_TRUE(ScanCompanionBuffer(folder + L"\\missing").empty());
}

}  // namespace
