/*
 * Keeps a slider, an edit and a crop control at one tilt angle and commits the turned picture on
 * OK. A change can start in any of the three: OnSliderMoved, OnAngleTyped and OnFrameReleased each
 * pass the angle on to the other two. They share m_bRenderOnEdit, which is FALSE while the code
 * itself writes to the controls, so that the notifications this causes are ignored. The frame
 * holds the rotation itself, and OnOK takes the cropped picture from it.
 */
#include "DlgSlantingAmend.h"

#include "app/win/LangText.h"
#include "brushpanels/TiltAngle.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "framework/win/AfxDDX.h"
#include "imagelib/DibImage.h"
#include "panels/PanelStrip.h"
#include "panels/win/SliderPanelDlg.h"
#include "res/resource.h"

namespace {

const wchar_t kResourceName[] = L"IDD_SLANTINGAMEND";
const UINT kDescriptionId = 1084, kHighLabelId = 1083, kLowLabelId = 1082;
const int kPageStep = 5;
const int kLabelHeight = 12, kSliderHeight = 18, kEditWidth = 30, kEditHeight = 20, kTipsSize = 20;
// The end labels hold "-360" and "360" whole at the program's font.
const int kLowLabelWidth = 30, kHighLabelWidth = 26, kLabelGap = 2;
// The description ends before the tips button (at the label gap plus kTipsX).
const int kDescriptionWidth = 270, kTipsX = 260;

// Text keys are the member name followed by the resource name, so L"m_ok" gives
// "m_okIDD_SLANTINGAMEND".
CString Key(const wchar_t* member) { return CString(member) + kResourceName; }

// Controls that have no window yet are passed over, so Layout can place everything without
// checking each one.
void MoveIfMade(CWnd& control, int x, int y, int width, int height)
{
    if (control.m_hWnd)
        ::SetWindowPos(control.m_hWnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void MoveIfMade(CWnd& control, const CRect& r) { MoveIfMade(control, r.left, r.top, r.Width(), r.Height()); }

}  // namespace

// Dragging and releasing the slider share one handler, so the picture follows the drag and the
// final position is applied in the same way.
BEGIN_MESSAGE_MAP(CDlgSlantingAmend, CCropFramePanelDlg)
    ON_MESSAGE(WM_SLIDER_MOVING, OnSliderMoved)
    ON_MESSAGE(WM_SLIDER_RELEASED, OnSliderMoved)
END_MESSAGE_MAP()

CDlgSlantingAmend::CDlgSlantingAmend(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
    : CCropFramePanelDlg(IDD_SLANTINGAMEND, pDoc, reduceLarge, previewSelection, pView)
{
    SetCaption(g_dialogText.GetText(kResourceName));
    SetControlAreaPadding(27, 0);
    SetMinRightMargin(144);
    SetMinLeft(37);
    SetControlAreaSize(404, 46);
    SetCompactAreaSize(275, 46);
    SetRowHeight(20);
    SetLabelGap(12);
    SetRowGap(6);
}

CDlgSlantingAmend::~CDlgSlantingAmend()
{
    if (m_tips.m_hWnd) m_tips.DestroyWindow();
}

void CDlgSlantingAmend::DoDataExchange(CDataExchange* pDX)
{
    CCropFramePanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, kFrameId, m_frame);
    DDX_Control(pDX, kAngleSliderId, m_slider);
    DDX_Control(pDX, kAngleEditId, m_edit);
    DDX_Control(pDX, kDescriptionId, m_description);
    DDX_Control(pDX, kHighLabelId, m_highLabel);
    DDX_Control(pDX, kLowLabelId, m_lowLabel);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Control(pDX, kTipsId, m_tipsButton);
}

// ---- set-up and layout

void CDlgSlantingAmend::InitControls()
{
    // Writing "0" into the edit sends EN_CHANGE at once. With the flag down OnAngleTyped returns
    // early and does not turn a frame that is still being set up.
    m_bRenderOnEdit = FALSE;
    if (m_slider.m_hWnd) {
        m_slider.SetRange(-kTiltAngleLimit, kTiltAngleLimit);
        m_slider.SetPageStep(kPageStep);
        m_slider.SetPos(0);
    }
    if (m_edit.m_hWnd) m_edit.SetWindowText(L"0");
    if (m_frame.m_hWnd) {
        // The mode first: the picture is then framed whole.
        m_frame.SetMode(kTiltCorrect);
        m_frame.SetImage(m_pSrcImage);
    }
    if (m_hWnd) SetWindowText(GetCaption());
    if (m_ok.m_hWnd) m_ok.SetWindowText(g_dialogText.GetText(Key(L"m_ok")));
    if (m_cancel.m_hWnd) m_cancel.SetWindowText(g_dialogText.GetText(Key(L"m_cancel")));
    if (m_description.m_hWnd) m_description.SetWindowText(g_dialogText.GetText(Key(L"m_static2")));
    SkinTipsButton(m_tipsButton);
    SkinEffectButton(m_ok);
    SkinEffectButton(m_cancel);
    m_bRenderOnEdit = TRUE;
    // The flag keeps a repeated set-up from creating the tips twice, and it lets
    // PreTranslateMessage relay messages only once they exist.
    if (!m_bTipsCreated)
        m_bTipsCreated = AddPanelTips(m_tips, *this, m_tipsButton, g_dialogText.GetText(Key(L"m_static1")));
}

void CDlgSlantingAmend::Layout()
{
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    MoveIfMade(m_ok, PlaceButton(client, StripButton::Ok));
    MoveIfMade(m_cancel, PlaceButton(client, StripButton::Cancel));
    MoveIfMade(m_frame, PlacePreview(client, GetStripHeight()));
    const StripMetrics& m = GetMetrics();
    const CRect& area = GetControlArea();
    const int left = area.left, right = area.right, top = area.top;
    const int h = m.rowHeight;
    // The first row is filled from both ends and the slider takes what is left. In an area 404
    // wide starting at 0, the edit begins at 374, the high label at 346 and the slider at 32,
    // which leaves the slider 346 - 2 - 32 = 312 wide.
    const int highLeft = right - kEditWidth - kLabelGap - kHighLabelWidth;
    const int sliderLeft = left + kLowLabelWidth + kLabelGap;
    MoveIfMade(m_lowLabel, left, top + ((h - kLabelHeight) >> 1), kLowLabelWidth, kLabelHeight);
    MoveIfMade(m_slider, sliderLeft, top + ((h - kSliderHeight) >> 1), highLeft - kLabelGap - sliderLeft, kSliderHeight);
    MoveIfMade(m_highLabel, highLeft, top + ((h - kLabelHeight) >> 1), kHighLabelWidth, kLabelHeight);
    MoveIfMade(m_edit, right - kEditWidth, top + ((h - kEditHeight) >> 1), kEditWidth, kEditHeight);
    // The second row starts below the edit, the tallest control of the first. With a row height of
    // 20 and a row gap of 6 that is 6 + 0 + 20 = 26 below the top, and the 12 high description is
    // centred another 4 further down.
    const int top2 = top + m.rowGap + ((h - kEditHeight) >> 1) + kEditHeight;
    MoveIfMade(m_description, left, top2 + ((h - kLabelHeight) >> 1), kDescriptionWidth, kLabelHeight);
    MoveIfMade(m_tipsButton, left + m.labelGap + kTipsX, top2 + ((h - kTipsSize) >> 1), kTipsSize, kTipsSize);
    Invalidate(FALSE);
}

// ---- the angle

void CDlgSlantingAmend::ShowAngle(int angle)
{
    // The frame is left alone here, so a fractional rotation set by a drawn line survives while
    // the controls show a whole number.
    m_bRenderOnEdit = FALSE;
    if (m_slider.m_hWnd) m_slider.SetPos(angle);
    if (m_edit.m_hWnd) {
        CString text;
        text.Format(L"%d", angle);
        m_edit.SetWindowText(text);
    }
    m_bRenderOnEdit = TRUE;
}

LRESULT CDlgSlantingAmend::OnSliderMoved(WPARAM wParam, LPARAM)
{
    // Messages from another slider are ignored, and so are those that arrive while a handler of
    // this panel is updating the controls.
    if (UINT(wParam) != kAngleSliderId || !m_bRenderOnEdit) return 0;
    m_bRenderOnEdit = FALSE;
    const int angle = m_slider.GetPos();
    CString text;
    text.Format(L"%d", angle);
    if (m_edit.m_hWnd) m_edit.SetWindowText(text);
    if (m_frame.m_hWnd) m_frame.SetRotation(float(angle));
    m_bRenderOnEdit = TRUE;
    return 0;
}

void CDlgSlantingAmend::OnAngleTyped()
{
    if (!m_bRenderOnEdit) return;
    CString text;
    m_edit.GetWindowText(text);
    const TypedAngle typed = ReadTypedAngle(text);
    // A text that is not a number changes nothing yet: slider and picture keep the last angle
    // while the user goes on typing, and OnAngleLeft settles the matter when the edit loses the
    // focus.
    if (!typed.number) return;
    m_bRenderOnEdit = FALSE;
    // The text is replaced only when the reading asks for it, because SetWindowText moves the
    // caret to the start. SetSel then puts it behind the last character, for "-45" at position 3.
    if (typed.rewrite) {
        CString shown;
        shown.Format(L"%d", typed.value);
        m_edit.SetWindowText(shown);
        m_edit.SetSel(shown.GetLength(), shown.GetLength());
    }
    if (m_slider.m_hWnd) m_slider.SetPos(typed.value);
    if (m_frame.m_hWnd) m_frame.SetRotation(float(typed.value));
    m_bRenderOnEdit = TRUE;
}

void CDlgSlantingAmend::OnAngleLeft()
{
    // A text still no number when the edit is left gives way to the angle
    // the picture is turned by.
    CString text;
    m_edit.GetWindowText(text);
    // The slider serves as the record of the last accepted angle, since a text that was no number
    // never reached it.
    if (!ReadTypedAngle(text).number) ShowAngle(m_slider.GetPos());
}

void CDlgSlantingAmend::OnFrameReleased()
{
    if (!m_pDoc) return;
    // Lines drawn one after another add up; past a whole turn the picture
    // is the same as within it, and the slider can only show that.
    const float rotation = m_frame.GetRotation();
    const float within = WithinOneTurn(rotation);
    // The frame is set again only if the angle really changed; a rotation already within one turn
    // stays exactly as drawn.
    if (within != rotation) m_frame.SetRotation(within);
    ShowAngle(ShownAngle(rotation));
    m_pDoc->NotifyFrame(kChangeVisibleArea);
}

BOOL CDlgSlantingAmend::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (lParam && code == EN_CHANGE && id == kAngleEditId) {
        OnAngleTyped();
        return TRUE;
    }
    if (lParam && code == EN_KILLFOCUS && id == kAngleEditId) {
        OnAngleLeft();
        return TRUE;
    }
    if (lParam && code == BN_CLICKED && id == kFrameId) {
        OnFrameReleased();
        return TRUE;
    }
    return CCropFramePanelDlg::OnCommand(wParam, lParam);
}

BOOL CDlgSlantingAmend::PreTranslateMessage(MSG* pMsg)
{
    // The tips see the message before the base class does, so they still get it if the base
    // handles it and ends its processing.
    if (m_bTipsCreated) m_tips.RelayEvent(pMsg);
    return CCropFramePanelDlg::PreTranslateMessage(pMsg);
}

// ---- OK

void CDlgSlantingAmend::OnOK()
{
    // Without a document or images there is nothing to crop, and the decision is left to the base
    // class. Otherwise both a missing crop and a copy that leaves the working image invalid count
    // as failure.
    bool cropped = true;
    if (m_pDoc && HasImages()) {
        const CDibImage* turned = m_frame.GetCroppedImage();
        // Into the same picture, which the base commits.
        if (turned) m_pWorkImage->Copy(*turned);
        cropped = turned && m_pWorkImage->IsValid();
    }
    // The result has to be set before the base runs, as that is where the commit takes place. It
    // is put back to TRUE afterwards so that one failure does not affect the next attempt.
    if (!cropped) SetRenderResult(FALSE);
    CCropFramePanelDlg::OnOK();
    SetRenderResult(TRUE);
}

void CDlgSlantingAmend::OnWorkImageChanged()
{
    // The layer's picture the control turns is replaced on commit.
    if (!m_pWorkImage) m_frame.SetImage(nullptr);
}
