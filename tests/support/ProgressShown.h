// The percentages a long piece of work showed in the bottom bar, in order:
// each step higher than the one before, full at the end, then hidden (101).
#pragma once

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

inline ::testing::AssertionResult RisesToFullThenHides(const std::vector<int>& shown, size_t atLeast)
{
    if (shown.size() < atLeast) return ::testing::AssertionFailure() << shown.size() << " steps shown";
    if (shown.back() != 101) return ::testing::AssertionFailure() << "not hidden after: " << shown.back();
    if (shown[shown.size() - 2] != 100) return ::testing::AssertionFailure() << "not full at the end";
    for (size_t i = 0; i + 2 < shown.size(); ++i)
        if (shown[i] < 1 || shown[i] >= shown[i + 1])
            return ::testing::AssertionFailure() << "step " << i << " shows " << shown[i] << ", then " << shown[i + 1];
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
