// The companion buffer's folder, the display names of its pictures and the
// list's capacity.
#include "app/shell/CompanionBuffer.h"

#include <gtest/gtest.h>

namespace {

TEST(CompanionBufferTest, FolderIsOnTheWindowsDrive)
{
    // Only the drive is taken from the Windows folder; an empty folder gives an empty result, not
    // a path without a drive.
    EXPECT_EQ(CString(L"D:\\winkvdll\\ImgBuffer"), CompanionBufferFolder(L"D:\\Windows"));
    EXPECT_EQ(CString(), CompanionBufferFolder(L""));
}

TEST(CompanionBufferTest, NameIsTheFileNameCutBeforeItsLastDot)
{
    // Only the last dot of the file name counts, so my.photo.bmp keeps its first dot.
    const wchar_t* cases[][2] = {
        {L"C:\\buf\\photo.bmp", L"photo"},
        {L"C:\\buf\\my.photo.bmp", L"my.photo"},
        {L"C:\\buf.old\\photo", L"photo"},  // a dot in the folder only
        {L"photo.bmp", L"photo"},
    };
    for (const auto& c : cases) EXPECT_EQ(CString(c[1]), CompanionPictureName(c[0])) << CString(c[0]).ToUtf8();
}

TEST(CompanionBufferTest, EntriesFollowTheSearchOrderUpToTheListsCapacity)
{
    const std::vector<CompanionBufferEntry> few = CompanionBufferEntries(L"C:\\buf", {L"b.bmp", L"a.bmp"});
    // Asserted, since the lines below index both entries. b.bmp stays ahead of a.bmp: the entries
    // are not sorted.
    ASSERT_EQ(2u, few.size());
    EXPECT_EQ(CString(L"C:\\buf\\b.bmp"), few[0].path);
    EXPECT_EQ(CString(L"a"), few[1].name);

    std::vector<CString> many;
    // Ten names more than the list can hold, each being its own index, so the last name kept shows
    // where the list was cut.
    for (int i = 0; i < kCompanionListCapacity + 10; ++i) {
        CString name;
        name.Format(L"%d.bmp", i);
        many.push_back(name);
    }
    const std::vector<CompanionBufferEntry> capped = CompanionBufferEntries(L"C:\\buf", many);
    ASSERT_EQ(size_t(kCompanionListCapacity), capped.size());
    // Names start at 0, so 4094 is the 4095th entry: the first names are kept and the surplus is
    // dropped from the end.
    EXPECT_EQ(CString(L"4094"), capped.back().name);
}

}  // namespace
