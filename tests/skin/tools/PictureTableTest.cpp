// The skin table's pictures: sizes and layouts the windows expect, and
// states that a user can tell apart.
#include "PictureWriter.h"

#include "TestFiles.h"
#include "document/MaterialContainer.h"
#include "imagelib/DibImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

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

TEST(PictureTable, NamesAreUnique)
{
    std::set<std::string> names;
    for (const PictureRow& row : PictureTable()) EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice";
}

// Tests of a row each, so that the rows spread over the program's shards:
// drawn or written all in one test, they took minutes on a busy machine.
class PictureTableRow : public ::testing::TestWithParam<size_t> {};

TEST_P(PictureTableRow, DrawsAtItsSize)
{
    const PictureRow& row = PictureTable()[GetParam()];
    auto image = Draw(row.name);
    ASSERT_TRUE(image);
    EXPECT_EQ(DWORD(row.width), image->GetWidth()) << row.name;
    EXPECT_EQ(DWORD(row.height), image->GetHeight()) << row.name;
}

TEST_P(PictureTableRow, IsWrittenIntoItsFolder)
{
    const PictureRow& row = PictureTable()[GetParam()];
    testsupport::TempDir images, res, program;
    std::vector<std::string> errors;
    ASSERT_TRUE(WriteTableRow(row, images.Path(), res.Path(), program.Path(), errors)) << errors[0];
    const testsupport::TempDir& folder = row.folder == Folder::Images ? images : row.folder == Folder::Res ? res : program;
    const std::string path = folder.File(row.name);
    CDibImage back;
    if (row.format == Format::Packed) {
        // A material container of kind 2 around a PNG of the row's size.
        std::vector<BYTE> bytes = testsupport::ReadFileBytes(path);
        ASSERT_EQ(2, UnscrambleMaterial(bytes.data(), bytes.size())) << row.name;
        ASSERT_TRUE(back.Decode(bytes.data() + 8, DWORD(bytes.size() - 8), 4)) << row.name;
        EXPECT_EQ(DWORD(row.width), back.GetWidth()) << row.name;
        EXPECT_TRUE(back.AlphaIsValid()) << row.name;
        return;
    }
    const DWORD type = row.format == Format::Png                                  ? 4
                       : row.format == Format::Bmp                                ? 1
                       : row.format == Format::Jpg || row.format == Format::Prs ? 3
                                                                                  : 0;
    if (!type) {
        EXPECT_FALSE(testsupport::ReadFileBytes(path).empty()) << row.name;
        return;
    }
    ASSERT_TRUE(back.Load(path.c_str(), type)) << row.name;
    EXPECT_EQ(DWORD(row.width), back.GetWidth()) << row.name;
    EXPECT_EQ(DWORD(row.height), back.GetHeight()) << row.name;
}

INSTANTIATE_TEST_SUITE_P(EveryRow, PictureTableRow, ::testing::Range(size_t(0), PictureTable().size()));

TEST(PictureTable, StripFramesAreDistinct)
{
    const struct {
        const char* name;
        int maxHeight;  // 0: any
    } strips[] = {
        // Caption buttons fit the caption's height under Wine and Windows.
        {"Close.png", 18}, {"Maximize.png", 18}, {"Minimize.png", 18}, {"Restore.png", 18},
        {"DlgButtonBG.png", 0}, {"checkbox.png", 0}, {"RadioButton.png", 0},
        // The mode tabs: every state of a tab, each mode's badge, the help button.
        {"BaseAdjust.png", 42}, {"TextArt_sm.png", 42}, {"TopTab_Mode.png", 0}, {"help.png", 30},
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
    } pictures[] = {{"ZTDlgBG.png", 409}, {"DlgButtonBG.png", 48}, {"SliderBarBG.png", 40}, {"progressBG.png", 40}};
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

TEST(PictureTable, ListHeaderCells)
{
    const std::vector<uint32_t> grey = {0xFFFFFF, 0xFEFEFE, 0xFCFCFC, 0xFAFAFA, 0xF8F8F8, 0xF6F6F6,
                                        0xF3F3F3, 0xF1F1F1, 0xF0F0F0, 0xEDEDED, 0xEBEBEB, 0xE8E8E8,
                                        0xE4E4E4, 0xDFDFDF, 0xD9D9D9, 0xD4D4D4, 0xCECECE, 0xC9C9C9};
    const std::vector<uint32_t> pressed = {0xD2D2D2, 0xD5D5D5, 0xDADADA, 0xDDDDDD, 0xDEDEDE, 0xDFDFDF,
                                           0xE0E0E0, 0xE2E2E2, 0xE3E3E3, 0xE4E4E4, 0xE5E5E5, 0xE6E6E6,
                                           0xE8E8E8, 0xE9E9E9, 0xEAEAEA, 0xEBEBEB, 0xECECEC, 0xEDEDED};
    const std::vector<uint32_t> hot = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                       0xFFFFFF, 0xFFFFFF, 0xFEFEFE, 0xFBFCFE, 0xF7F9FE, 0xF3F6FF,
                                       0xEEF2FE, 0xE9EEFC, 0xE5EAF8, 0xE3E6F0, 0xE1E2E5, 0xFFBA00};
    const struct {
        const char* name;
        int width;
        const std::vector<uint32_t>* rows;
        bool divider;
    } cells[] = {
        {"Header422.bmp", 4, &grey, false},    {"Header433.bmp", 4, &grey, false},
        {"Header431.bmp", 1, &grey, false},    {"Header432.bmp", 1, &grey, false},
        {"Header430.bmp", 4, &grey, true},     {"Header429.bmp", 4, &grey, true},
        {"Header423.bmp", 4, &pressed, false}, {"Header424.bmp", 4, &pressed, false},
        {"Header425.bmp", 1, &pressed, false}, {"Header426.bmp", 1, &hot, false},
        {"Header427.bmp", 4, &hot, false},     {"Header428.bmp", 4, &hot, false},
    };
    const auto rgb = [](const RGBQUAD& c) { return uint32_t(c.rgbRed) << 16 | uint32_t(c.rgbGreen) << 8 | c.rgbBlue; };
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.name);
        auto image = Draw(cell.name);
        ASSERT_TRUE(image);
        ASSERT_EQ(DWORD(cell.width), image->GetWidth());
        ASSERT_EQ(18u, image->GetHeight());
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < cell.width; ++x) {
                uint32_t want = (*cell.rows)[size_t(y)];
                if (cell.divider && y >= 3 && y <= 13 && x >= 2) want = x == 2 ? 0xC4C4C4 : 0xFFFFFF;
                EXPECT_EQ(want, rgb(Pixel(*image, x, y))) << x << "," << y;
                // None holds the colour the header leaves out.
                EXPECT_NE(0xFF00FFu, rgb(Pixel(*image, x, y)));
            }
    }
}

// The frames' and scenes' full pictures: the photo goes behind them, so each
// lets it show through a clear window around its middle (the middle third
// of either side) and keeps its corners, where the material shows, opaque.
TEST(PictureTable, FramesAndScenesLetThePhotoShowThroughTheirMiddle)
{
    int materials = 0;
    for (const PictureRow& row : PictureTable()) {
        const std::string name = row.name;
        if (row.format != Format::Packed || (name.rfind("frames/", 0) != 0 && name.rfind("scene/", 0) != 0)) continue;
        ++materials;
        const auto image = Draw(name);
        ASSERT_TRUE(image);
        const int w = row.width, h = row.height;
        int clear = 0, middle = 0;
        for (int y = h / 3; y < 2 * h / 3; y++)
            for (int x = w / 3; x < 2 * w / 3; x++, middle++) clear += Pixel(*image, x, y).rgbReserved == 0;
        EXPECT_EQ(middle, clear) << name << ": the photo does not show through its middle";
        for (const POINT corner : {POINT{0, 0}, POINT{w - 1, 0}, POINT{0, h - 1}, POINT{w - 1, h - 1}})
            EXPECT_EQ(255, Pixel(*image, corner.x, corner.y).rgbReserved) << name << " at " << corner.x << "," << corner.y;
    }
    EXPECT_EQ(5, materials);
}

// The command columns' 95 icons and the darkroom grids' 79: two-frame strips
// with alpha under data/icons, column icons 24 pixels square a frame, grid
// icons the grid's cell less its frame; at rest and hovered they differ.
TEST(PictureTable, CommandIconsAreTwoFrameStripsInTheirFolders)
{
    testsupport::TempDir program;
    std::vector<std::string> errors;
    ASSERT_TRUE(WriteCommandIcons(program.Path(), errors)) << (errors.empty() ? "" : errors[0]);
    std::set<std::string> files;
    size_t grid = 0;
    for (const CommandIconRow& row : CommandIconTable()) {
        const std::string name = std::string(row.folder) + "/" + row.file;
        EXPECT_TRUE(files.insert(name).second) << name;
        const bool inGrid = std::string(row.folder) == "Digital darkroom";
        grid += inGrid;
        CDibImage back;
        ASSERT_TRUE(back.Load(program.File("data/icons/" + name).c_str(), 4)) << name;
        EXPECT_EQ(back.GetWidth(), inGrid ? 152u : 48u) << name;
        EXPECT_EQ(back.GetHeight(), inGrid ? 71u : 24u) << name;
        EXPECT_TRUE(back.AlphaIsValid()) << name;
        // In the middle of the top of the icon (glyph or preview).
        const LONG half = LONG(back.GetWidth() / 2), y = LONG(back.GetHeight()) - 4;
        const RGBQUAD rest = back.GetPixelColor(half / 2, y), hover = back.GetPixelColor(half + half / 2, y);
        EXPECT_NE(rest.rgbRed + 256 * rest.rgbGreen, hover.rgbRed + 256 * hover.rgbGreen)
            << name << ": the hovered frame looks like the one at rest";
    }
    EXPECT_EQ(files.size(), 95u + 79u);
    EXPECT_EQ(grid, 79u);
}

TEST(PictureTable, MaterialFoldersGetTheirInfoAsUtf16)
{
    testsupport::TempDir program;
    std::vector<std::string> errors;
    ASSERT_TRUE(WriteMaterialFolderInfo(program.Path(), errors)) << (errors.empty() ? "" : errors[0]);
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
    ASSERT_EQ(PictureTable().size() + CommandIconTable().size() + MaterialFolderTable().size(), errors.size());
    EXPECT_NE(std::string::npos, errors[0].find("/file/"));
}

}  // namespace
