// What the main window shows while a document's file is read or written:
// the codec runs on the window's thread, which handles no message until it
// is done, so the bottom bar shows how far the work has come and what waits
// to be painted (the place a closed prompt left, a new document's window) is
// painted at each step.
#pragma once

#include "imagelib/WorkProgress.h"

class CFileWorkProgress {
public:
    // Paints what waits at once, before the first step.
    CFileWorkProgress();
    // Hides the bar when it was shown.
    ~CFileWorkProgress();
    CFileWorkProgress(const CFileWorkProgress&) = delete;
    CFileWorkProgress& operator=(const CFileWorkProgress&) = delete;

    // The percentage reached so far; 0 before the first step.
    int Reached() const { return m_step; }

private:
    void Show(int percent);

    // The highest percentage reported; a bar never goes back.
    int m_step = 0;
    bool m_barShown = false;
    ScopedProgressReceiver m_receiver;
};
