// The brush panels' test fixture: the program's view over a pattern photo,
// panels opened as their commands open them, and the mouse messages a
// user's hand would send to a brush canvas.
#pragma once

#include "SliderPanelFixture.h"

#include "brushpanels/win/BrushPanels.h"
#include "document/win/DemoDocCommandIds.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

namespace brushtest {

using slidertest::kPhotoHeight;
using slidertest::kPhotoWidth;
using slidertest::Narrow;
using slidertest::PatternPicture;
using slidertest::SamePixels;
using testsupport::Mouse;

inline bool IsGrey(RGBQUAD c) { return c.rgbRed == c.rgbGreen && c.rgbGreen == c.rgbBlue; }
inline bool SameColour(RGBQUAD a, RGBQUAD b)
{
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}
inline RGBQUAD Pixel(uint32_t rgb) { return RGBQUAD{BYTE(rgb), BYTE(rgb >> 8), BYTE(rgb >> 16), 0}; }

// Picture points the tests paint at and look at (y from the bottom row).
const CPoint kStrokeFrom(20, 32), kStrokeTo(70, 32), kOnStroke(45, 32), kAwayFromStroke(45, 4);

class BrushPanelsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterProgramPanels();
        OpenPhoto(PatternPicture());
    }
    void OpenPhoto(const CDibImage& picture)
    {
        m_doc = OpenPicture(picture);
        ASSERT_NE(nullptr, m_doc);
        m_view = ViewOf(m_doc);
    }
    template <class Panel>
    Panel* Open(UINT id)
    {
        m_doc->OpenEffectPanel(int(id));
        return dynamic_cast<Panel*>(m_view->GetPanel());
    }
    // As the menu command runs it (its own checks included).
    CEffectPanelDlg* Command(UINT id)
    {
        m_doc->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
        testsupport::PumpPending();
        return m_view->GetPanel();
    }
    CDibImage* Photo() { return m_doc->GetBackgroundImage(); }
    int History() { return m_doc->m_layers.GetHistoryCount(); }
    CString LastStepName()
    {
        POSITION pos = m_doc->m_layers.GetCurrentHistoryPosition();
        return pos ? m_doc->m_layers.GetNextHistoryRecord(pos)->m_strCaption : CString();
    }
    static CString EditText(CSliderPanelDlg& panel, size_t row)
    {
        CString text;
        panel.Edit(row).GetWindowText(text);
        return text;
    }
    static void Click(CWnd& panel, UINT id)
    {
        panel.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(::GetDlgItem(panel.m_hWnd, int(id))));
    }
    bool WaitClosed()
    {
        return testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; });
    }
    // A photo with an earlier state: the threshold panel committed over it.
    void ThresholdFirst()
    {
        CEffectPanelDlg* panel = Open<CEffectPanelDlg>(121);
        ASSERT_NE(nullptr, panel);
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitClosed());
    }

    // The canvas client point that the canvas maps to picture point p.
    static CPoint OnCanvas(const CBrushCanvas& canvas, CPoint p)
    {
        const CRect& r = canvas.GetFrontRect();
        const float zoom = canvas.GetZoom();
        return CPoint(r.left + int((float(p.x) + 0.5f) * zoom), r.bottom - int((float(p.y) + 0.5f) * zoom));
    }
    // The client pixel that shows picture pixel p (the bottom row is drawn
    // on the rectangle's last client row).
    static CPoint ShowingPixel(const CBrushCanvas& canvas, CPoint p)
    {
        const CRect& r = canvas.GetFrontRect();
        const float zoom = canvas.GetZoom();
        return CPoint(r.left + int((float(p.x) + 0.5f) * zoom), r.bottom - 1 - int((float(p.y) + 0.5f) * zoom));
    }
    static void Stroke(CBrushCanvas& canvas, CPoint from, CPoint to)
    {
        const CPoint a = OnCanvas(canvas, from), b = OnCanvas(canvas, to);
        Mouse(canvas.m_hWnd, WM_MOUSEMOVE, a.x, a.y);
        Mouse(canvas.m_hWnd, WM_LBUTTONDOWN, a.x, a.y, MK_LBUTTON);
        const int steps = 10;
        for (int i = 1; i <= steps; ++i)
            Mouse(canvas.m_hWnd, WM_MOUSEMOVE, a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps,
                  MK_LBUTTON);
        Mouse(canvas.m_hWnd, WM_LBUTTONUP, b.x, b.y);
    }
    static void ClickCanvas(CBrushCanvas& canvas, CPoint p) { Stroke(canvas, p, p); }
    static testsupport::Capture Shot(CWnd& wnd)
    {
        ::RedrawWindow(wnd.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        testsupport::PumpPending();
        return testsupport::CaptureClient(wnd.m_hWnd);
    }
    static RGBQUAD ShownAt(const CBrushCanvas& canvas, const testsupport::Capture& shot, CPoint p)
    {
        const CPoint c = ShowingPixel(canvas, p);
        return Pixel(shot.At(c.x, c.y));
    }

    CDemoDoc* m_doc = nullptr;
    CDemoView* m_view = nullptr;
};
}  // namespace brushtest
