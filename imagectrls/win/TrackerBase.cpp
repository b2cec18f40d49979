/*
 * Runs a drag as a nested message loop: Track takes the capture, RunLoop pulls the thread's
 * messages and passes them to virtual handlers, and the first non-zero result ends the drag.
 * MouseStep erases the outline, moves the points and draws again. The draw flags travel by
 * reference from step to step, because an inverting outline disappears only when it is drawn a
 * second time in the same way.
 */
#include "TrackerBase.h"

#include "skin/win/MemoryDC.h"

#include <memory>

namespace {

const UINT kKeyFlagMask = 0x7F;
// Destination XNOR source: white leaves the target, black inverts it.
const DWORD kRopXnor = 0x990066;

// The range stops short of WM_MOUSEWHEEL, so wheel messages, whose position is in screen
// coordinates, go to OnOtherMessage instead of MouseStep.
bool IsMouseMessage(UINT m) { return m >= WM_MOUSEFIRST && m <= WM_MBUTTONDBLCLK; }
bool IsKeyMessage(UINT m) { return m >= WM_KEYFIRST && m <= 0x0108; }

}  // namespace

int CTrackerBase::Track(CDC* dc, UINT keyFlags, int x, int y, BOOL clipCursor)
{
    if (::GetCapture() || !m_pOwner || !m_pOwner->GetSafeHwnd()) return kTrackRefused;
    // Asked before the capture, the pen mode or the cursor clip is touched, so an early return has
    // nothing to undo.
    if (const int begun = OnBeginTrack(keyFlags, x, y)) return begun;
    m_ptCurrent = m_ptPrevious = m_ptStart = POINT{x, y};
    m_bMoved = 0;
    m_bTracking = 1;
    AfxLockTempMaps();
    int oldRop = 0;
    COLORREF oldBk = 0;
    if (dc) {
        oldRop = dc->SetROP2(R2_NOTXORPEN);
        oldBk = dc->SetBkColor(RGB(255, 255, 255));
    }
    UINT drawFlags = keyFlags & kKeyFlagMask;
    DrawTracker(dc, drawFlags | kDrawRecompute | kDrawFirst);
    if (clipCursor) {
        CRect area;
        m_pOwner->GetClientRect(&area);
        m_pOwner->ClientToScreen(&area);
        ::ClipCursor(&area);
    }
    m_pOwner->SetCapture();

    int result = RunLoop(dc, drawFlags);

    // Another window may have taken the capture and ended the drag that way; its capture is left
    // alone.
    if (::GetCapture() == m_pOwner->GetSafeHwnd()) ::ReleaseCapture();
    if (clipCursor) ::ClipCursor(nullptr);
    AfxUnlockTempMaps();
    m_bTracking = 0;
    DrawTracker(dc, drawFlags | kDrawLast);
    // A release without movement becomes a click; negative results such as a cancelled drag keep
    // their code.
    if (result > 0 && !m_bMoved) result = kTrackClicked;
    result = OnEndTrack(result);
    if (dc) {
        dc->SetROP2(oldRop);
        dc->SetBkColor(oldBk);
    }
    return result;
}

int CTrackerBase::RunLoop(CDC* dc, UINT& drawFlags)
{
    const HWND owner = m_pOwner->GetSafeHwnd();
    bool idleSent = false;
    for (;;) {
        MSG msg;
        // Sent once each time the queue runs dry: the flag holds it back until another message has
        // arrived, and GetMessageW then waits without spinning.
        if (!idleSent && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            idleSent = true;
            if (CWnd* main = AfxGetMainWnd()) main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, 1, 0, TRUE, TRUE);
        }
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The quit belongs to the loop outside the drag.
            if (got == 0) ::PostQuitMessage(int(msg.wParam));
            return kTrackRefused;
        }
        idleSent = false;
        if (::GetCapture() != owner || msg.message == WM_CANCELMODE) return kTrackRefused;
        int result;
        if (IsMouseMessage(msg.message))
            result = MouseStep(dc, msg, drawFlags);
        else if (IsKeyMessage(msg.message))
            result = OnKeyMessage(msg.message, msg.wParam, LOWORD(msg.lParam), HIWORD(msg.lParam));
        else
            result = OnOtherMessage(msg);
        if (result) return result;
    }
}

int CTrackerBase::MouseStep(CDC* dc, const MSG& msg, UINT& drawFlags)
{
    const UINT keys = UINT(msg.wParam) & kKeyFlagMask;
    // The casts keep the sign, since a captured mouse can be left of or above the client area: a
    // low word of 0xFFFB means x = -5.
    POINT p = {short(LOWORD(msg.lParam)), short(HIWORD(msg.lParam))};
    // Both drawings go to one buffer that is copied back inverting: the old
    // outline goes and the new one comes in one blit.
    std::unique_ptr<CMemoryDC> memory;
    if (dc) {
        memory = std::make_unique<CMemoryDC>(dc, kRopXnor);
        memory->SetROP2(R2_NOTXORPEN);
        dc->DPtoLP(&p);
    }
    DrawTracker(memory.get(), drawFlags | kDrawErase);
    // The points move only after the erase, which still needs the old m_ptCurrent.
    m_ptPrevious = m_ptCurrent;
    m_ptCurrent = p;
    // Never cleared during the drag, so a mouse that returns to its start still counts as moved.
    if (m_ptCurrent.x != m_ptPrevious.x || m_ptCurrent.y != m_ptPrevious.y) m_bMoved = 1;
    const int result = OnMouseMessage(msg.message, keys, p.x, p.y);
    // Kept for the next erase and for the last drawing in Track, which must match the outline
    // drawn below.
    drawFlags = keys;
    DrawTracker(memory.get(), keys | kDrawRecompute | kDrawStep);
    return result;
}

int CTrackerBase::OnBeginTrack(UINT, int, int) { return 0; }

int CTrackerBase::OnEndTrack(int result) { return result; }

int CTrackerBase::OnMouseMessage(UINT message, UINT keyFlags, int, int)
{
    if (message == WM_LBUTTONUP) return (keyFlags & MK_CONTROL) ? kTrackReleasedCtrl : kTrackReleased;
    if (message == WM_RBUTTONDOWN) return kTrackCancelled;
    return 0;
}

int CTrackerBase::OnKeyMessage(UINT message, WPARAM key, UINT, UINT)
{
    return message == WM_KEYDOWN && key == VK_ESCAPE ? kTrackCancelled : 0;
}

int CTrackerBase::OnOtherMessage(const MSG& msg)
{
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    return 0;
}

void CTrackerBase::DrawTracker(CDC*, UINT) {}
