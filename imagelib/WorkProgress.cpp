/*
 * Keeps a per-thread chain of receivers linked through nested scopes; reports reach the innermost,
 * and a part rescales them for the one outside it.
 */
#include "WorkProgress.h"

#include <utility>

namespace {

thread_local const ScopedProgressReceiver* t_receiver = nullptr;

}  // namespace

ScopedProgressReceiver::ScopedProgressReceiver(ProgressReceiver receiver)
    : m_receiver(std::move(receiver)), m_outer(t_receiver)
{
    t_receiver = this;
}

// Scopes must end in reverse order, or t_receiver would point at a destroyed one.
ScopedProgressReceiver::~ScopedProgressReceiver() { t_receiver = m_outer; }

void ReportWorkProgress(int percent)
{
    if (t_receiver && t_receiver->m_receiver) t_receiver->m_receiver(percent);
}

void ReportWorkShare(uint64_t done, uint64_t total)
{
    // Asked for every row of a large picture: the division only when someone
    // listens.
    if (t_receiver && total > 0) ReportWorkProgress(int(100 * (done < total ? done : total) / total));
}

ScopedProgressPart::ScopedProgressPart(int first, int last)
    : m_receiver([outer = t_receiver, first, last](int percent) {
          // outer is captured before this part installs itself; from 20 to 60, a reported 50
          // arrives as 40.
          if (outer && outer->m_receiver) outer->m_receiver(first + (last - first) * percent / 100);
      })
{
}
