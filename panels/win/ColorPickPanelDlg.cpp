/*
 * Runs a panel of three slider-and-edit rows whose control ids, ranges, texts and render function
 * come from a spec. A moving slider only rewrites its edit; releasing it, or typing a number,
 * renders the source picture into the working one. Typed numbers go into the slider first, because
 * Render takes its values from the sliders and not from the edits. m_bCommit is off while the
 * panel itself writes an edit, so that such a write is not taken for typing.
 */
#include "ColorPickPanelDlg.h"

#include "SliderPanelDlg.h"
#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "framework/win/AfxDDX.h"
#include "panels/SliderValue.h"
#include "skin/NumberText.h"

namespace {

const wchar_t kTipsSkin[] = L"\\data\\images\\TipsButton.png";
const int kTipsFrames = 4, kTipsCorner = 0;
const int kNoHidePoll = -1;
const int kLabelWidth = 60, kLabelHeight = 12, kSliderOffset = 55, kEditWidth = 34;
const int kNoteHeight = 12, kTipsLeft = 260, kTipsSize = 20;

}  // namespace

BEGIN_MESSAGE_MAP(CColorPickPanelDlg, CBeforeAfterPanelDlg)
    ON_MESSAGE(WM_SLIDER_MOVING, OnSliderMoving)
    ON_MESSAGE(WM_SLIDER_RELEASED, OnSliderReleased)
END_MESSAGE_MAP()

CColorPickPanelDlg::CColorPickPanelDlg(const ColorPickPanelSpec& spec, CDemoDoc* pDoc, int reduceLarge,
                                       int previewSelection, CWnd* pView)
    : CBeforeAfterPanelDlg(spec.templateId, spec.resourceName, spec.metrics, pDoc, reduceLarge, previewSelection,
                           pView),
      m_spec(spec)
{
    // Pure red until the first pick.
    SetReference({255, 0, 0});
}

CColorPickPanelDlg::~CColorPickPanelDlg()
{
    // The tip window goes here, while the button it describes and the rest of the panel still
    // exist.
    if (m_tips.m_hWnd) m_tips.DestroyWindow();
}

void CColorPickPanelDlg::DoDataExchange(CDataExchange* pDX)
{
    CBeforeAfterPanelDlg::DoDataExchange(pDX);
    for (int i = 0; i < kColorPickRows; ++i) {
        const ColorPickRow& row = m_spec.rows[i];
        DDX_Control(pDX, int(row.label), m_rows[i].label);
        DDX_Control(pDX, int(row.slider), m_rows[i].slider);
        DDX_Control(pDX, int(row.edit), m_rows[i].edit);
    }
    DDX_Control(pDX, int(m_spec.noteId), m_note);
    // With a tips id of 0 the button is never attached, and its null m_hWnd makes the later steps
    // pass it by.
    if (m_spec.tipsId) DDX_Control(pDX, int(m_spec.tipsId), m_tipsButton);
}

void CColorPickPanelDlg::InitControls()
{
    SetTexts({{&m_rows[0].label, m_spec.rows[0].labelMember},
              {&m_rows[1].label, m_spec.rows[1].labelMember},
              {&m_rows[2].label, m_spec.rows[2].labelMember},
              {&m_note, m_spec.noteMember},
              {&m_ok, L"m_ok"},
              {&m_cancel, L"m_cancel"}});
    if (m_tipsButton.m_hWnd) {
        m_tipsButton.SetSkin(g_strAppFolder + kTipsSkin, kTipsFrames, kTipsCorner);
        m_tipsButton.SetWindowText(L"");
    }
    for (int i = 0; i < kColorPickRows; ++i) {
        const ColorPickRow& row = m_spec.rows[i];
        if (m_rows[i].slider.m_hWnd) {
            // The range goes in before the default, so the position is set against the row's own
            // limits.
            m_rows[i].slider.SetRange(row.min, row.max);
            m_rows[i].slider.SetPageStep(row.page);
            m_rows[i].slider.SetPos(row.def);
        }
        // Outside the slider test on purpose: a row without a slider still shows its default in
        // the edit.
        WriteEdit(i);
    }
    SetProgressWindow();
    // The right pane borrows the working image itself, so after a render the view needs only a
    // repaint, not a new picture.
    if (HasImages()) ShowPictures(m_pSrcImage, m_pWorkImage, true);
    // A second call finds m_bTipReady set and does not create the window again. The flag is set
    // only after Create succeeded, because PreTranslateMessage relays messages on the strength of
    // it.
    if (m_spec.tipsId && !m_bTipReady && m_tipsButton.m_hWnd && m_tips.Create(this)) {
        m_tips.m_nHideCheck = kNoHidePoll;
        // The text table already turns "\n" into line breaks.
        m_tips.AddTool(&m_tipsButton, g_dialogText.GetText(Key(m_spec.tipsMember)));
        m_bTipReady = true;
    }
}

void CColorPickPanelDlg::LayoutArea()
{
    const StripMetrics& m = GetMetrics();
    const CRect& area = GetControlArea();
    for (int i = 0; i < kColorPickRows; ++i) {
        const RowRects rects =
            PlaceRow(m, area, RowTop(m, area.top, i), kLabelWidth, kLabelHeight, kSliderOffset, kEditWidth);
        MoveIfMade(m_rows[i].label, rects.label);
        MoveIfMade(m_rows[i].slider, rects.slider);
        MoveIfMade(m_rows[i].edit, rects.edit);
    }
    // The rows are numbered from 0, so kColorPickRows is the first row below the sliders; the note
    // and the tips button share it.
    const int noteTop = RowTop(m, area.top, kColorPickRows);
    MoveIfMade(m_note, CRect(CPoint(area.left, noteTop), CSize(m_spec.noteWidth, kNoteHeight)));
    MoveIfMade(m_tipsButton, PlaceInRow(m, area, noteTop, m.labelGap + kTipsLeft, kTipsSize, kTipsSize));
}

void CColorPickPanelDlg::Render()
{
    // The render while the panel sets up is skipped: the right pane starts
    // as the picture as it is.
    if (!IsInitialized() || !HasImages()) return;
    // Counted before the effect runs, so a render that fails counts as well.
    ++m_nRenderCount;
    int positions[kColorPickRows];
    for (int i = 0; i < kColorPickRows; ++i)
        positions[i] = m_rows[i].slider.m_hWnd ? m_rows[i].slider.GetPos() : m_spec.rows[i].def;
    SetRenderResult(m_spec.render(m_processor, *m_pSrcImage, *m_pWorkImage, positions, GetReference()) ? TRUE : FALSE);
    if (m_view.m_hWnd) m_view.Invalidate(FALSE);
}

BOOL CColorPickPanelDlg::PreTranslateMessage(MSG* pMsg)
{
    // The tip only gets to see the message; it still goes on to the base and its control.
    if (m_bTipReady) m_tips.RelayEvent(pMsg);
    return CBeforeAfterPanelDlg::PreTranslateMessage(pMsg);
}

int CColorPickPanelDlg::RowOfSlider(UINT id) const
{
    // Slider messages carry the control's id. The callers test for -1 before they use the result
    // as an index.
    for (int i = 0; i < kColorPickRows; ++i)
        if (m_spec.rows[i].slider == id) return i;
    return -1;
}

void CColorPickPanelDlg::WriteEdit(int row)
{
    // The edit's change then renders nothing.
    const BOOL commit = m_bCommit;
    // SetWindowText sends EN_CHANGE before it returns, so the flag has to be off during the call.
    // The earlier value is put back rather than TRUE, so a write inside an already muted stretch
    // does not end it.
    m_bCommit = FALSE;
    const int pos = m_rows[row].slider.m_hWnd ? m_rows[row].slider.GetPos() : m_spec.rows[row].def;
    if (m_rows[row].edit.m_hWnd) m_rows[row].edit.SetWindowText(FormatPosition(ValueFormat::Whole, pos));
    m_bCommit = commit;
}

LRESULT CColorPickPanelDlg::OnSliderMoving(WPARAM wParam, LPARAM)
{
    const int row = RowOfSlider(UINT(wParam));
    if (row >= 0) WriteEdit(row);
    return 0;
}

LRESULT CColorPickPanelDlg::OnSliderReleased(WPARAM wParam, LPARAM)
{
    const int row = RowOfSlider(UINT(wParam));
    if (row < 0) return 0;
    // Once, whether or not the edit reports an unchanged text.
    WriteEdit(row);
    Render();
    return 0;
}

void CColorPickPanelDlg::OnEditChanged(int row)
{
    if (!m_bCommit || !m_rows[row].edit.m_hWnd) return;
    CString text;
    m_rows[row].edit.GetWindowText(text);
    // A number still being typed waits, the slider and the picture as they were.
    if (IsNumberBegun(text)) return;
    const ColorPickRow& spec = m_spec.rows[row];
    // The edit is not rewritten here, so the typed text and the caret stay as the user left them.
    if (m_rows[row].slider.m_hWnd) m_rows[row].slider.SetPos(ParsePosition(ValueFormat::Whole, text, spec.min, spec.max));
    Render();
}

void CColorPickPanelDlg::OnEditLeft(int row)
{
    // Left with no number in it, the edit shows the slider's value again.
    CString text;
    m_rows[row].edit.GetWindowText(text);
    // A complete number needs nothing here: OnEditChanged took it over as it was typed.
    if (IsNumberBegun(text)) WriteEdit(row);
}

BOOL CColorPickPanelDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Both notifications are matched by the edit's id, and a matched one ends here without
    // reaching the base.
    if (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == EN_KILLFOCUS)
        for (int i = 0; i < kColorPickRows; ++i)
            if (LOWORD(wParam) == m_spec.rows[i].edit) {
                if (HIWORD(wParam) == EN_CHANGE) OnEditChanged(i);
                else OnEditLeft(i);
                return TRUE;
            }
    return CBeforeAfterPanelDlg::OnCommand(wParam, lParam);
}
