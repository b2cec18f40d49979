#include "WriteProgress.h"

#include "DemoDocFrameLink.h"
#include "framework/win/AfxApp.h"

#include <algorithm>

CWriteProgress::CWriteProgress(CWnd* asking)
    : m_asking(asking), m_receiver([this](int percent) { Show(percent); })
{
    PaintWaitingParts();
}

CWriteProgress::~CWriteProgress()
{
    if (m_shown) {
        if (CMainFrameLink* frame = GetMainFrameLink()) frame->SetProgress(101);
    }
}

void CWriteProgress::Show(int percent)
{
    percent = std::clamp(percent, 1, 100);
    // A writer may report more often than the bar can move.
    if (percent == m_shown) return;
    if (CMainFrameLink* frame = GetMainFrameLink()) {
        frame->SetProgress(percent);
        m_shown = percent;
    }
    PaintWaitingParts();
}

// The place a prompt left, first of all.
void CWriteProgress::PaintWaitingParts()
{
    for (CWnd* window : {AfxGetMainWnd(), m_asking})
        if (window && window->GetSafeHwnd())
            ::RedrawWindow(window->GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}
