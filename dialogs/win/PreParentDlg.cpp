/*
 * Lets the user choose printer, paper, orientation, size and position for one picture, shows the
 * page in a child preview and sends the print job. Choosing a printer sets the paper, orientation
 * and resolution, from which the picture's print size follows; handlers update these members first
 * and then pass them on with TellPreviewEverything and FitAndCentre. Placement and paper sizes are
 * held in tenths of a millimetre, while the boxes show whole millimetres. m_picture stays the
 * untouched source and m_work is the gamma-corrected copy that is previewed and printed. m_ready
 * is 1 only when user input may be handled, so the dialog's own writes to its controls do not come
 * back as edits.
 */
#include "PreParentDlg.h"

#include "ToolDialogLook.h"
#include "app/win/LangText.h"
#include "imagelib/DibImage.h"
#include "res/resource.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CPreParentDlg, CZTDialog)
    ON_CBN_SELCHANGE(IDC_PRINT_PRINTER, OnPrinterChanged)
    ON_CBN_SELCHANGE(IDC_PRINT_PAPER, OnPaperChanged)
    ON_CBN_SELCHANGE(IDC_PRINT_OUTPUT_SIZE, OnOutputSizeChanged)
    ON_BN_CLICKED(IDC_PRINT_PROPERTIES, OnPrinterProperties)
    ON_BN_CLICKED(IDC_PRINT_CENTRE, OnCentreClicked)
    ON_BN_CLICKED(IDC_PRINT_FIT, OnFitClicked)
    ON_BN_CLICKED(IDC_PRINT_PORTRAIT, OnPortraitClicked)
    ON_BN_CLICKED(IDC_PRINT_LANDSCAPE, OnLandscapeClicked)
    ON_BN_CLICKED(IDC_PRINT_RESET, OnReset)
    ON_MESSAGE(WM_SPIN_CHANGED, OnNumberChanged)
    ON_MESSAGE(WM_SLIDER_MOVING, OnGammaMoving)
    ON_MESSAGE(WM_SLIDER_RELEASED, OnGammaReleased)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Slider positions are thousandths, so 1000 is gamma 1.000, which leaves the picture unchanged.
constexpr int kGammaStart = 1000;
// Entry i is bound to m_labels[i] in DoDataExchange, which counts on eight entries. Texts 4 and 7
// are left out because they are the group boxes.
constexpr int kLabels[] = {IDC_TOOL_TEXT1, IDC_TOOL_TEXT2, IDC_TOOL_TEXT3, IDC_TOOL_TEXT5,
                           IDC_TOOL_TEXT6, IDC_TOOL_TEXT8, IDC_TOOL_TEXT9, IDC_TOOL_TEXT10};

// The right-hand column from the top: each row its controls left to right
// (width 0: the rest of the row) and the row's height; a gap follows.
struct ColumnItem {
    int id, width;
};
const struct {
    // An unused slot has id 0, and LayOut ends the row there.
    ColumnItem items[3];
    int height, gap;
} kColumn[] = {
    {{{IDC_TOOL_TEXT1, 0}}, 14, 2},
    {{{IDC_PRINT_PRINTER, 0}}, 300, 4},
    {{{IDC_PRINT_PROPERTIES, 90}}, 24, 8},
    {{{IDC_PRINT_RESOLUTION_LABEL, 0}}, 14, 2},
    {{{IDC_PRINT_RESOLUTION, 0}}, 300, 8},
    {{{IDC_TOOL_TEXT2, 0}}, 14, 2},
    {{{IDC_PRINT_PAPER, 0}}, 300, 8},
    {{{IDC_TOOL_TEXT3, 70}, {IDC_PRINT_COPIES, 60}}, 20, 8},
    {{{IDC_TOOL_TEXT4, 0}}, 0, 0},  // the margins group spans the next three rows
    {{{IDC_PRINT_CENTRE, 0}}, 16, 6},
    {{{IDC_TOOL_TEXT5, 30}, {IDC_PRINT_TOP, 70}, {IDC_PRINT_MM1, 30}}, 20, 4},
    {{{IDC_TOOL_TEXT6, 30}, {IDC_PRINT_LEFT, 70}, {IDC_PRINT_MM2, 30}}, 20, 14},
    {{{IDC_TOOL_TEXT7, 0}}, 0, 0},  // the output group spans the next five rows
    {{{IDC_PRINT_FIT, 0}}, 16, 4},
    {{{IDC_TOOL_TEXT8, 0}}, 14, 2},
    {{{IDC_PRINT_OUTPUT_SIZE, 0}}, 300, 4},
    {{{IDC_TOOL_TEXT9, 30}, {IDC_PRINT_WIDTH, 70}, {IDC_PRINT_MM3, 30}}, 20, 4},
    {{{IDC_TOOL_TEXT10, 30}, {IDC_PRINT_HEIGHT, 70}, {IDC_PRINT_MM4, 30}}, 20, 14},
    {{{IDC_PRINT_GAMMA_LABEL, 0}}, 14, 2},
    {{{IDC_PRINT_GAMMA, 160}, {IDC_PRINT_GAMMA_VALUE, 0}}, 22, 12},
    {{{IDC_PRINT_RESET, 70}, {IDOK, 70}, {IDCANCEL, 70}}, 24, 0},
};
// A list's row stands for its closed height; its drop height is larger.
constexpr int kListRowHeight = 22;
// The widest fixed row, three buttons of 70 with gaps of 4 between them, takes 218 of these 220
// pixels.
constexpr int kColumnWidth = 220;

// The position in this list is the index OnOutputSizeChanged compares with kCustomOutputSize and
// hands to OutputPrintSize, so the order of the texts is part of the logic.
const wchar_t* const kOutputKeys[kOutputSizeCount] = {
    L"PreParent6",  L"PreParent7",  L"PreParent8",  L"PreParent9",  L"PreParent10",
    L"PreParent11", L"PreParent12", L"PreParent13", L"PreParent14",
};

// The text behind the key must hold exactly one integer placeholder for the value.
CString Formatted(const wchar_t* key, int value)
{
    CString text;
    text.Format(g_messageText.GetText(key), value);
    return text;
}

void FillList(CComboBox& list, const std::vector<CString>& items)
{
    list.ResetContent();
    for (const CString& item : items) list.AddString(item);
    list.SetCurSel(0);
}

}  // namespace

CPreParentDlg::CPreParentDlg(CWnd* pParent) : CZTDialog(IDD_PREPARENT, pParent) { SetSkinBackground(FALSE); }

CPreParentDlg::~CPreParentDlg() = default;

// Keeps a pointer to the caller's image and makes the working copy from it. The image must outlive
// the dialog, since OnGammaReleased and OnReset copy from it again.
void CPreParentDlg::SetPrintSource(const PrintSourceRecord& source)
{
    m_source = source;
    m_picture = source.image;
    if (m_picture && m_picture->IsValid()) {
        // An existing copy is refilled in place, so pointers to it stay good.
        if (m_work)
            m_work->Copy(*m_picture, true, false, false);
        else
            m_work.reset(new CDibImage(*m_picture, true, false, false));
    }
    // From here on the preview is given the working copy, which is how gamma changes become
    // visible in it.
    m_source.image = m_work.get();
    m_sourceSet = 1;
}

void CPreParentDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    for (int i = 0; i < 8; ++i) DDX_Control(pDX, kLabels[i], m_labels[i]);
    DDX_Control(pDX, IDC_PRINT_RESOLUTION_LABEL, m_resolutionLabel);
    DDX_Control(pDX, IDC_PRINT_GAMMA_LABEL, m_gammaLabel);
    DDX_Control(pDX, IDC_PRINT_GAMMA_VALUE, m_gammaValue);
    DDX_Control(pDX, IDC_PRINT_PRINTER, m_printerList);
    DDX_Control(pDX, IDC_PRINT_RESOLUTION, m_resolutionList);
    DDX_Control(pDX, IDC_PRINT_PAPER, m_paperList);
    DDX_Control(pDX, IDC_PRINT_OUTPUT_SIZE, m_outputSizes);
    DDX_Control(pDX, IDC_PRINT_PROPERTIES, m_properties);
    DDX_Control(pDX, IDC_PRINT_RESET, m_reset);
    DDX_Control(pDX, IDOK, m_print);
    DDX_Control(pDX, IDCANCEL, m_close);
    DDX_Control(pDX, IDC_PRINT_COPIES, m_copiesBox);
    DDX_Control(pDX, IDC_PRINT_TOP, m_topBox);
    DDX_Control(pDX, IDC_PRINT_LEFT, m_leftBox);
    DDX_Control(pDX, IDC_PRINT_WIDTH, m_widthBox);
    DDX_Control(pDX, IDC_PRINT_HEIGHT, m_heightBox);
    DDX_Control(pDX, IDC_TOOL_TEXT4, m_marginsGroup);
    DDX_Control(pDX, IDC_TOOL_TEXT7, m_outputGroup);
    DDX_Control(pDX, IDC_PRINT_CENTRE, m_centre);
    DDX_Control(pDX, IDC_PRINT_FIT, m_fit);
    DDX_Control(pDX, IDC_PRINT_PORTRAIT, m_portrait);
    DDX_Control(pDX, IDC_PRINT_LANDSCAPE, m_landscape);
    DDX_Control(pDX, IDC_PRINT_GAMMA, m_gamma);
}

BOOL CPreParentDlg::OnInitDialog()
{
    // Without a picture there is nothing to lay out: the dialog ends at
    // once rather than opening where nothing would close it.
    if (!m_sourceSet || !m_picture || !m_work || !m_work->IsValid()) {
        CZTDialog::OnInitDialog();
        EndDialog(IDCANCEL);
        return FALSE;
    }
    // Done before the base class exchange binds the box to its window.
    m_copiesBox.SetRange(1, 100);
    m_copiesBox.SetValue(1);
    CZTDialog::OnInitDialog();
    SetKeyedTexts(*this, {{0, L"DLG_SYS_PREPARENT"},
                          {IDC_TOOL_TEXT1, L"m_static1DLG_SYS_PREPARENT"},
                          {IDC_PRINT_PROPERTIES, L"m_setDLG_SYS_PREPARENT"},
                          {IDC_PRINT_RESOLUTION_LABEL, L"m_static11DLG_SYS_PREPARENT"},
                          {IDC_TOOL_TEXT2, L"m_static2DLG_SYS_PREPARENT"},
                          {IDC_TOOL_TEXT3, L"m_static3DLG_SYS_PREPARENT"},
                          {IDC_TOOL_TEXT4, L"m_static4DLG_SYS_PREPARENT"},
                          {IDC_PRINT_CENTRE, L"m_isCenterDLG_SYS_PREPARENT"},
                          {IDC_TOOL_TEXT5, L"m_static5DLG_SYS_PREPARENT"},
                          {IDC_TOOL_TEXT6, L"m_static6DLG_SYS_PREPARENT"},
                          {IDC_PRINT_MM1, L"m_static15DLG_SYS_PREPARENT"},
                          {IDC_PRINT_MM2, L"m_static16DLG_SYS_PREPARENT"},
                          {IDC_PRINT_MM3, L"m_static15DLG_SYS_PREPARENT"},
                          {IDC_PRINT_MM4, L"m_static15DLG_SYS_PREPARENT"},
                          {IDC_TOOL_TEXT7, L"m_static7DLG_SYS_PREPARENT"},
                          {IDC_PRINT_FIT, L"m_isSizeDLG_SYS_PREPARENT"},
                          {IDC_TOOL_TEXT8, L"m_static8DLG_SYS_PREPARENT"},
                          {IDC_TOOL_TEXT9, L"m_static9DLG_SYS_PREPARENT"},
                          {IDC_TOOL_TEXT10, L"m_static10DLG_SYS_PREPARENT"},
                          {IDC_PRINT_RESET, L"m_resetDLG_SYS_PREPARENT"},
                          {IDOK, L"m_okDLG_SYS_PREPARENT"},
                          {IDCANCEL, L"m_cancelDLG_SYS_PREPARENT"}});
    SkinToolButtons({&m_properties, &m_reset, &m_print, &m_close});
    if (HICON icon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(106))) SetIcon(icon, FALSE);
    // From here the order is fixed: the printer list comes first, the chosen printer then supplies
    // the resolution, and PlaceAtActualSize needs that resolution to compute a size.
    FindPrinters();
    // Without a printer there is nothing to lay a page out for: the message
    // said so, and no empty window is left behind it.
    if (!m_printersAvailable) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    SelectDefaultPrinter();
    SetUpControls();
    PlaceAtActualSize();
    ShowPlacement();
    if (m_printersAvailable) {
        m_preview.reset(new CPrintPagePreview(this));
        m_preview->Create(IDD_PRINTPAGEPREVIEW, this);
        TellPreviewEverything();
        LayOut();
        m_preview->SetFit(0);
        m_preview->SetCentred(0);
        m_preview->ShowWindow(SW_SHOW);
    }
    LayOut();
    // Set last, so that notices raised while the controls are being filled are ignored by the
    // handlers.
    m_ready = 1;
    return TRUE;
}

void CPreParentDlg::FindPrinters()
{
    // The list box gets its names in the order of m_printers, because a list position is later
    // used directly as an index into it. Replacing the vector also ends any pointer got from
    // CurrentRow.
    m_printers = GetPrintSpooler().Printers();
    m_printerList.ResetContent();
    for (const PrinterRow& row : m_printers) {
        m_printerList.AddString(row.name);
        if (!row.settingsRead) ShowToolMessage(L"PreParent2", MB_OK);
    }
    m_printersAvailable = m_printers.empty() ? 0 : 1;
    if (!m_printersAvailable) ShowToolMessage(L"PreParent25", MB_OK);
}

// The default printer, or the first one when it is unknown or not listed.
void CPreParentDlg::SelectDefaultPrinter()
{
    if (!m_printersAvailable) return;
    const CString wanted = GetPrintSpooler().DefaultPrinter();
    int index = wanted.IsEmpty() ? CB_ERR : m_printerList.FindString(-1, wanted);
    // Index 0 exists, as the method returned above when there were no printers.
    if (index == CB_ERR) index = 0;
    m_printerList.SetCurSel(index);
    TakePrinter(m_printers[size_t(index)].name, L"PreParent5", L"PreParent4");
}

// Finds the row by the chosen name, not by the list's selection. The pointer reaches into
// m_printers and holds only until that vector changes; null means that no row has the name.
const PrinterRow* CPreParentDlg::CurrentRow() const
{
    for (const PrinterRow& row : m_printers)
        if (row.name == m_printer) return &row;
    return nullptr;
}

// Makes a printer current and takes over its paper, orientation and resolution. The papers must be
// listed before ApplyPaperRule, which reads the size from the list's selection.
void CPreParentDlg::TakePrinter(const CString& name, const wchar_t* labelKey, const wchar_t* itemKey)
{
    m_printer = name;
    const PrinterRow* row = CurrentRow();
    if (!row) return;
    m_paperCode = row->paperCode;
    // Only 2 counts as landscape; every other value, 0 included, becomes portrait.
    m_orientation = row->orientation == 2 ? 2 : 1;
    m_quality = UsablePrintDpi(row->quality, GetPrintSpooler().DeviceDpi(name));
    FillPapers();
    ApplyPaperRule();
    ShowOrientation();
    ShowResolution(labelKey, itemKey);
}

// A printer without papers lists its own paper alone rather than the
// previous printer's.
void CPreParentDlg::FillPapers()
{
    const PrinterRow* row = CurrentRow();
    m_papers = GetPrintSpooler().Papers(m_printer, row ? row->port : CString());
    // Without a current row the list can stay empty; ApplyPaperRule then finds no selection to
    // read.
    if (m_papers.empty() && row)
        m_papers.push_back(PaperRow{g_messageText.GetText(L"PreParent27"), WORD(row->paperCode),
                                    SIZE{row->paperWidth, row->paperLength}});
    m_paperList.ResetContent();
    int selected = 0;
    for (size_t i = 0; i < m_papers.size(); ++i) {
        m_paperList.AddString(m_papers[i].name);
        // Both sides are compared as unsigned 16-bit codes. OnPaperChanged stores the code as a
        // short, so 40000 is kept as -25536 and turns back into 40000 here. When nothing matches,
        // the first paper is selected.
        if (m_papers[i].code == WORD(m_paperCode) && selected == 0) selected = int(i);
    }
    m_paperList.SetCurSel(selected);
}

// Works out the paper's size in tenths of a millimetre. A user-defined paper takes the measures in
// the printer's own settings; another one takes those of the selected list row.
void CPreParentDlg::ApplyPaperRule()
{
    const PrinterRow* row = CurrentRow();
    const int index = m_paperList.GetCurSel();
    if (m_paperCode == DMPAPER_USER && row) {
        m_paperWidth = row->paperWidth;
        m_paperHeight = row->paperLength;
    } else if (index >= 0 && size_t(index) < m_papers.size()) {
        m_paperWidth = m_papers[size_t(index)].size.cx;
        m_paperHeight = m_papers[size_t(index)].size.cy;
    }
    // A paper of no size would leave nothing to lay out on.
    if (m_paperWidth < 1 || m_paperHeight < 1) {
        m_paperWidth = kA4Width;
        m_paperHeight = kA4Height;
    }
}

void CPreParentDlg::ShowOrientation()
{
    m_portrait.SetCheck(m_orientation == 1 ? BST_CHECKED : BST_UNCHECKED);
    m_landscape.SetCheck(m_orientation == 1 ? BST_UNCHECKED : BST_CHECKED);
}

void CPreParentDlg::ShowResolution(const wchar_t* labelKey, const wchar_t* itemKey)
{
    m_resolutionLabel.SetWindowText(Formatted(labelKey, m_quality));
    // Only the first entry states the current resolution, so it alone is replaced and the entries
    // SetUpControls added behind it stay.
    if (m_resolutionList.GetCount() > 0) m_resolutionList.DeleteString(0);
    m_resolutionList.InsertString(0, Formatted(itemKey, m_quality));
    m_resolutionList.SetCurSel(0);
}

// The controls that do not depend on the printer, as at opening.
void CPreParentDlg::SetUpControls()
{
    // Entry 0 belongs to ShowResolution, so a blank one is added if the list is empty and all
    // later ones are removed. A reset therefore ends with six entries again instead of adding five
    // more.
    if (m_resolutionList.GetCount() == 0) m_resolutionList.AddString(CString());
    while (m_resolutionList.GetCount() > 1) m_resolutionList.DeleteString(1);
    for (const wchar_t* key : {L"PreParent16", L"PreParent17", L"PreParent18", L"PreParent19", L"PreParent20"})
        m_resolutionList.AddString(g_messageText.GetText(key));
    m_resolutionList.SetCurSel(0);
    m_centre.SetCheck(BST_UNCHECKED);
    m_centre.EnableWindow(TRUE);
    m_topBox.EnableWindow(TRUE);
    m_leftBox.EnableWindow(TRUE);
    m_fit.SetCheck(BST_UNCHECKED);
    std::vector<CString> sizes;
    for (const wchar_t* key : kOutputKeys) sizes.push_back(g_messageText.GetText(key));
    FillList(m_outputSizes, sizes);
    m_outputSizes.EnableWindow(TRUE);
    // The width and height can be typed only with the custom output size, and the list has just
    // been set to its first entry.
    m_widthBox.EnableWindow(FALSE);
    m_heightBox.EnableWindow(FALSE);
    SetUpSlider(m_gamma, 100, 5000, 100, kGammaStart);
}

// Puts the picture in the page's origin at the size its pixels give at the current resolution, so
// it has to run again whenever m_quality changes.
void CPreParentDlg::PlaceAtActualSize()
{
    const SIZE actual = ActualPrintSize(int(m_work->GetWidth()), int(m_work->GetHeight()), m_quality);
    m_place = PrintPlacement{0, 0, actual.cx, actual.cy};
}

// The four boxes show the placement in whole millimetres within their limits.
void CPreParentDlg::ShowPlacement()
{
    // Setting the boxes must not reach OnNumberChanged as if the user had typed.
    Rewriting quiet(m_ready);
    const SIZE e = Extents();
    // The lower limit lets the picture move out over the left edge by its full width: 1000 wide on
    // a page of 2100 gives a range of -100 to 210 millimetres.
    m_leftBox.SetRange(-m_place.width / 10, e.cx / 10);
    m_topBox.SetRange(-m_place.height / 10, e.cy / 10);
    // A page narrower than a millimetre would give an upper limit of 0, below the lower one of 1.
    m_widthBox.SetRange(1, std::max(1L, e.cx / 10));
    m_heightBox.SetRange(1, std::max(1L, e.cy / 10));
    // The boxes drop the tenths but m_place keeps them: a left of 15 shows as 1 and stays 15 until
    // the box is edited.
    m_leftBox.SetValue(m_place.left / 10);
    m_topBox.SetValue(m_place.top / 10);
    m_widthBox.SetValue(m_place.width / 10);
    m_heightBox.SetValue(m_place.height / 10);
}

// Passes the whole state from the members, so a handler has to store its change before calling
// this. It does nothing until OnInitDialog has created the preview.
void CPreParentDlg::TellPreviewEverything()
{
    if (!m_preview) return;
    m_preview->SetPrintSource(m_source);
    m_preview->SetPrinterName(m_printer);
    m_preview->SetPaperCode(m_paperCode);
    m_preview->SetPaperWidth(m_paperWidth);
    m_preview->SetPaperHeight(m_paperHeight);
    m_preview->SetOrientation(m_orientation);
    m_preview->SetPrintQuality(m_quality);
    m_preview->SetCopies(m_copies);
    m_preview->SetLeft(m_place.left);
    m_preview->SetTop(m_place.top);
    m_preview->SetWidth(m_place.width);
    m_preview->SetHeight(m_place.height);
    m_preview->Invalidate(FALSE);
}

// Passes the two check boxes to the preview. The handlers that change paper, printer or
// orientation call it after TellPreviewEverything, so that it applies to the new page.
void CPreParentDlg::FitAndCentre()
{
    if (!m_preview) return;
    m_preview->SetFit(m_fit.GetCheck() == BST_CHECKED);
    m_preview->SetCentred(m_centre.GetCheck() == BST_CHECKED);
    m_preview->Invalidate(FALSE);
}

// Takes an offset in tenths of a millimetre and shows it; the limits can stay as they are because
// they depend on the size, not the offset.
void CPreParentDlg::SetOffset(int left, int top)
{
    m_place.left = left;
    m_place.top = top;
    Rewriting quiet(m_ready);
    m_leftBox.SetValue(left / 10);
    m_topBox.SetValue(top / 10);
}

void CPreParentDlg::SetSize(int width, int height)
{
    m_place.width = width;
    m_place.height = height;
    // All four boxes are refreshed because the lower limits of left and top follow the new size.
    ShowPlacement();
}

void CPreParentDlg::OnPrinterChanged()
{
    if (!Working()) return;
    Rewriting quiet(m_ready);
    const int index = m_printerList.GetCurSel();
    if (index < 0 || size_t(index) >= m_printers.size()) return;
    TakePrinter(m_printers[size_t(index)].name, L"PreParent21", L"PreParent22");
    // The placement goes back to actual size below, so the size list returns to its first entry to
    // agree with it.
    m_outputSizes.SetCurSel(0);
    PlaceAtActualSize();
    ShowPlacement();
    TellPreviewEverything();
    FitAndCentre();
}

void CPreParentDlg::OnPaperChanged()
{
    if (!Working()) return;
    Rewriting quiet(m_ready);
    const int index = m_paperList.GetCurSel();
    if (index < 0 || size_t(index) >= m_papers.size()) return;
    m_paperCode = short(m_papers[size_t(index)].code);
    // The code just stored decides which size is used, and ShowPlacement then sets the limits for
    // the new page.
    ApplyPaperRule();
    ShowPlacement();
    TellPreviewEverything();
    FitAndCentre();
}

void CPreParentDlg::OnOutputSizeChanged()
{
    if (!Working()) return;
    Rewriting quiet(m_ready);
    m_widthBox.EnableWindow(FALSE);
    m_heightBox.EnableWindow(FALSE);
    const int index = m_outputSizes.GetCurSel();
    // The custom entry only opens the two boxes; the present size stays as the starting point for
    // typing.
    if (index == kCustomOutputSize) {
        m_widthBox.EnableWindow(TRUE);
        m_heightBox.EnableWindow(TRUE);
        return;
    }
    const SIZE size = OutputPrintSize(index, int(m_work->GetWidth()), int(m_work->GetHeight()), m_quality);
    // Without a usable size the previous placement is kept.
    if (size.cx <= 0 || size.cy <= 0) return;
    m_place.width = size.cx;
    m_place.height = size.cy;
    ShowPlacement();
    TellPreviewEverything();
    if (m_preview) m_preview->SetCentred(m_centre.GetCheck() == BST_CHECKED);
}

void CPreParentDlg::OnPrinterProperties()
{
    if (Working()) GetPrintSpooler().ShowProperties(this, m_printer);
}

void CPreParentDlg::OnCentreClicked()
{
    if (!Working()) return;
    Rewriting quiet(m_ready);
    const bool on = m_centre.GetCheck() == BST_CHECKED;
    // While centring is on, the offsets are not the user's to set, so their boxes are closed.
    m_topBox.EnableWindow(!on);
    m_leftBox.EnableWindow(!on);
    if (m_preview) m_preview->SetCentred(on);
}

void CPreParentDlg::OnFitClicked()
{
    if (!Working()) return;
    Rewriting quiet(m_ready);
    const bool on = m_fit.GetCheck() == BST_CHECKED;
    // Fitting includes centring: the centre box is ticked and locked with it, and both are
    // released together.
    m_centre.SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
    m_centre.EnableWindow(!on);
    m_topBox.EnableWindow(!on);
    m_leftBox.EnableWindow(!on);
    m_outputSizes.EnableWindow(!on);
    if (!on) m_outputSizes.SetCurSel(0);
    m_widthBox.EnableWindow(FALSE);
    m_heightBox.EnableWindow(FALSE);
    FitAndCentre();
}

void CPreParentDlg::OnPortraitClicked()
{
    if (!Working()) return;
    Rewriting quiet(m_ready);
    m_orientation = m_portrait.GetCheck() == BST_CHECKED ? 1 : 2;
    // Writes both buttons from m_orientation, so that they cannot show the same state. The
    // placement follows because the limits are set again after the turn.
    ShowOrientation();
    ShowPlacement();
    TellPreviewEverything();
    FitAndCentre();
}

void CPreParentDlg::OnLandscapeClicked()
{
    if (!Working()) return;
    Rewriting quiet(m_ready);
    m_orientation = m_landscape.GetCheck() == BST_CHECKED ? 2 : 1;
    ShowOrientation();
    ShowPlacement();
    TellPreviewEverything();
    FitAndCentre();
}

// Handles an edit in any of the number boxes; wParam is the box's id. Millimetres become tenths on
// the way into m_place, so 25 is stored as 250.
LRESULT CPreParentDlg::OnNumberChanged(WPARAM wParam, LPARAM)
{
    if (m_ready != 1) return 0;
    Rewriting quiet(m_ready);
    const int id = int(wParam);
    if (id == IDC_PRINT_COPIES) {
        // A count below 1 is raised to 1 and written back to the box.
        m_copies = std::max(1, int(m_copiesBox.GetValue()));
        m_copiesBox.SetValue(m_copies);
        if (m_preview) m_preview->SetCopies(m_copies);
        return 0;
    }
    // The copies above need no page; the placement does.
    if (!m_printersAvailable) return 0;
    const SIZE e = Extents();
    switch (id) {
    case IDC_PRINT_TOP:
        m_place.top = int(m_topBox.GetValue() * 10);
        break;
    case IDC_PRINT_LEFT:
        m_place.left = int(m_leftBox.GetValue() * 10);
        break;
    case IDC_PRINT_WIDTH:
        m_place.width = HoldSize(int(m_widthBox.GetValue() * 10), e.cx);
        // The left limit depends on the width: at 800 the picture may start as far out as -80
        // millimetres.
        m_leftBox.SetRange(-m_place.width / 10, e.cx / 10);
        break;
    case IDC_PRINT_HEIGHT:
        m_place.height = HoldSize(int(m_heightBox.GetValue() * 10), e.cy);
        m_topBox.SetRange(-m_place.height / 10, e.cy / 10);
        break;
    default:
        return 0;
    }
    TellPreviewEverything();
    // A changed size moves the centre, so centring is applied again; a typed offset needs no such
    // step.
    if ((id == IDC_PRINT_WIDTH || id == IDC_PRINT_HEIGHT) && m_preview)
        m_preview->SetCentred(m_centre.GetCheck() == BST_CHECKED);
    return 0;
}

LRESULT CPreParentDlg::OnGammaMoving(WPARAM, LPARAM lParam)
{
    CString value;
    // A position of 1250 is shown as 1.250.
    value.Format(L"%1.3f", int(lParam) * 0.001);
    m_gammaValue.SetWindowText(value);
    return 0;
}

// Each release corrects a fresh copy, so corrections never pile up.
LRESULT CPreParentDlg::OnGammaReleased(WPARAM, LPARAM lParam)
{
    if (!m_picture || !m_work) return 0;
    // Copying into the same object keeps the pointer held by m_source and the preview good.
    m_work->Copy(*m_picture, true, false, false);
    m_work->Gamma(float(int(lParam) * 0.001));
    if (m_preview) m_preview->Invalidate(FALSE);
    return 0;
}

void CPreParentDlg::OnReset()
{
    if (!m_printersAvailable) {
        ShowToolMessage(L"PreParent25", MB_OK);
        return;
    }
    if (m_ready != 1) return;
    Rewriting quiet(m_ready);
    m_copies = 1;
    m_copiesBox.SetValue(1);
    // The printers are asked for again, so one added or removed since opening is noticed. If none
    // is left, FindPrinters has already told the user.
    FindPrinters();
    if (!m_printersAvailable) return;
    SelectDefaultPrinter();
    // Unticks fit and centre and returns the size list to its first entry, which the actual size
    // and the final FitAndCentre below rely on.
    SetUpControls();
    ShowResolution(L"PreParent3", L"PreParent4");
    // The picture and its label back to gamma 1.000 with the slider.
    m_work->Copy(*m_picture, true, false, false);
    OnGammaMoving(0, kGammaStart);
    PlaceAtActualSize();
    ShowPlacement();
    TellPreviewEverything();
    FitAndCentre();
}

// Prints with the current settings and leaves the dialog open, so another print can follow. The
// job only borrows the working copy, which the dialog still owns.
void CPreParentDlg::OnOK()
{
    if (!Working()) return;
    PrintJob job;
    job.printer = m_printer;
    job.title = m_source.title;
    job.paperCode = m_paperCode;
    job.paperWidth = m_paperWidth;
    job.paperHeight = m_paperHeight;
    job.orientation = m_orientation;
    job.copies = m_copies;
    job.placement = m_place;
    job.picture = m_work.get();
    if (!GetPrintSpooler().Print(job)) ShowToolMessage(L"PreParent26", MB_OK | MB_ICONEXCLAMATION);
}

void CPreParentDlg::OnCancel()
{
    // Ignored until the dialog is fully set up; OnInitDialog ends it directly with EndDialog when
    // it has nothing to show.
    if (m_ready == 1) CZTDialog::OnCancel();
}

BOOL CPreParentDlg::DestroyWindow()
{
    // The preview's window goes first and its object after it, while the dialog it was created
    // with still exists.
    if (m_preview) {
        if (m_preview->m_hWnd) m_preview->DestroyWindow();
        m_preview.reset();
    }
    m_printers.clear();
    m_papers.clear();
    return CZTDialog::DestroyWindow();
}

// The orientation pictures the template's statics loaded are the dialog's to
// free: a static control leaves them behind.
void CPreParentDlg::OnDestroy()
{
    // Setting a null image makes the static return the bitmap it held; a null answer means there
    // is nothing to free.
    for (int id : {IDC_PRINT_PORTRAIT_PICTURE, IDC_PRINT_LANDSCAPE_PICTURE})
        if (HGDIOBJ picture = HGDIOBJ(SendDlgItemMessage(id, STM_SETIMAGE, IMAGE_BITMAP, 0))) ::DeleteObject(picture);
    CZTDialog::OnDestroy();
}

void CPreParentDlg::OnSize(UINT nType, int cx, int cy)
{
    CZTDialog::OnSize(nType, cx, cy);
    LayOut();
}

void CPreParentDlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // The right-hand column ends at y 520, so a much lower window would cut off its buttons.
    lpMMI->ptMinTrackSize.x = 800;
    lpMMI->ptMinTrackSize.y = 570;
}

// Places the column from the top down, then the orientation row and the preview. Controls move
// without repainting and one Invalidate at the end draws the result.
void CPreParentDlg::LayOut()
{
    // Size messages can arrive before the controls are bound; there is nothing to place then.
    if (!m_hWnd || !m_print.m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    const int left = client.right - 10 - kColumnWidth;
    int y = 20, groupTop = 0;
    CWnd* group = nullptr;
    const auto closeGroup = [&] {
        // A group's frame can be sized only once its rows are placed. The margins group starts at
        // 214 and its rows end with y at 310, which gives a height of 90.
        if (group) group->MoveWindow(left - 4, groupTop, kColumnWidth + 8, y - groupTop - 6, FALSE);
        group = nullptr;
    };
    for (const auto& row : kColumn) {
        const int first = row.items[0].id;
        if (first == IDC_TOOL_TEXT4 || first == IDC_TOOL_TEXT7) {
            closeGroup();
            group = GetDlgItem(first);
            groupTop = y;
            y += 16;
            continue;
        }
        if (first == IDC_PRINT_GAMMA_LABEL) closeGroup();
        int x = group ? left + 6 : left;
        const int right = group ? left + kColumnWidth - 6 : left + kColumnWidth;
        for (const ColumnItem& item : row.items) {
            if (!item.id) break;
            CWnd* control = GetDlgItem(item.id);
            // Width 0 takes what is left of the row: beside the 160 wide gamma slider and a gap of
            // 4, its value gets 56.
            const int width = item.width ? item.width : right - x;
            if (control) control->MoveWindow(x, y, width, row.height, FALSE);
            x += width + 4;
        }
        // Rows higher than 100 are drop-down lists, whose 300 includes the opened part. The
        // printer list moves y on by 22 plus its gap of 4.
        y += (row.height > 100 ? kListRowHeight : row.height) + row.gap;
    }
    const int bottom = client.bottom - 40;
    const struct {
        int id, x, width, height;
    } orientation[] = {{IDC_PRINT_PORTRAIT, 20, 16, 16},
                       {IDC_PRINT_PORTRAIT_PICTURE, 40, 24, 30},
                       {IDC_PRINT_LANDSCAPE, 80, 16, 16},
                       {IDC_PRINT_LANDSCAPE_PICTURE, 100, 30, 24}};
    for (const auto& o : orientation)
        if (CWnd* control = GetDlgItem(o.id)) control->MoveWindow(o.x, bottom - o.height / 2, o.width, o.height, FALSE);
    // The preview ends 20 pixels left of the column, and in a tiny window its size is held at 1 or
    // more.
    if (m_preview && m_preview->m_hWnd)
        m_preview->MoveWindow(20, 20, std::max(1L, client.right - 270), std::max(1L, client.bottom - 70), TRUE);
    Invalidate(FALSE);
}
