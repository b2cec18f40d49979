/*
 * Keeps an opacity slider, a percent edit and a background list in step and hands their values to
 * the art-photo panel. A change in either opacity control is written to both under m_quiet, then
 * passed on through ArtPanel. When another panel is shown, the flow turns round and the controls
 * take its opacity, while a new panel gets the background and opacity before its material.
 */
#include "ArtComposeBar.h"

#include "DlgArtPhoto.h"

#include "app/AppFolder.h"

using namespace materialbar;

namespace {

const int kFullOpacity = 100;
const wchar_t kBackgroundFolder[] = L"\\艺术照背景素材";

}  // namespace

BEGIN_MESSAGE_MAP(CArtComposeBar, CMaterialBarDlg)
    ON_CBN_SELCHANGE(kArtBackgroundCombo, OnBackgroundChosen)
    ON_EN_CHANGE(kOpacityEdit, OnOpacityTyped)
    ON_EN_KILLFOCUS(kOpacityEdit, OnOpacityLeft)
    ON_MESSAGE(WM_SLIDER_MOVING, OnSliderMoved)
    ON_MESSAGE(WM_SLIDER_RELEASED, OnSliderMoved)
END_MESSAGE_MAP()

CArtComposeBar::CArtComposeBar(CWnd* pParent) : CMaterialBarDlg(ArtComposeBarSpec(), pParent) {}

BOOL CArtComposeBar::OnInitDialog()
{
    CMaterialBarDlg::OnInitDialog();
    const int labels[] = {kOpacityZeroLabel, kOpacityFullLabel, kArtPromptLabel};
    for (int i = 0; i < 3; ++i) m_opacityLabels[i].SubclassDlgItem(labels[i], this);
    if (m_background.SubclassDlgItem(kArtBackgroundCombo, this)) {
        m_background.SetUp({});
        m_background.Rebuild(GetDocument());
    }
    if (m_slider.SubclassDlgItem(kOpacitySlider, this)) {
        m_slider.SetRange(0, kFullOpacity);
        m_slider.SetPageStep(1);
    }
    m_edit.SubclassDlgItem(kOpacityEdit, this);
    // Runs after the slider's range is set, so that 100 is a valid position.
    ShowOpacity(kFullOpacity);
    return TRUE;
}

// Null when no panel is held or the held one is of another kind, so callers test it.
CDlgArtPhoto* CArtComposeBar::ArtPanel() const { return dynamic_cast<CDlgArtPhoto*>(HeldPanel()); }

int CArtComposeBar::SliderOpacity() const { return m_slider.m_hWnd ? m_slider.GetPos() : kFullOpacity; }

void CArtComposeBar::ShowOpacity(int percent)
{
    // SetWindowText sends EN_CHANGE before it returns, so without the flag OnOpacityTyped would
    // run in the middle and push the value to the panel.
    m_quiet = true;
    if (m_slider.m_hWnd) m_slider.SetPos(percent);
    if (m_edit.m_hWnd) {
        CString text;
        text.Format(L"%d%%", percent);
        m_edit.SetWindowText(text);
    }
    m_quiet = false;
}

void CArtComposeBar::Reset()
{
    ShowOpacity(kFullOpacity);
    CMaterialBarDlg::Reset();
}

void CArtComposeBar::OnDocumentsChanged(CDemoDoc* leaving) { m_background.Rebuild(GetDocument(), leaving); }

void CArtComposeBar::ShowPanelState(CCompositionPanelDlg* panel)
{
    auto* art = dynamic_cast<CDlgArtPhoto*>(panel);
    if (!art) {
        // A panel of another kind, or none, has no opacity to show, so the controls go back to
        // 100.
        ShowOpacity(kFullOpacity);
        return;
    }
    ShowOpacity(art->GetOpacity());
}

void CArtComposeBar::OnBackgroundChosen()
{
    const int selection = m_background.GetCurSel();
    // Cancelled or not loaded, the selection stays on the last item.
    if (m_background.IsPromptItem(selection) && !m_background.PromptForPicture(g_strAppFolder + kBackgroundFolder))
        return;
    // The selection is read again because a successful prompt inserts the new picture and selects
    // it.
    if (CDlgArtPhoto* panel = ArtPanel()) panel->SetBackground(m_background.PictureAt(m_background.GetCurSel()));
}

void CArtComposeBar::OnOpacityTyped()
{
    if (m_quiet || !m_edit.m_hWnd) return;
    CString typed;
    m_edit.GetWindowText(typed);
    const OpacityText shown = TypedOpacity(typed);
    // An emptied edit or a lone sign waits for the digits; the opacity
    // stays meanwhile.
    if (shown.begun) return;
    m_quiet = true;
    if (m_slider.m_hWnd) m_slider.SetPos(shown.value);
    m_edit.SetWindowText(shown.text);
    // Replacing the text loses the caret's place, so it is set again from what TypedOpacity worked
    // out.
    m_edit.SetSel(shown.caret, shown.caret);
    m_quiet = false;
    if (CDlgArtPhoto* panel = ArtPanel()) panel->SetOpacity(SliderOpacity());
}

void CArtComposeBar::OnOpacityLeft()
{
    if (!m_edit.m_hWnd) return;
    CString typed;
    m_edit.GetWindowText(typed);
    // Left without a number, the edit shows the opacity it kept.
    if (TypedOpacity(typed).begun) ShowOpacity(SliderOpacity());
}

LRESULT CArtComposeBar::OnSliderMoved(WPARAM, LPARAM)
{
    if (m_quiet) return 0;
    const int percent = SliderOpacity();
    ShowOpacity(percent);
    if (CDlgArtPhoto* panel = ArtPanel()) panel->SetOpacity(percent);
    return 0;
}

void CArtComposeBar::GiveNewPanel(CCompositionPanelDlg& panel, int index, const CString& path)
{
    auto* art = dynamic_cast<CDlgArtPhoto*>(&panel);
    if (!art) return;
    // Background and opacity go first, so they are already set when the panel takes the material.
    art->SetBackground(m_background.PictureAt(m_background.GetCurSel()));
    art->SetOpacity(SliderOpacity());
    art->TakeMaterial(index, path);
}
