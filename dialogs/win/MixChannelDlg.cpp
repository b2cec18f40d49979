/*
 * Lets the user weigh red, green, blue and a constant into each output channel, or into one grey,
 * and shows the result on the display copy. The weights live in m_table, one row per output, and
 * the sliders and edits show the row CurrentRow picks. A released slider writes its edit, the
 * edit's change notice sets the slider, and Preview stores the four positions and mixes from the
 * backup. Updates that must not start this chain hold an EditCoupling::Quiet. OK applies the same
 * table to the layer's picture.
 */
#include "MixChannelDlg.h"

#include "ToolDialogLook.h"
#include "document/win/DemoDoc.h"
#include "res/resource.h"

#include <algorithm>
#include <iterator>

namespace {

// Index i means the same input in kSliders, kEdits and a table row: red, green, blue, then the
// constant.
const int kSliders[4] = {IDC_MIX_RED, IDC_MIX_GREEN, IDC_MIX_BLUE, IDC_MIX_CONSTANT};
const int kEdits[4] = {IDC_MIX_RED_EDIT, IDC_MIX_GREEN_EDIT, IDC_MIX_BLUE_EDIT, IDC_MIX_CONSTANT_EDIT};
const int kLabels[10] = {IDC_TOOL_TEXT1, IDC_TOOL_TEXT2, IDC_TOOL_TEXT3, IDC_TOOL_TEXT4, IDC_TOOL_TEXT5,
                         IDC_TOOL_TEXT6, IDC_TOOL_TEXT7, IDC_TOOL_TEXT8, IDC_TOOL_TEXT9, IDC_TOOL_TEXT10};
const int kOpening[4] = {100, 0, 0, 0};

int IndexOf(const int (&ids)[4], int id)
{
    for (int i = 0; i < 4; ++i)
        if (ids[i] == id) return i;
    return -1;
}

}  // namespace

// The two ranges cover the IDs from the red edit to the constant edit, so the other two edits must
// lie between them; IndexOf turns away any other ID.
BEGIN_MESSAGE_MAP(CMixChannelDlg, CZTDialog)
    ON_MESSAGE(WM_SLIDER_MOVING, OnSliderMoving)
    ON_MESSAGE(WM_SLIDER_RELEASED, OnSliderReleased)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_MIX_RED_EDIT, IDC_MIX_CONSTANT_EDIT, OnEditChange)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_MIX_RED_EDIT, IDC_MIX_CONSTANT_EDIT, OnEditLeft)
    ON_CBN_SELCHANGE(IDC_MIX_PRESET, OnPreset)
    ON_CBN_SELCHANGE(IDC_MIX_OUTPUT, OnOutput)
    ON_BN_CLICKED(IDC_MIX_MONOCHROME, OnMonochrome)
END_MESSAGE_MAP()

CMixChannelDlg::CMixChannelDlg(CWnd* pParent) : CZTDialog(IDD_MIXCHANNEL, pParent) {}

void CMixChannelDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MIX_PRESET, m_presets);
    DDX_Control(pDX, IDC_MIX_OUTPUT, m_outputs);
    for (int i = 0; i < 4; ++i) DDX_Control(pDX, kSliders[i], m_sliders[i]);
    for (int i = 0; i < 10; ++i) DDX_Control(pDX, kLabels[i], m_labels[i]);
    DDX_Control(pDX, IDC_MIX_MONOCHROME, m_monochrome);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
}

BOOL CMixChannelDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    SetKeyedTexts(*this, {{0, L"IDD_MIXCHANNEL"},
                          {IDC_TOOL_TEXT1, L"m_static1IDD_MIXCHANNEL"},
                          {IDC_TOOL_TEXT2, L"m_static2IDD_MIXCHANNEL"},
                          {IDC_TOOL_TEXT3, L"m_static3IDD_MIXCHANNEL"},
                          {IDC_TOOL_TEXT4, L"m_static4IDD_MIXCHANNEL"},
                          {IDC_TOOL_TEXT5, L"m_static5IDD_MIXCHANNEL"},
                          {IDC_TOOL_TEXT6, L"m_static6IDD_MIXCHANNEL"},
                          {IDC_TOOL_TEXT7, L"m_static7IDD_MIXCHANNEL"},
                          {IDC_TOOL_TEXT8, L"m_static8IDD_MIXCHANNEL"},
                          {IDC_TOOL_TEXT9, L"m_static9IDD_MIXCHANNEL"},
                          {IDC_TOOL_TEXT10, L"m_static10IDD_MIXCHANNEL"},
                          {IDC_MIX_MONOCHROME, L"m_onecolorIDD_MIXCHANNEL"},
                          {IDOK, L"m_okIDD_MIXCHANNEL"},
                          {IDCANCEL, L"m_cancelIDD_MIXCHANNEL"}});
    m_presets.SetLeftAlign(TRUE);
    FillListFromKeys(m_presets, {L"m_default0IDD_MIXCHANNEL", L"m_default1IDD_MIXCHANNEL", L"m_default2IDD_MIXCHANNEL",
                                 L"m_default3IDD_MIXCHANNEL", L"m_default4IDD_MIXCHANNEL", L"m_default5IDD_MIXCHANNEL",
                                 L"m_default6IDD_MIXCHANNEL", L"m_default7IDD_MIXCHANNEL"});
    m_outputs.SetLeftAlign(TRUE);
    ShowOutputs(false);
    SkinToolButtons({&m_ok, &m_cancel});
    for (int i = 0; i < 4; ++i) SetUpSlider(m_sliders[i], -kMixWeightLimit, kMixWeightLimit, 10, kOpening[i]);
    ShowWeights(kOpening);
    m_table = MixTable::Identity();
    return TRUE;
}

// No selection, -1, is held to row 0; in monochrome the list's selection does not matter.
int CMixChannelDlg::CurrentRow() const
{
    return Monochrome() ? kMixMono : std::max(0, std::min(2, m_outputs.GetCurSel()));
}

// Quiet is needed because a change notice from the first edit would run OnEditChange, which
// selects the custom preset and stores all four sliders while the last three still hold the
// previous row's weights.
void CMixChannelDlg::ShowWeights(const int (&weights)[4])
{
    EditCoupling::Quiet quiet(m_coupling);
    for (int i = 0; i < 4; ++i) {
        m_sliders[i].SetPos(weights[i]);
        ShowNumber(*this, kEdits[i], weights[i]);
    }
}

void CMixChannelDlg::ShowOutputs(bool monochrome)
{
    if (monochrome)
        FillListFromKeys(m_outputs, {L"m_colorchannel3IDD_MIXCHANNEL"});
    else
        FillListFromKeys(m_outputs, {L"m_colorchannel0IDD_MIXCHANNEL", L"m_colorchannel1IDD_MIXCHANNEL",
                                     L"m_colorchannel2IDD_MIXCHANNEL"});
}

// The source must stay unmixed to the end, so it has to be another picture than the destination:
// the previews pass the backup, OK the layer's picture with a fresh copy.
void CMixChannelDlg::Mix(const CDibImage& source, CDibImage& destination)
{
    if (Monochrome()) {
        const int* w = m_table.row[kMixMono];
        m_processor.ChannelMixer(&source, &source, &destination, 1, 0, w[0], w[1], w[2], w[3]);
        return;
    }
    // Each output from the untouched pixels: in one pass over a 24-bit
    // picture; a palette picture takes its nearest colours after each
    // output, so it gets one pass per output, the others kept.
    if (destination.GetBpp() == 24) {
        double weights[3][4];
        for (int out = kMixRed; out <= kMixBlue; ++out) std::copy_n(m_table.row[out], 4, weights[out]);
        m_processor.ChannelMixerRgb(&source, &destination, weights);
        return;
    }
    for (int out = kMixRed; out <= kMixBlue; ++out) {
        const int* w = m_table.row[out];
        // The destination is also the second input, which carries the outputs already written into
        // the next pass. Rows count from 0 and the mixer's outputs from 1, so row 0 is passed as
        // 1.
        m_processor.ChannelMixer(&source, &destination, &destination, 2, out + 1, w[0], w[1], w[2], w[3]);
    }
}

// Rewrites only the row on show: with the second output selected, the first and third keep their
// stored weights and still take part in the mix.
void CMixChannelDlg::Preview()
{
    // The table takes what the sliders show: a typed value beyond their
    // range counts as their end.
    for (int i = 0; i < 4; ++i) m_table.row[CurrentRow()][i] = m_sliders[i].GetPos();
    m_preview.Preview([this](CDibImage& image) { Mix(*m_preview.Backup(), image); });
}

// The number follows the thumb during a drag, but Quiet keeps the picture and the table unchanged
// until the release.
LRESULT CMixChannelDlg::OnSliderMoving(WPARAM wParam, LPARAM lParam)
{
    const int i = IndexOf(kSliders, int(wParam));
    if (i < 0) return 0;
    EditCoupling::Quiet quiet(m_coupling);
    ShowNumber(*this, kEdits[i], int(lParam));
    return 0;
}

LRESULT CMixChannelDlg::OnSliderReleased(WPARAM wParam, LPARAM lParam)
{
    const int i = IndexOf(kSliders, int(wParam));
    if (i < 0) return 0;
    m_presets.SetCurSel(kMixCustomPreset);
    // Deliberately without Quiet: the edit's change notice reaches OnEditChange, which sets the
    // slider and runs the preview. Silencing it would leave the released value out of the table.
    ShowNumber(*this, kEdits[i], int(lParam));
    CaretToEnd(*this, kEdits[i]);
    return 0;
}

void CMixChannelDlg::OnEditChange(UINT nID)
{
    const int i = IndexOf(kEdits, int(nID));
    int typed = 0;
    // Text that is not a number yet, such as an emptied box, leaves the slider, table and picture
    // as they were. The window check covers notices that come before the slider is attached.
    if (i < 0 || !m_coupling.TakesEdits() || !m_sliders[i].m_hWnd || !TypedNumber(*this, int(nID), typed)) return;
    m_presets.SetCurSel(kMixCustomPreset);
    m_sliders[i].SetPos(typed);
    Preview();
}

// Puts the slider's position back into the box, so that unfinished or out-of-range text gives way
// to the weight really in use.
void CMixChannelDlg::OnEditLeft(UINT nID)
{
    const int i = IndexOf(kEdits, int(nID));
    if (i >= 0 && m_sliders[i].m_hWnd) ShowHeldNumber(*this, m_coupling, int(nID), m_sliders[i].GetPos());
}

void CMixChannelDlg::OnPreset()
{
    const int preset = m_presets.GetCurSel();
    int weights[4];
    if (MonochromePreset(preset, weights)) {
        m_table = MixTable();
        // The check box is set before the preview because Mix and CurrentRow read the mode from
        // it.
        m_monochrome.SetCheck(BST_CHECKED);
        ShowOutputs(true);
        ShowWeights(weights);
        std::copy(std::begin(weights), std::end(weights), m_table.row[kMixMono]);
        m_preview.Preview([this](CDibImage& image) { Mix(*m_preview.Backup(), image); });
    } else if (preset == 0) {
        m_table = MixTable::Identity();
        m_monochrome.SetCheck(BST_UNCHECKED);
        ShowOutputs(false);
        ShowWeights(kOpening);
        // The identity mix changes nothing, so the backup is shown as it is, without a pass over
        // the pixels.
        m_preview.Restore();
        m_preview.Redraw();
    }
    Invalidate();
}

void CMixChannelDlg::OnOutput()
{
    int weights[4];
    std::copy(m_table.row[CurrentRow()], m_table.row[CurrentRow()] + 4, weights);
    ShowWeights(weights);
}

void CMixChannelDlg::OnMonochrome()
{
    m_presets.SetCurSel(kMixCustomPreset);
    if (Monochrome()) {
        ShowOutputs(true);
        SwitchToMonochrome(m_table);
        ShowWeights(m_table.row[kMixMono]);
        m_preview.Preview([this](CDibImage& image) { Mix(*m_preview.Backup(), image); });
    } else {
        ShowOutputs(false);
        SwitchToColour(m_table);
    }
}

void CMixChannelDlg::OnOK()
{
    m_processor.m_hProgressWnd = m_preview.ProgressWindow();
    // Mixes the layer's own picture, not the display copy. If the commit fails, Commit has already
    // restored and redrawn the display.
    m_preview.Commit(L"通道混合", [this](const CDibImage& source, CDibImage& copy) { Mix(source, copy); });
    EndDialog(IDOK);
}

void CMixChannelDlg::OnCancel()
{
    m_preview.Restore();
    m_preview.Redraw();
    EndDialog(IDCANCEL);
}
