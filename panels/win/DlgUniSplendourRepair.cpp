#include "DlgUniSplendourRepair.h"

namespace {

const int kLabelWidth = 60, kLabelHeight = 12, kHeadWidth = 40, kSliderOffset = 55, kEditWidth = 30;
// The rows (red left/right, red up/down, green left/right, green up/down)
// by column and line: the heads on line 0, up/down on 1, left/right on 2.
const int kRowColumn[4] = {0, 0, 1, 1};
const int kRowLine[4] = {2, 1, 2, 1};
// The extras: the two heads, the explanation and the tips button.
const int kExtraColumn[4] = {0, 1, 0, 0};
const int kExtraLine[4] = {0, 0, 3, 3};
const int kNoteWidth = 240, kTipsX = 220, kTipsSize = 20;

void Move(CWnd& control, const CRect& rect)
{
    if (control.m_hWnd) ::SetWindowPos(control.m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                       SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CDlgUniSplendourRepair::CDlgUniSplendourRepair(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
    : CSliderPanelDlg(*FindSliderPanelSpec(kUniSplendourRepairPanel), pDoc, reduceLarge, previewSelection, pView)
{
}

void CDlgUniSplendourRepair::Layout()
{
    // The buttons, the preview and a first placing of the rows.
    CSliderPanelDlg::Layout();
    if (!m_hWnd) return;
    const StripMetrics& m = GetMetrics();
    const CRect& area = GetControlArea();
    const int width = (area.Width() - m.labelGap) / 2;
    const CRect columns[2] = {CRect(area.left, area.top, area.left + width, area.bottom),
                              CRect(area.left + m.labelGap + width, area.top, area.right, area.bottom)};
    for (size_t i = 0; i < 4; ++i) {
        const RowRects rects = PlaceRow(m, columns[kRowColumn[i]], RowTop(m, area.top, kRowLine[i]), kLabelWidth,
                                        kLabelHeight, kSliderOffset, kEditWidth);
        Move(Label(i), rects.label);
        Move(Slider(i), rects.slider);
        Move(Edit(i), rects.edit);
    }
    for (size_t i = 0; i < 4; ++i) {
        const bool tips = GetSpec().extras[i].kind == ExtraKind::Tips;
        const int x = tips ? m.labelGap + kTipsX : 0;
        const int w = tips ? kTipsSize : i < 2 ? kHeadWidth : kNoteWidth;
        Move(Extra(i), PlaceInRow(m, columns[kExtraColumn[i]], RowTop(m, area.top, kExtraLine[i]), x, w,
                                  tips ? kTipsSize : kLabelHeight));
    }
    if (Preview().m_hWnd) Preview().FitImageToWindow();
}
