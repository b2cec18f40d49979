// CTrackerBase: the modal capture loop every object tracker runs while one
// drag lasts. It owns the mouse, hands each message to a virtual operation,
// and lets the tracker draw a rubber-band outline that a second drawing on
// the same place erases. Results are the TrackResult values.
#pragma once

#include "framework/win/AfxWin.h"
#include "imagectrls/TrackerGeometry.h"

class CTrackerBase {
public:
    // DrawTracker flags beside the low seven bits of mouse-key state.
    enum : UINT {
        kDrawRecompute = 0x400,  // the outline follows the current transform
        kDrawFirst = 0x800,
        kDrawErase = 0x1000,     // before a mouse step
        kDrawStep = 0x2000,      // after it
        kDrawLast = 0x4000,
    };

    explicit CTrackerBase(CWnd* owner) : m_pOwner(owner) {}
    virtual ~CTrackerBase() = default;
    CTrackerBase(const CTrackerBase&) = delete;
    CTrackerBase& operator=(const CTrackerBase&) = delete;

    // Runs one drag from a press at (x, y) in dc's logical units. dc may be
    // null (nothing is drawn). A WM_QUIT ends the drag with kTrackRefused
    // and is posted again for the caller's loop.
    int Track(CDC* dc, UINT keyFlags, int x, int y, BOOL clipCursor);

    BOOL IsTracking() const { return m_bTracking; }

protected:
    // A non-zero result ends Track at once with it.
    virtual int OnBeginTrack(UINT keyFlags, int x, int y);
    virtual int OnEndTrack(int result);
    // Release 1 (2 with Ctrl), right button -1, else 0 to go on.
    virtual int OnMouseMessage(UINT message, UINT keyFlags, int x, int y);
    // Esc -1, else 0.
    virtual int OnKeyMessage(UINT message, WPARAM key, UINT repeat, UINT flags);
    // Dispatches the message; 0.
    virtual int OnOtherMessage(const MSG& msg);
    virtual void DrawTracker(CDC* dc, UINT flags);

    POINT m_ptCurrent = {};
    POINT m_ptPrevious = {};
    POINT m_ptStart = {};
    CWnd* m_pOwner;
    BYTE m_bTracking = 0;
    BYTE m_bMoved = 0;

private:
    int RunLoop(CDC* dc, UINT& drawFlags);
    int MouseStep(CDC* dc, const MSG& msg, UINT& drawFlags);
};
