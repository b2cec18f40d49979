// While a file is written its writer runs on the calling thread, which
// handles no message until it is done: the bottom bar shows how far the
// writer has come (the percentages it reports through ReportWorkProgress),
// and what waits to be painted is painted at each step, the main window's
// and the dialog's that asked for the file.
#pragma once

#include "imagelib/WorkProgress.h"

class CWnd;

class CWriteProgress {
public:
    explicit CWriteProgress(CWnd* asking = nullptr);
    ~CWriteProgress();
    CWriteProgress(const CWriteProgress&) = delete;
    CWriteProgress& operator=(const CWriteProgress&) = delete;

private:
    void Show(int percent);
    void PaintWaitingParts();

    CWnd* m_asking;
    int m_shown = 0;  // the percentage shown last, 0 before the first
    ScopedProgressReceiver m_receiver;
};
