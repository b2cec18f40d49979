// The layer drag's data: written and read back by the same process, refused
// when short, marked otherwise or written by another process; and the print
// title kept inside its field.
#include "document/LayerDragData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(LayerDragDataTest, OnlyTheSameProcessesBlockIsRead)
{
    unsigned char block[kLayerDragDataSize];
    WriteLayerDragData(4242, 0x1122334455667788ull, block);
    uint64_t serial = 0;
    ASSERT_TRUE(ReadLayerDragData(block, sizeof block, 4242, &serial));
    EXPECT_EQ(0x1122334455667788ull, serial);
    // A block rounded up by the allocator still reads.
    std::vector<unsigned char> rounded(block, block + sizeof block);
    rounded.resize(32, 0xEE);
    EXPECT_TRUE(ReadLayerDragData(rounded.data(), rounded.size(), 4242, &serial));

    struct Case {
        const char* name;
        size_t size;
        int flipByte;  // -1 none
        uint32_t reader;
    } cases[] = {
        {"another process", sizeof block, -1, 4243},
        {"the old four-byte address", 4, -1, 4242},
        {"empty", 0, -1, 4242},
        {"another mark", sizeof block, 0, 4242},
    };
    for (const Case& c : cases) {
        unsigned char copy[kLayerDragDataSize];
        std::memcpy(copy, block, sizeof copy);
        if (c.flipByte >= 0) copy[c.flipByte] ^= 0xFF;
        EXPECT_FALSE(ReadLayerDragData(copy, c.size, c.reader, &serial)) << c.name;
    }
    EXPECT_FALSE(ReadLayerDragData(nullptr, 16, 4242, &serial));
}

TEST(LayerDragDataTest, TitleFieldIsAlwaysTerminatedAndNeverSplitsAPair)
{
    wchar_t field[kPrintTitleChars];
    CopyTitleField(CString(L"photo.jpg"), field, kPrintTitleChars);
    EXPECT_EQ(CString(L"photo.jpg"), CString(field));
    CString longTitle;
    for (int i = 0; i < 300; ++i) longTitle += L'a';
    CopyTitleField(longTitle, field, kPrintTitleChars);
    EXPECT_EQ(kPrintTitleChars - 1, CString(field).GetLength());
    // A surrogate pair across the cut is left out whole.
    wchar_t small[4];
    CString pair(L"ab");
    pair += wchar_t(0xD83D);
    pair += wchar_t(0xDE00);
    CopyTitleField(pair, small, 4);
    EXPECT_EQ(CString(L"ab"), CString(small));
}
