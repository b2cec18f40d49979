// The C++ heap use of the test program, counted by its own operator new, so
// that a test can bound what a call holds at most: the peak of the bytes
// held since a meter started, beyond those held when it started. One meter
// at a time.
#pragma once

#include <cstddef>

namespace calendartest {

class CHeapMeter {
public:
    CHeapMeter();
    size_t PeakBytes() const;

private:
    size_t m_base;
};

}  // namespace calendartest
