// Where a test program waits: each bounded wait of the test helpers notes
// the line it was called from while it runs, and the last few that ended
// with their times and outcomes, so that the watchdog can say which step a
// test that ran too long was in.
#pragma once

#include <string>

namespace testsupport {

// Notes a wait from its start to its end; nested waits (a wait whose
// condition waits itself) are noted inside the one around them.
class WaitNote {
public:
    WaitNote(const char* file, int line);
    ~WaitNote();
    WaitNote(const WaitNote&) = delete;
    WaitNote& operator=(const WaitNote&) = delete;

    // A round of the wait has passed.
    void Round();
    // How the wait ended: whether what it waited for came.
    void End(bool met);

private:
    int m_depth;
};

// The waits in progress, outermost first, and the last ones that ended
// before them, oldest first: one "file:line" a line, with its time, its
// rounds and, once ended, its outcome. Callable from another thread.
std::string DescribeWaits();
// Forgets the waits that ended: a new test starts.
void ForgetEndedWaits();

}  // namespace testsupport
