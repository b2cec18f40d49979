#include "FileWorkProgress.h"

#include "DemoDocFrameLink.h"
#include "win/AfxWin.h"

#include <algorithm>

CFileWorkProgress::CFileWorkProgress(CWnd* asking) : m_asking(asking), m_receiver([this](int percent) { Show(percent); })
{
    PaintWaitingParts();
}

CFileWorkProgress::~CFileWorkProgress()
{
    if (!m_barShown) return;
    if (CMainFrameLink* frame = GetMainFrameLink()) frame->SetProgress(101);
}

// Codecs report each row: only a step further is shown and painted.
void CFileWorkProgress::Show(int percent)
{
    const int step = std::clamp(percent, 1, 100);
    if (step <= m_step) return;
    m_step = step;
    if (CMainFrameLink* frame = GetMainFrameLink()) {
        frame->SetProgress(step);
        m_barShown = true;
    }
    PaintWaitingParts();
}

// The parts of the main window and of the asking dialog that wait to be
// painted, painted now: the place a prompt left first of all.
void CFileWorkProgress::PaintWaitingParts()
{
    for (CWnd* window : {AfxGetMainWnd(), m_asking})
        if (window && window->GetSafeHwnd())
            ::RedrawWindow(window->GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}
