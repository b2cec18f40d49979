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

ScopedProgressReceiver::~ScopedProgressReceiver() { t_receiver = m_outer; }

void ReportWorkProgress(int percent)
{
    if (t_receiver && t_receiver->m_receiver) t_receiver->m_receiver(percent);
}

ScopedProgressStage::ScopedProgressStage(int from, int to)
    : m_receiver([outer = t_receiver, from, to](int percent) {
          if (outer && outer->m_receiver) outer->m_receiver(from + (to - from) * percent / 100);
      })
{
}
