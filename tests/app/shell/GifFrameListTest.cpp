// The GIF animation maker's frame list: inserting needs a chosen picture and
// room, deleting keeps the other frames' delays, moving reorders, and the
// delay edit's text is read as a number within the GIF's range.
#include "app/shell/GifFrameList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks a list of animation frames, each an opaque picture pointer with a delay, and the index of
// the chosen frame through which edits go. Every test builds its own list, drives it by Insert,
// Choose and the chosen-frame calls, then reads Frames() back through two helpers that flatten it
// into vectors, so order and length are compared at once. The pictures are addresses of distinct
// objects, so they differ although the three ints are all 0.
const int kA = 0, kB = 0, kC = 0;  // three open pictures, by address
const void* const A = &kA;
const void* const B = &kB;
const void* const C = &kC;

std::vector<const void*> Pictures(const CGifFrameList& list)
{
    std::vector<const void*> out;
    for (const auto& frame : list.Frames()) out.push_back(frame.picture);
    return out;
}

std::vector<int> Delays(const CGifFrameList& list)
{
    std::vector<int> out;
    for (const auto& frame : list.Frames()) out.push_back(frame.delay);
    return out;
}

TEST(GifFrameListTest, TheSamePictureInsertedThreeTimesGivesThreeFramesOfDelayOne)
{
    CGifFrameList list;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(list.Insert(A));
    EXPECT_EQ((std::vector<const void*>{A, A, A}), Pictures(list));
    EXPECT_EQ((std::vector<int>{1, 1, 1}), Delays(list));
    // Insert leaves the new frame chosen, so after three inserts the index is 2.
    EXPECT_EQ(2, list.Chosen());
}

TEST(GifFrameListTest, InsertingNeedsAChosenPictureAndRoom)
{
    CGifFrameList list;
    EXPECT_FALSE(list.Insert(nullptr));
    EXPECT_TRUE(list.Frames().empty());
    // The refused null took no slot, so exactly kMaxFrames inserts succeed and the next one fails.
    for (int i = 0; i < CGifFrameList::kMaxFrames; ++i) ASSERT_TRUE(list.Insert(B));
    EXPECT_FALSE(list.Insert(A));
    EXPECT_EQ(size_t(CGifFrameList::kMaxFrames), list.Frames().size());
    EXPECT_EQ(B, list.Frames().back().picture);
}

TEST(GifFrameListTest, DeletingTheSecondOfThreeKeepsTheOthersDelays)
{
    CGifFrameList list;
    const void* pictures[] = {A, B, C};
    const wchar_t* delays[] = {L"10", L"20", L"30"};
    for (int i = 0; i < 3; ++i) {
        list.Insert(pictures[i]);
        // This relies on Insert having chosen the new frame: 10 goes to A, 20 to B and 30 to C.
        ASSERT_TRUE(list.SetChosenDelay(delays[i]));
    }
    list.Choose(1);
    ASSERT_TRUE(list.RemoveChosen());
    EXPECT_EQ((std::vector<const void*>{A, C}), Pictures(list));
    EXPECT_EQ((std::vector<int>{10, 30}), Delays(list));
    // Deleting leaves no frame chosen rather than a neighbour, so a second delete is refused.
    EXPECT_EQ(-1, list.Chosen());
    EXPECT_FALSE(list.RemoveChosen());
}

TEST(GifFrameListTest, MovingReordersAndStaysWithinTheList)
{
    CGifFrameList list;
    list.Insert(A);
    list.Insert(B);
    list.Insert(C);
    list.Choose(0);
    // The argument is an offset. A goes from 0 to 2 while B and C each move up one; a swap would
    // give C, B, A.
    ASSERT_TRUE(list.MoveChosen(2));
    EXPECT_EQ((std::vector<const void*>{B, C, A}), Pictures(list));
    EXPECT_EQ(2, list.Chosen());
    EXPECT_FALSE(list.MoveChosen(1));
    ASSERT_TRUE(list.MoveChosen(-1));
    EXPECT_EQ((std::vector<const void*>{B, A, C}), Pictures(list));
    list.Choose(-1);
    EXPECT_FALSE(list.MoveChosen(1));
}

TEST(GifFrameListTest, TheDelayEditIsReadAsANumberWithinTheGifsRange)
{
    struct Case {
        const wchar_t* text;
        bool accepted;
        int delay;  // afterwards; the frame starts at 7
    } cases[] = {
        {L"50", true, 50},  {L" 0 ", true, 0},    {L"65535", true, 65535}, {L"70000", true, 65535},
        {L"99999999999999999999", true, 65535}, {L"", false, 7}, {L"abc", false, 7}, {L"-5", false, 7},
        {L"5x", false, 7},
    };
    // Numbers too large are held at 65535, even one of twenty digits, while a refused text leaves
    // the 7 in place. Starting from 7 rather than the inserted 1 shows that a refusal doesn't
    // reset the delay.
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUtf8());
        CGifFrameList list;
        list.Insert(A);
        list.Insert(B);
        list.Choose(0);
        ASSERT_TRUE(list.SetChosenDelay(L"7"));
        EXPECT_EQ(c.accepted, list.SetChosenDelay(c.text));
        EXPECT_EQ(c.delay, list.Frames()[0].delay);
        EXPECT_EQ(1, list.Frames()[1].delay);
    }
    CGifFrameList none;
    none.Insert(A);
    none.Choose(-1);
    EXPECT_FALSE(none.SetChosenDelay(L"50"));
    EXPECT_EQ(1, none.Frames()[0].delay);
}

TEST(GifFrameListTest, AClosedPictureLeavesTheList)
{
    CGifFrameList list;
    list.Insert(A);
    list.Insert(B);
    list.Insert(A);
    list.Insert(C);
    list.Choose(3);
    // Both frames of A go, and the choice follows C from index 3 to 1.
    list.RemovePicture(A);
    EXPECT_EQ((std::vector<const void*>{B, C}), Pictures(list));
    EXPECT_EQ(C, list.ChosenPicture());
    list.RemovePicture(C);
    EXPECT_EQ(nullptr, list.ChosenPicture());
}

}  // namespace
