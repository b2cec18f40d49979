#include "BeforeAfterRules.h"

#include <cstdlib>

namespace {

// Pictures this close in size still line up side by side.
const long kComparisonSlack = 3;

}  // namespace

bool ComparisonSizesDiffer(long originalWidth, long originalHeight, long currentWidth, long currentHeight)
{
    return std::labs(originalWidth - currentWidth) > kComparisonSlack ||
           std::labs(originalHeight - currentHeight) > kComparisonSlack;
}

ReferenceColor ReferenceFromPicked(int value)
{
    ReferenceColor colour;
    colour.red = (value >> 16) & 0xFF;
    colour.green = (value >> 8) & 0xFF;
    colour.blue = value & 0xFF;
    return colour;
}
