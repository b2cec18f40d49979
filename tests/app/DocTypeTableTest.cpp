// The document-type table: filter positions in both directions, patterns,
// the write column and the dialog filter string.
#include "DocTypeTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The filter string split at its NULs.
std::vector<CString> FilterParts(const CString& filter)
{
    std::vector<CString> parts;
    int start = 0;
    for (int i = 0; i < filter.GetLength(); ++i)
        if (filter[i] == L'\0') {
            // The part excludes its NUL, and start moves past it, so two NULs in a row give an
            // empty part.
            parts.push_back(filter.Mid(start, i - start));
            start = i + 1;
        }
    // start equals the length only if the last character was a NUL or the string is empty. An
    // unterminated last part would not be in the result, so it is reported here.
    EXPECT_EQ(filter.GetLength(), start) << "text after the last NUL";
    return parts;
}

TEST(DocTypeTable, FilterPositionsCountOnlyTheOfferedRows)
{
    // An index of -1 means that the type has no row in that dialog: type 10 is at position 10 for
    // opening but is not offered for saving.
    const struct {
        int type;
        int openIndex;
        int saveIndex;
    } cases[] = {
        {kAllImageTypes, 0, 0}, {1, 1, 1},   {3, 3, 3},   {9, 9, 9},   {10, 10, -1},
        // Past the unwritable WMF row the save positions are one lower;
        // RAS (15) comes before PNM (14).
        {11, 11, 10}, {13, 13, 12}, {15, 14, 13}, {14, 15, 14}, {0, -1, -1}, {125, -1, -1}, {16, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.openIndex, TypeToFilterIndex(c.type, TRUE)) << c.type;
        EXPECT_EQ(c.saveIndex, TypeToFilterIndex(c.type, FALSE)) << c.type;
        // The way back is checked only for types with a position, since -1 is no index to convert.
        if (c.openIndex >= 0) {
            EXPECT_EQ(c.type, FilterIndexToType(c.openIndex, TRUE)) << c.type;
        }
        if (c.saveIndex >= 0) {
            EXPECT_EQ(c.type, FilterIndexToType(c.saveIndex, FALSE)) << c.type;
        }
    }
    // The same position names different types in the two dialogs: 10 is type 11 when saving and
    // type 10 when opening.
    EXPECT_EQ(11, FilterIndexToType(10, FALSE));
    EXPECT_EQ(10, FilterIndexToType(10, TRUE));
    // Positions for opening run from 0 to 15, so 16 is the first one past the end.
    for (int outside : {-1, 16, 1000}) EXPECT_EQ(-1, FilterIndexToType(outside, TRUE)) << outside;
    EXPECT_EQ(-1, FilterIndexToType(15, FALSE));  // one row fewer to save
}

TEST(DocTypeTable, PatternsAndWriteColumnByType)
{
    const struct {
        int type;
        const wchar_t* pattern;
        BOOL writable;
    } cases[] = {
        {1, L"*.bmp", TRUE},
        {3, L"*.jpg;*.jpeg", TRUE},
        {6, L"*.tif;*.tiff", TRUE},
        {10, L"*.wmf;*.emf", FALSE},
        {11, L"*.jp2", TRUE},
        {12, L"*.j2c;*.jpc;*.j2k", TRUE},
        {14, L"*.pnm;*.pgm;*.ppm", TRUE},
        {15, L"*.ras", TRUE},
        {0, L"", FALSE},
        {125, L"", FALSE},
        {-2, L"", FALSE},
    };
    // Types without a row, negative ones included, give an empty pattern and FALSE.
    for (const auto& c : cases) {
        EXPECT_EQ(CString(c.pattern), GetTypeFilter(c.type)) << c.type;
        EXPECT_EQ(c.writable, IsTypeWritable(c.type)) << c.type;
    }
    // Find returns 0 only if the combined pattern starts with these four; what follows them is
    // left open.
    EXPECT_EQ(0, GetTypeFilter(kAllImageTypes).Find(L"*.bmp;*.gif;*.jpg;*.jpeg;"));
}

TEST(DocTypeTable, FileFilterPairsDescriptionAndPatternForTheOfferedRows)
{
    const std::vector<CString> open = FilterParts(BuildFileFilter(TRUE));
    // 16 rows with two parts each. Row i has its description at 2 * i and its pattern at 2 * i +
    // 1, so open[20] belongs to position 10 and open[31] to position 15. The size is asserted
    // because the indexing below relies on it.
    ASSERT_EQ(32u, open.size());
    EXPECT_EQ(CString(L"所有支持的图像格式"), open[0]);
    EXPECT_EQ(GetTypeFilter(kAllImageTypes), open[1]);
    EXPECT_EQ(CString(L"WMF EMF files"), open[20]);
    EXPECT_EQ(CString(L"RAS files"), open[28]);
    EXPECT_EQ(CString(L"*.pnm;*.pgm;*.ppm"), open[31]);

    const std::vector<CString> save = FilterParts(BuildFileFilter(FALSE));
    // 15 rows, one fewer than for opening. The loop steps by two to look at descriptions only.
    ASSERT_EQ(30u, save.size());
    for (size_t i = 0; i < save.size(); i += 2) EXPECT_NE(CString(L"WMF EMF files"), save[i]);
    // With the WMF row gone, JP2 moves up to position 10, part 20.
    EXPECT_EQ(CString(L"JP2 files"), save[20]);
    // Every writable row's pattern is where its filter position says.
    for (int type = 1; type <= 15; ++type) {
        if (IsTypeWritable(type)) {
            // For type 11 the save position is 10, so its pattern is expected in save[21].
            EXPECT_EQ(GetTypeFilter(type), save[2 * TypeToFilterIndex(type, FALSE) + 1]) << type;
        }
    }
}

}  // namespace
