// Icon and cursor files of several pictures.
#include "IconFile.h"

#include "imagelib/DibImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Joins two bytes with the lower one first, so 0x20 0x00 gives 32; U32 joins two such halves the
// same way. Neither checks its index, so the caller must keep the whole field inside the file.
uint32_t U16(const std::vector<uint8_t>& f, size_t at) { return f[at] | f[at + 1] << 8; }
uint32_t U32(const std::vector<uint8_t>& f, size_t at) { return U16(f, at) | U16(f, at + 2) << 16; }

// The colours are never set, since the tests look only at sizes and header fields. The alpha plane
// matters: with it a 24-bit picture is expected to be listed as 32-bit.
std::unique_ptr<CDibImage> Picture(int size)
{
    auto image = std::make_unique<CDibImage>();
    image->Create(DWORD(size), DWORD(size), 24);
    image->AlphaCreate();
    image->AlphaSet(BYTE(255));
    return image;
}

TEST(IconFile, DirectoryOfSeveralSizes)
{
    // Owns the pictures while the IconPicture entries hold plain pointers to them. Growth of this
    // vector moves the unique_ptrs but not the images, so pointers taken earlier stay good.
    std::vector<std::unique_ptr<CDibImage>> images;
    std::vector<IconPicture> pictures;
    for (int size : {16, 32, 48}) {
        images.push_back(Picture(size));
        pictures.push_back({images.back().get()});
    }
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(BuildIconFile(pictures, IconKind::Icon, file, error)) << error;
    EXPECT_EQ(0u, U16(file, 0));
    EXPECT_EQ(1u, U16(file, 2));
    EXPECT_EQ(3u, U16(file, 4));
    // The pictures start behind the 6-byte header and three 16-byte entries, at 54. Each round
    // then adds the byte count the entry states, so the pictures must follow one another without
    // gaps.
    size_t expectedOffset = 6 + 3 * 16;
    for (size_t i = 0; i < 3; i++) {
        const size_t entry = 6 + 16 * i;
        const uint32_t size = 16 * uint32_t(i + 1);
        EXPECT_EQ(size, file[entry]) << i;
        EXPECT_EQ(size, file[entry + 1]) << i;
        EXPECT_EQ(1u, U16(file, entry + 4)) << i;   // planes
        EXPECT_EQ(32u, U16(file, entry + 6)) << i;  // with alpha
        EXPECT_EQ(expectedOffset, U32(file, entry + 12)) << i;
        EXPECT_EQ(40u, U32(file, expectedOffset)) << "bitmap header of picture " << i;
        EXPECT_EQ(size * 2, U32(file, expectedOffset + 8)) << "colour and mask heights of picture " << i;
        expectedOffset += U32(file, entry + 8);
    }
    // After the third picture the running offset must be the file's end, so trailing bytes fail
    // too.
    EXPECT_EQ(expectedOffset, file.size());

    // The image library reads it back.
    CDibImage back;
    ASSERT_TRUE(back.Decode(file.data(), DWORD(file.size()), 5));
    EXPECT_EQ(16u, back.GetWidth());
}

TEST(IconFile, CursorHoldsItsHotspot)
{
    auto image = Picture(32);
    std::vector<uint8_t> file;
    std::string error;
    // The two numbers after the pointer are the hotspot's x and y. A cursor entry keeps them where
    // an icon entry has planes and bit count: 6 + 4 = 10 and 6 + 6 = 12.
    ASSERT_TRUE(BuildIconFile({{image.get(), 5, 27}}, IconKind::Cursor, file, error)) << error;
    EXPECT_EQ(2u, U16(file, 2));
    EXPECT_EQ(1u, U16(file, 4));
    EXPECT_EQ(32u, file[6]);
    EXPECT_EQ(5u, U16(file, 10));
    EXPECT_EQ(27u, U16(file, 12));
    // With a single entry the picture starts at 6 + 16 = 22.
    EXPECT_EQ(22u, U32(file, 18));
}

TEST(IconFile, RefusesWhatAnIconCannotHold)
{
    auto big = std::make_unique<CDibImage>();
    big->Create(300, 300, 24);
    const struct {
        const char* what;
        std::vector<IconPicture> pictures;
    } cases[] = {
        {"no picture", {}},
        {"larger than 255", {{big.get()}}},
    };
    for (const auto& c : cases) {
        // Both are fresh for each case, so a message found below can only come from this call.
        std::vector<uint8_t> file;
        std::string error;
        EXPECT_FALSE(BuildIconFile(c.pictures, IconKind::Icon, file, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
