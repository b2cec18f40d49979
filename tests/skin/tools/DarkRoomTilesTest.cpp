// The darkroom tiles: each shows its own effect on the sample, so no two
// tiles look alike, and none is a flat card with a mark on it.
#include "DarkRoomTiles.h"
#include "SkinTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// The pixels of the preview at rest (the strip's left frame, top rows).
std::vector<RGBQUAD> PreviewPixels(const CDibImage& strip)
{
    std::vector<RGBQUAD> pixels;
    const LONG top = LONG(strip.GetHeight()) - 2;  // rows run bottom-up
    for (LONG y = top; y > top - (kGridPreviewHeight - 2); y--)
        for (LONG x = 1; x < kGridIconWidth - 1; x++) pixels.push_back(strip.GetPixelColor(x, y));
    return pixels;
}

// Share of the pixels where the two differ by more than a few levels.
double DifferentShare(const std::vector<RGBQUAD>& a, const std::vector<RGBQUAD>& b)
{
    size_t differ = 0;
    for (size_t i = 0; i < a.size(); i++)
        differ += std::abs(a[i].rgbRed - b[i].rgbRed) + std::abs(a[i].rgbGreen - b[i].rgbGreen) +
                      std::abs(a[i].rgbBlue - b[i].rgbBlue) >
                  12;
    return double(differ) / double(a.size());
}

TEST(DarkRoomTiles, EveryTileShowsItsOwnEffect)
{
    std::vector<std::string> files;
    std::vector<std::vector<RGBQUAD>> previews;
    for (const CommandIconRow& row : CommandIconTable()) {
        if (std::string(row.folder) != kDarkRoomIconFolder) continue;
        CDibImage strip;
        std::string error;
        ASSERT_TRUE(DrawDarkRoomTile(row.file, kGridIconWidth, kGridIconHeight, strip, error)) << error;
        ASSERT_EQ(DWORD(2 * kGridIconWidth), strip.GetWidth()) << row.file;
        ASSERT_EQ(DWORD(kGridIconHeight), strip.GetHeight()) << row.file;
        files.push_back(row.file);
        previews.push_back(PreviewPixels(strip));
        // A picture, not a mark on a plain ground: no colour covers four fifths
        // of it (a black-and-white effect leaves two colours, neither alone).
        std::map<unsigned, size_t> colours;
        for (const RGBQUAD& p : previews.back()) ++colours[p.rgbRed | p.rgbGreen << 8 | p.rgbBlue << 16];
        size_t commonest = 0;
        for (const auto& [colour, count] : colours) commonest = std::max(commonest, count);
        EXPECT_LT(double(commonest) / double(previews.back().size()), 0.8) << row.file;
    }
    ASSERT_EQ(79u, files.size());
    for (size_t i = 0; i < files.size(); i++)
        for (size_t j = i + 1; j < files.size(); j++)
            EXPECT_GT(DifferentShare(previews[i], previews[j]), 0.02) << files[i] << " looks like " << files[j];
}

TEST(DarkRoomTiles, UnknownTileIsRefusedWithItsName)
{
    CDibImage strip;
    std::string error;
    EXPECT_FALSE(DrawDarkRoomTile("nosuch.png", kGridIconWidth, kGridIconHeight, strip, error));
    EXPECT_EQ("no effect for the tile nosuch.png", error);
}

}  // namespace
