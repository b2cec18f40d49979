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
