/*
 * Clamps shifts on entry and returns the stored value, so a caller can see when its number was
 * cut.
 */
#include "ColorBalanceShifts.h"

#include <algorithm>
#include <iterator>

int ColorBalanceShifts::Store(int range, int axis, int shift)
{
    m_shift[range][axis] = std::clamp(shift, -kBalanceShiftLimit, kBalanceShiftLimit);
    return m_shift[range][axis];
}

void ColorBalanceShifts::Reset()
{
    for (auto& row : m_shift) std::fill(std::begin(row), std::end(row), 0);
}
