// What the main window shows while a document's file is read or written:
// the codec runs on the window's thread, which handles no message until it
// is done, so the bottom bar shows how far the work has come and what waits
// to be painted (the place a closed prompt left, a new document's window,
// the dialog that asked for the file) is painted at each step.
#pragma once

#include "imagelib/WorkProgress.h"

class CWnd;

class CFileWorkProgress {
public:
    // Paints what waits at once, before the first step; `asking`, the
    // dialog that asked for the work, is painted with the main window.
    explicit CFileWorkProgress(CWnd* asking = nullptr);
    // Hides the bar when it was shown.
    ~CFileWorkProgress();
    CFileWorkProgress(const CFileWorkProgress&) = delete;
    CFileWorkProgress& operator=(const CFileWorkProgress&) = delete;

    // The percentage reached so far; 0 before the first step.
    int Reached() const { return m_step; }

private:
    void Show(int percent);
    void PaintWaitingParts();

    CWnd* m_asking;
    // The highest percentage reported; a bar never goes back.
    int m_step = 0;
    bool m_barShown = false;
    ScopedProgressReceiver m_receiver;
};
