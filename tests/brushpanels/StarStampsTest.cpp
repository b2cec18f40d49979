/*
 * Follows star stamps from a click to their drawing: a click becomes a stamp, a bounded list keeps
 * it, and a replay walks the list. The replay reaches textures only through callbacks that take,
 * draw and give back, so plain strings stand in for textures here. The tests share no state.
 */
#include "brushpanels/StarStamps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StarStamps, AClickFromTheBottomRowPlacesTheSquareFromTheTop)
{
    const StarStamp s = PlaceStarStamp(30, 10, 5, 100, 3);
    EXPECT_EQ(25, s.left);
    EXPECT_EQ(85, s.top);  // row 10 from the bottom of 100 is row 89 from the top; less the radius
    EXPECT_EQ(5, s.size);
    EXPECT_EQ(3, s.starIndex);
    // The index counts from 0 but the file names from 1.
    EXPECT_EQ(CString(L"\\data\\Effect\\star1.dct"), StarTexturePath(0));
    EXPECT_EQ(CString(L"\\data\\Effect\\star8.dct"), StarTexturePath(7));
}

TEST(StarStamps, TheListHoldsThreeHundredAndRefusesMore)
{
    CStarStamps stamps;
    for (int i = 0; i < CStarStamps::kCapacity; ++i) ASSERT_TRUE(stamps.Add(PlaceStarStamp(i, i, 1, 400, 0)));
    EXPECT_FALSE(stamps.Add(PlaceStarStamp(1, 1, 1, 400, 0)));
    EXPECT_EQ(CStarStamps::kCapacity, stamps.GetCount());
    stamps.RemoveLast();
    EXPECT_EQ(CStarStamps::kCapacity - 1, stamps.GetCount());
    CStarStamps none;
    // Removing from an empty list must leave the count at 0.
    none.RemoveLast();
    EXPECT_EQ(0, none.GetCount());
}

TEST(StarStamps, TheReplayStampsInOrderTakingEachTextureOnceAndLeavingOutOnesThatFail)
{
    CStarStamps stamps;
    const int kinds[] = {2, 0, 2, 5, 0, 5};
    // Sizes run 1 to 6, so a size in the drawn record identifies its stamp.
    for (int i = 0; i < 6; ++i) stamps.Add(PlaceStarStamp(i * 10, 0, i + 1, 50, kinds[i]));
    std::vector<int> taken, given;
    std::vector<std::string> drawn;
    std::string textures[kStarKinds];
    for (int k = 0; k < kStarKinds; ++k) textures[k] = "star" + std::to_string(k);
    ReplayStarStamps<std::string>(
        stamps,
        [&](int k) -> std::string* {
            taken.push_back(k);
            return k == 5 ? nullptr : &textures[k];  // star 6 cannot be read
        },
        [&](std::string& t, const StarStamp& s) { drawn.push_back(t + "@" + std::to_string(s.size)); },
        [&](int k) { given.push_back(k); });
    // Kind 5 fails at the fourth stamp and is not asked for again at the sixth.
    EXPECT_EQ((std::vector<int>{2, 0, 5}), taken);
    EXPECT_EQ((std::vector<std::string>{"star2@1", "star0@2", "star2@3", "star0@5"}), drawn);
    // Textures go back in index order, not the order taken, without the failed 5.
    EXPECT_EQ((std::vector<int>{0, 2}), given);
}

}  // namespace
