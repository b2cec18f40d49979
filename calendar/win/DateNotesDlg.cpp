/*
 * Edits the special dates in a two-column list that is filled from the file when the dialog opens
 * and written back on OK. The date boxes and the list follow each other: a changed date looks for
 * its row, and a clicked row sets the boxes. The buttons reflect the result, with Add for a date
 * that has no row, Change and Delete for a selected one. m_ready is off while code sets the boxes,
 * so that only the user's changes start a search.
 */
#include "DateNotesDlg.h"

#include "CalendarControls.h"
#include "DateNotesFile.h"
#include "dialogs/win/ToolDialogLook.h"
#include "framework/win/AfxDDX.h"
#include "res/resource.h"
#include "skin/win/SkinScrollWnd.h"

namespace {

const wchar_t kSaveFailedKey[] = L"SpecialDate1";
const wchar_t kNotTextKey[] = L"SpecialDate2";
const wchar_t kUnstorableKey[] = L"SpecialDate3";
// The note box takes three Chinese characters.
const int kNoteLimit = 6;

}  // namespace

BEGIN_MESSAGE_MAP(CSpecialDateDlg, CZTDialog)
    ON_MESSAGE(WM_SPIN_CHANGED, OnSpinChanged)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSpecialDateDlg::CSpecialDateDlg(const CString& path)
    : CZTDialog(IDD_SPECIALDATE, nullptr), m_path(path.IsEmpty() ? DateNotesPath() : path)
{
}

CSpecialDateDlg::~CSpecialDateDlg() = default;

void CSpecialDateDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1082, m_dateLabel);
    DDX_Control(pDX, 1405, m_noteLabel);
    DDX_Control(pDX, kYearId, m_year);
    DDX_Control(pDX, kMonthId, m_month);
    DDX_Control(pDX, kDayId, m_day);
    DDX_Control(pDX, kNoteId, m_note);
    DDX_Control(pDX, kListId, m_list);
    DDX_Control(pDX, kAddId, m_add);
    DDX_Control(pDX, kChangeId, m_change);
    DDX_Control(pDX, kDeleteId, m_delete);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
}

BOOL CSpecialDateDlg::OnInitDialog()
{
    // Comes first because the members must be attached to their controls, as DoDataExchange does,
    // before anything below uses them.
    CZTDialog::OnInitDialog();
    // Filling the boxes can raise change messages; they are ignored until the list is complete.
    m_ready = FALSE;
    const DateFields today = ClampEditorDate(Today());
    m_year.SetMinInputLength(4);
    m_year.SetRange(1901, 2050);
    m_year.SetStep(1);
    m_year.SetValue(today.year);
    FillMonthList(m_month);
    m_month.SetCurSel(today.month - 1);
    m_day.SetRange(1, 31);
    m_day.SetStep(1);
    m_day.SetValue(today.day);
    m_note.SetLimitText(kNoteLimit);

    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    m_list.GetClientRect(&client);
    // Column 0 holds the date text and column 1 the note; Rows, AppendRow and the searches rely on
    // this order.
    m_list.InsertColumn(0, L"日期", LVCFMT_LEFT, client.Width() / 2);
    m_list.InsertColumn(1, L"描述", LVCFMT_LEFT, client.Width() / 2);
    if (m_scrollBitmap.LoadBitmap(IDB_SCROLLSKIN)) {
        // No member keeps the frame; m_scrollSkinned records that OnDestroy has to take the skin
        // off again.
        auto* frame = new CSkinScrollWnd;
        // On failure the frame has ended itself.
        m_scrollSkinned = frame->SkinWndScroll(&m_list, m_scrollBitmap) != FALSE;
    }
    SkinToolButtons({&m_add, &m_change, &m_delete, &m_ok, &m_cancel});
    EnableRowButtons(TRUE, FALSE);

    // Add starts disabled when the date in the boxes already has a row. The parsed year, month and
    // day are compared here, not the text.
    const DateFields shown = ControlsDate();
    for (const DateNoteRow& row : LoadDateNotesFile(m_path)) {
        AppendRow(row);
        const DateFields date = ParseDateText(row.date);
        if (date.year == shown.year && date.month == shown.month && date.day == shown.day)
            m_add.EnableWindow(FALSE);
    }
    m_ready = TRUE;
    return TRUE;
}

void CSpecialDateDlg::OnDestroy()
{
    // While the list still exists.
    if (m_scrollSkinned)
        UnskinWndScroll(&m_list);
    m_scrollSkinned = false;
    CZTDialog::OnDestroy();
}

std::vector<DateNoteRow> CSpecialDateDlg::Rows() const
{
    std::vector<DateNoteRow> rows;
    // The cells are copied as text without parsing, so a date beyond the boxes' ranges is kept as
    // the list has it.
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        rows.push_back({m_list.GetItemText(i, 0), m_list.GetItemText(i, 1)});
    return rows;
}

DateFields CSpecialDateDlg::ControlsDate() const
{
    // The month list counts from 0: March is index 2 and becomes month 3.
    return {WORD(m_year.GetValue()), WORD(m_month.GetCurSel() + 1), WORD(m_day.GetValue())};
}

void CSpecialDateDlg::EnableRowButtons(BOOL add, BOOL rowButtons)
{
    m_add.EnableWindow(add);
    m_change.EnableWindow(rowButtons);
    m_delete.EnableWindow(rowButtons);
}

void CSpecialDateDlg::AppendRow(const DateNoteRow& row)
{
    // The note goes to the index that InsertItem returns, the place the row really took.
    const int at = m_list.InsertItem(m_list.GetItemCount(), row.date);
    m_list.SetItemText(at, 1, row.text);
}

void CSpecialDateDlg::SelectRow(int row)
{
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // FALSE asks for the whole row to be in view, not just a part of it.
    m_list.EnsureVisible(row, FALSE);
}

void CSpecialDateDlg::ShowDate(const DateFields& stored)
{
    // A stored date beyond the boxes' ranges shows at their nearest values.
    const DateFields date = ClampEditorDate(stored);
    // Each box set below could otherwise start a search with a half-changed date and select
    // another row.
    m_ready = FALSE;
    m_year.SetValue(date.year);
    m_month.SetCurSel(date.month - 1);
    // The range is set before the day. Going from 30 April to 31 January, the upper limit must
    // rise from 30 to 31 before 31 is put in.
    m_day.SetRange(1, GetSolarMonthDays(date.year, date.month));
    m_day.SetValue(date.day);
    m_ready = TRUE;
}

BOOL CSpecialDateDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case kAddId: OnAdd(); return TRUE;
        case kChangeId: OnChange(); return TRUE;
        case kDeleteId: OnDelete(); return TRUE;
        default: break;
        }
    }
    if (id == kMonthId && code == CBN_SELCHANGE) {
        // While code fills the boxes the message is still consumed, but starts no search.
        if (m_ready)
            OnDateChanged(true);
        return TRUE;
    }
    return CZTDialog::OnCommand(wParam, lParam);
}

LRESULT CSpecialDateDlg::OnSpinChanged(WPARAM wParam, LPARAM)
{
    // A new year can change the length of February, so it limits the day again: 2024 allows 29,
    // 2023 only 28. A new day needs no new limit.
    if (m_ready && (wParam == kYearId || wParam == kDayId))
        OnDateChanged(wParam == kYearId);
    return 0;
}

BOOL CSpecialDateDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    // A click on the empty part of the list arrives here too; OnListClick then finds no selected
    // row.
    if (header && header->idFrom == kListId && header->code == NM_CLICK) {
        OnListClick();
        *pResult = 0;
        return TRUE;
    }
    return CZTDialog::OnNotify(wParam, lParam, pResult);
}

void CSpecialDateDlg::OnAdd()
{
    CString note;
    m_note.GetWindowText(note);
    // No search for an existing row is made here; the state of the Add button is what guards
    // against a second row for a date.
    AppendRow({FormatDateText(ControlsDate()), note});
    const int row = m_list.GetItemCount() - 1;
    SelectRow(row);
    m_list.SetFocus();
    // The date now has a row, so it can be changed or deleted but not added again.
    EnableRowButtons(FALSE, TRUE);
}

void CSpecialDateDlg::OnChange()
{
    // The first selected row, or -1 when there is none; then there is nothing to change.
    const int row = SelectedRow();
    if (row < 0)
        return;
    CString note;
    m_note.GetWindowText(note);
    m_list.SetItemText(row, 0, FormatDateText(ControlsDate()));
    m_list.SetItemText(row, 1, note);
}

void CSpecialDateDlg::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    m_list.DeleteItem(row);
    // Change and Delete have lost their row, so only Add is left.
    EnableRowButtons(TRUE, FALSE);
}

void CSpecialDateDlg::OnListClick()
{
    const int row = SelectedRow();
    // Nothing is selected: the note box is emptied, and Add depends on whether the date in the
    // boxes already has a row. The search stops at the first match.
    if (row < 0) {
        m_change.EnableWindow(FALSE);
        m_delete.EnableWindow(FALSE);
        m_note.SetWindowText(L"");
        const CString shown = FormatDateText(ControlsDate());
        bool found = false;
        for (int i = 0; i < m_list.GetItemCount() && !found; ++i)
            found = m_list.GetItemText(i, 0) == shown;
        m_add.EnableWindow(!found);
        return;
    }
    m_change.EnableWindow(TRUE);
    m_delete.EnableWindow(TRUE);
    m_note.SetWindowText(m_list.GetItemText(row, 1));
    // ShowDate keeps m_ready off, so showing the row's date does not start a search that could
    // move the selection.
    ShowDate(ParseDateText(m_list.GetItemText(row, 0), Today()));
}

void CSpecialDateDlg::OnDateChanged(bool limitDay)
{
    if (limitDay) {
        // Clamped first, so that the month length is asked only for a year and month within the
        // editor's limits.
        const DateFields date = ClampEditorDate(ControlsDate());
        // Narrowing the range may alter the day and report it; the search below covers that, so a
        // nested one is held off.
        m_ready = FALSE;
        m_day.SetRange(1, GetSolarMonthDays(date.year, date.month));
        m_ready = TRUE;
    }
    // Read after the range is set, because the day may have changed with it.
    const CString shown = FormatDateText(ControlsDate());
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        if (m_list.GetItemText(i, 0) == shown) {
            m_add.EnableWindow(FALSE);
            SelectRow(i);
            m_list.SetFocus();
            m_change.EnableWindow(TRUE);
            m_delete.EnableWindow(TRUE);
            return;
        }
        EnableRowButtons(TRUE, FALSE);
    }
}

void CSpecialDateDlg::OnOK()
{
    // A note with a line break or a broken character would be saved cut:
    // the row is shown and nothing is saved.
    const int unstorable = FirstUnstorableRow(Rows());
    // Only the first such row is shown; after it is corrected, the next OK finds any other.
    if (unstorable >= 0) {
        SelectRow(unstorable);
        ShowToolMessage(kUnstorableKey, MB_OK | MB_ICONWARNING);
        return;
    }
    const IniSave saved = SaveDateNotesFile(m_path, Rows());
    if (saved != IniSave::Saved) {
        // NotText concerns the file already there, so it gets its own message; other failures
        // share the general one. Returning before EndDialog keeps the rows on screen for another
        // try.
        ShowToolMessage(saved == IniSave::NotText ? kNotTextKey : kSaveFailedKey, MB_OK | MB_ICONWARNING);
        return;
    }
    EndDialog(IDOK);
}
