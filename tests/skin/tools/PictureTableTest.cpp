// The skin table's pictures: sizes and layouts the windows expect, and
// states that a user can tell apart.
#include "PictureWriter.h"

#include "TestFiles.h"
#include "imagelib/DibImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

const PictureRow& Row(const std::string& name)
{
    for (const PictureRow& row : PictureTable())
        if (name == row.name) return row;
    ADD_FAILURE() << "no row " << name;
    std::abort();
}

std::unique_ptr<CDibImage> Draw(const std::string& name)
{
    const PictureRow& row = Row(name);
    std::string error;
    auto image = DrawPicture(row, row.width, row.height, error);
    EXPECT_TRUE(image) << name << ": " << error;
    return image;
}

// Pixel of a picture in top-down coordinates, alpha in rgbReserved.
RGBQUAD Pixel(const CDibImage& image, int x, int y)
{
    const LONG row = LONG(image.GetHeight()) - 1 - y;
    RGBQUAD c = image.GetPixelColor(x, row);
    c.rgbReserved = image.AlphaIsValid() ? image.AlphaGet(x, row) : 255;
    return c;
}

bool Same(const RGBQUAD& a, const RGBQUAD& b)
{
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue && a.rgbReserved == b.rgbReserved;
}

// The number of pixels that differ between two rectangles of a picture.
int Differences(const CDibImage& image, int x0, int y0, int x1, int y1, int width, int height)
{
    int n = 0;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) n += !Same(Pixel(image, x0 + x, y0 + y), Pixel(image, x1 + x, y1 + y));
    return n;
}

TEST(PictureTable, EveryRowDrawsAndNamesAreUnique)
{
    std::set<std::string> names;
    for (const PictureRow& row : PictureTable()) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice";
        auto image = Draw(row.name);
        if (!image) continue;
        EXPECT_EQ(DWORD(row.width), image->GetWidth()) << row.name;
        EXPECT_EQ(DWORD(row.height), image->GetHeight()) << row.name;
    }
}

TEST(PictureTable, StripFramesAreDistinct)
{
    const struct {
        const char* name;
        int maxHeight;  // 0: any
    } strips[] = {
        // Caption buttons fit the caption's height under Wine and Windows.
        {"Close.png", 18}, {"Maximize.png", 18}, {"Minimize.png", 18}, {"Restore.png", 18},
        {"DlgButtonBG.png", 0}, {"checkbox.png", 0}, {"RadioButton.png", 0},
    };
    for (const auto& s : strips) {
        const PictureRow& row = Row(s.name);
        auto image = Draw(s.name);
        ASSERT_TRUE(image);
        if (s.maxHeight) {
            EXPECT_LE(row.height, s.maxHeight) << s.name;
        }
        const int w = row.width / row.frames;
        for (int a = 0; a < row.frames; a++)
            for (int b = a + 1; b < row.frames; b++)
                EXPECT_GT(Differences(*image, a * w, 0, b * w, 0, w, row.height), 0) << s.name << " frames " << a << " and " << b;
    }
}

TEST(PictureTable, ViewPatternColours)
{
    auto image = Draw("ViewPattern.bmp");
    ASSERT_TRUE(image);
    ASSERT_EQ(16u, image->GetWidth());
    ASSERT_EQ(16u, image->GetHeight());
    const struct {
        int x, y;
        BYTE grey;
    } squares[] = {{0, 0, 0xCE}, {15, 15, 0xCE}, {7, 7, 0xCE}, {8, 0, 0xF1}, {0, 8, 0xF1}, {15, 7, 0xF1}, {8, 8, 0xCE}};
    for (const auto& s : squares) {
        const RGBQUAD c = Pixel(*image, s.x, s.y);
        EXPECT_EQ(s.grey, c.rgbRed) << s.x << "," << s.y;
        EXPECT_EQ(s.grey, c.rgbGreen) << s.x << "," << s.y;
        EXPECT_EQ(s.grey, c.rgbBlue) << s.x << "," << s.y;
    }
}

TEST(PictureTable, ScrollSkinLayout)
{
    auto image = Draw("ScrollSkin.bmp");
    ASSERT_TRUE(image);
    ASSERT_EQ(153u, image->GetWidth());
    ASSERT_EQ(51u, image->GetHeight());
    const int s = 17;
    // Arrows and thumbs look different when hovered and pressed.
    for (int column : {0, 1, 2, 4, 5, 6})
        for (int row : {1, 2})
            EXPECT_GT(Differences(*image, column * s, 0, column * s, row * s, s, s), 0) << "column " << column << " row " << row;
    // The thumb's middle, between its 3-pixel caps, is repeated along the
    // thumb: every line of it must be the same.
    for (int row = 0; row < 3; row++) {
        for (int i = 4; i < s - 3; i++) {
            EXPECT_EQ(0, Differences(*image, 2 * s, row * s + 3, 2 * s, row * s + i, s, 1)) << "vertical thumb, row " << row;
            EXPECT_EQ(0, Differences(*image, 6 * s + 3, row * s, 6 * s + i, row * s, 1, s)) << "horizontal thumb, row " << row;
        }
    }
    // Tracks are tiled: a track cell's opposite edges must meet seamlessly.
    EXPECT_EQ(0, Differences(*image, 3 * s, 0, 3 * s, s - 1, s, 1));
    EXPECT_EQ(0, Differences(*image, 7 * s, 0, 7 * s + s - 1, 0, 1, s));
}

TEST(PictureTable, CornerCutEdgesStretchCleanly)
{
    // Between the cuts, a corner-cut picture is stretched: along its edges
    // every line across the edge must be the same, or stretching smears it.
    const struct {
        const char* name;
        int frameWidth;
    } pictures[] = {{"ZTDlgBG.png", 409}, {"DlgButtonBG.png", 48}};
    for (const auto& p : pictures) {
        const PictureRow& row = Row(p.name);
        auto image = Draw(p.name);
        ASSERT_TRUE(image);
        const int c = row.cut, w = p.frameWidth, h = row.height;
        for (int x = c + 1; x < w - c; x++)
            EXPECT_EQ(0, Differences(*image, c, 0, x, 0, 1, h)) << p.name << " column " << x;
        // The rounded corner of the button leaves its very corner clear.
        if (row.frames > 1) {
            EXPECT_EQ(0, Pixel(*image, 0, 0).rgbReserved) << p.name;
        }
    }
}

TEST(PictureTable, WritesEveryFileIntoItsFolder)
{
    testsupport::TempDir images, res, program;
    std::vector<std::string> errors;
    ASSERT_TRUE(WritePictures(images.Path(), res.Path(), program.Path(), errors)) << (errors.empty() ? "" : errors[0]);
    for (const PictureRow& row : PictureTable()) {
        const testsupport::TempDir& folder = row.folder == Folder::Images ? images : row.folder == Folder::Res ? res : program;
        const std::string path = folder.File(row.name);
        CDibImage back;
        const DWORD type = row.format == Format::Png                                  ? 4
                           : row.format == Format::Bmp                                ? 1
                           : row.format == Format::Jpg || row.format == Format::Prs ? 3
                                                                                      : 0;
        if (!type) {
            EXPECT_FALSE(testsupport::ReadFileBytes(path).empty()) << row.name;
            continue;
        }
        ASSERT_TRUE(back.Load(path.c_str(), type)) << row.name;
        EXPECT_EQ(DWORD(row.width), back.GetWidth()) << row.name;
        EXPECT_EQ(DWORD(row.height), back.GetHeight()) << row.name;
    }
}

TEST(PictureTable, MaterialFoldersGetTheirInfoAsUtf16)
{
    testsupport::TempDir images, res, program;
    std::vector<std::string> errors;
    ASSERT_TRUE(WritePictures(images.Path(), res.Path(), program.Path(), errors)) << (errors.empty() ? "" : errors[0]);
    for (const MaterialFolderRow& row : MaterialFolderTable()) {
        const std::vector<uint8_t> info = testsupport::ReadFileBytes(program.File(std::string(row.path) + "/info.ini"));
        ASSERT_GE(info.size(), 4u) << row.path;
        EXPECT_EQ(0xFF, info[0]);
        EXPECT_EQ(0xFE, info[1]);
        EXPECT_EQ('[', info[2]);
        EXPECT_EQ(0, info[3]);
    }
}

TEST(PictureTable, UnwritableFolderIsReported)
{
    // A folder under a plain file can be neither made nor written.
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::WriteFileBytes(dir.File("file"), {1}));
    const std::string blocked = dir.File("file");
    std::vector<std::string> errors;
    EXPECT_FALSE(WritePictures(blocked + "/images", blocked + "/res", blocked + "/program", errors));
    ASSERT_EQ(PictureTable().size() + MaterialFolderTable().size(), errors.size());
    EXPECT_NE(std::string::npos, errors[0].find("/file/"));
}

}  // namespace
