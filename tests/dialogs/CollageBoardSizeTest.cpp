// The collage board's typed size: whole numbers only, sides 1 to 30000,
// and a board that memory can hold.
#include "dialogs/CollageBoardSize.h"

#include <gtest/gtest.h>

namespace {

TEST(CollageBoardSize, TypedSidesAreReadWholeOrRefused)
{
    // A refused pair gives 0 for both sides, even when one of them was good. The size limit counts
    // 4 bytes a pixel: 30000 * 8947 * 4 = 1,073,640,000 stays below 1 GiB (1,073,741,824), while
    // one row more gives 1,073,760,000. 4294967297 is 2^32 + 1, which would pass as 1 if it
    // wrapped. "-5" is a whole number, so it is out of range rather than unreadable.
    const struct {
        const wchar_t *width, *height;
        BoardSizeCheck check;
        int w, h;
    } rows[] = {
        {L"800", L"600", BoardSizeCheck::Fits, 800, 600},
        {L" 1024 ", L"+768", BoardSizeCheck::Fits, 1024, 768},
        {L"1", L"30000", BoardSizeCheck::Fits, 1, 30000},
        {L"1024px", L"600", BoardSizeCheck::NotANumber, 0, 0},  // letters after the digits
        {L"abc", L"600", BoardSizeCheck::NotANumber, 0, 0},
        {L"", L"600", BoardSizeCheck::NotANumber, 0, 0},
        {L"800", L"6 00", BoardSizeCheck::NotANumber, 0, 0},
        {L"99999999999", L"600", BoardSizeCheck::NotANumber, 0, 0},  // beyond int: no wrap-around
        {L"4294967297", L"600", BoardSizeCheck::NotANumber, 0, 0},
        {L"0", L"600", BoardSizeCheck::OutOfRange, 0, 0},
        {L"-5", L"600", BoardSizeCheck::OutOfRange, 0, 0},
        {L"800", L"30001", BoardSizeCheck::OutOfRange, 0, 0},
        {L"30000", L"30000", BoardSizeCheck::TooLarge, 0, 0},  // 3.6 GB
        {L"30000", L"8947", BoardSizeCheck::Fits, 30000, 8947},   // just under 1 GiB
        {L"30000", L"8948", BoardSizeCheck::TooLarge, 0, 0},
    };
    for (const auto& r : rows) {
        // Zeroed for each row, so no result from the row before can satisfy the comparison.
        int w = 0, h = 0;
        EXPECT_EQ(r.check, CheckBoardSize(r.width, r.height, w, h)) << CString(r.width).ToUtf8() << " x "
                                                                     << CString(r.height).ToUtf8();
        EXPECT_EQ(r.w, w);
        EXPECT_EQ(r.h, h);
    }
}

}  // namespace
