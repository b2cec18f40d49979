// The skinned non-client area shared by the MDI frames and the dialog
// base: flat border bands, a caption picture, the small icon, a shadowed
// caption text and three caption buttons drawn from picture strips with
// hover and pressed looks. It keeps the system's frame geometry and hit
// testing; everything is drawn into an off-screen copy of the window and
// only the bands are copied to the screen. Non-client parts that are not
// ours (a menu bar, scroll bars) are left to the system to paint.
#pragma once

#include "skin/CaptionButtons.h"

#include "framework/win/AfxWin.h"
#include "imagelib/DibImage.h"

#include <functional>
#include <memory>

// The system's frame metrics now, which the caption's layout is made from.
FrameMetrics SystemFrameMetrics();

// What differs between the windows that wear the caption.
struct CaptionLook {
    const wchar_t* activePicture;    // caption pictures under data\images
    const wchar_t* inactivePicture;
    COLORREF activeBorder;
    COLORREF inactiveBorder;
    CaptionAlign align;
    bool hiddenHoverIgnored;  // hovering a hidden button's place changes nothing
    bool iconOpensSystemMenu; // the icon is a click target for the system menu
};

class CCaptionSkin {
public:
    using TextSource = std::function<CString()>;

    // The pictures are loaded here; text gives the caption text at each paint.
    CCaptionSkin(CWnd& wnd, const CaptionLook& look, TextSource text);
    ~CCaptionSkin();
    CCaptionSkin(const CCaptionSkin&) = delete;
    CCaptionSkin& operator=(const CCaptionSkin&) = delete;

    // The small caption icon: an icon resource of the program at the
    // system's small-icon size (none when the resource is missing).
    void LoadIcon(UINT nIDResource);
    // Or the icon the window gives at each paint (not owned; null: none).
    void SetIconSource(std::function<HICON()> source) { m_iconSource = std::move(source); }
    void SetButtonsShown(bool close, bool maximize, bool minimize);
    void SetActive(bool active) { m_bActive = active; }
    // What a released close button does instead of sending WM_CLOSE (the
    // dialog base cancels); nothing of the window may be used after it.
    void SetCloseAction(std::function<void()> action) { m_close = std::move(action); }
    bool IsActive() const { return m_bActive; }
    // The window changed size: the off-screen copy is made again.
    void DropBuffer() { m_bBufferReady = false; }

    // Paints the whole non-client area.
    void Paint();

    // Mouse over the non-client area, at a screen point. Each repaints when
    // a button changes. ButtonUp runs the released button's command itself
    // (close sends WM_CLOSE or runs the close action, and nothing of the window or of this object may
    // be used after a Close); PassOn asks for the system's handling.
    void MouseMove(CPoint screen);
    CaptionAction ButtonDown(CPoint screen);
    CaptionAction ButtonUp(CPoint screen);
    // True on a button's place or the system-menu icon: a double click
    // there does nothing.
    bool IsOnTarget(CPoint screen) const;

    // The text the caption shows at its next paint.
    CString Text() const { return m_text(); }
    const CaptionButtonTracker& Buttons() const { return m_buttons; }
    // The off-screen copy of the last paint, in window coordinates (null
    // before the first paint).
    HDC Buffer() const { return m_buffer.GetSafeHdc(); }

private:
    struct Strips {
        std::unique_ptr<CDibImage> button[kCaptionButtonCount];
        std::unique_ptr<CDibImage> restore;
    };

    CPoint ToWindow(CPoint screen) const;
    void LetSystemPaintTheRest(const NonClientBands& bands, const CRect& window);
    void PaintCaptionContent(CDC& dc, const CRect& caption);
    void PaintButtons(CDC& dc, const CRect& caption);

    CWnd& m_wnd;
    CaptionLook m_look;
    TextSource m_text;
    std::function<void()> m_close;
    CFont m_font;
    HICON m_hIcon = nullptr;
    std::function<HICON()> m_iconSource;
    CRect m_menuIcon;  // the system-menu click target; empty without an icon
    bool m_bActive = true;
    bool m_bBufferReady = false;
    CDC m_buffer;
    CBitmap m_bufferBitmap;
    std::unique_ptr<CDibImage> m_activeCaption, m_inactiveCaption;
    Strips m_strips;
    CaptionButtonTracker m_buttons;
};
