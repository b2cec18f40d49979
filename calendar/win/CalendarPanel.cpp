/*
 * Connects the controls of the calendar panel to m_calendar, the window that previews the calendar
 * over the working image and holds its settings. InitControls fills the controls and Layout places
 * them from one table. After that, changes arrive in OnCommand, or in OnSpinChanged for the number
 * spins, and go straight to m_calendar. m_ready guards both paths: while it is false, values set
 * by code are not taken for the user's edits. OnOK has m_calendar draw the result into the working
 * image before the base class finishes.
 */
#include "CalendarPanel.h"

#include "CalendarControls.h"
#include "DateNotesDlg.h"
#include "DateNotesFile.h"
#include "framework/win/AfxDDX.h"
#include "panels/win/SliderPanelDlg.h"
#include "res/resource.h"

namespace {

const wchar_t kCaption[] = L"精美日历";
// A name's place in this list is the font index passed to m_calendar, so the order must match the
// window's font settings.
const wchar_t* const kSettingNames[kCalendarFonts] = {L"年月标题字体", L"星期标题字体", L"普通日期字体", L"节假日字体",
                                                      L"特殊日期字体"};
const COLORREF kDefaultBorder = RGB(255, 150, 0);
const COLORREF kDefaultFill = RGB(254, 222, 175);
const int kComboDropHeight = 200;

// Where each control of the strip goes: row (0..3), x from the rows' left,
// size, and how far below the row's top (labels 4, check boxes 3).
struct StripPlace {
    UINT id;
    int row, x, width, height, down;
};
const StripPlace kPlaces[] = {
    {1082, 0, 0, 36, 12, 4},    {1135, 0, 35, 60, 20, 0},   {1700, 0, 97, 43, 20, 0},   {1083, 0, 147, 36, 12, 4},
    {1704, 0, 183, 80, 20, 0},  {1009, 0, 282, 43, 14, 3},  {1013, 0, 345, 43, 14, 3},  {1645, 0, 407, 43, 14, 3},
    {1084, 1, 0, 36, 12, 4},    {1407, 1, 35, 105, 20, 0},  {1405, 1, 147, 36, 12, 4},  {1085, 1, 183, 80, 20, 0},
    {1701, 1, 282, 50, 20, 0},  {1409, 1, 352, 36, 12, 4},  {1709, 1, 393, 55, 20, 0},  {1703, 2, 0, 52, 14, 3},
    {1322, 2, 56, 55, 20, 0},   {1410, 2, 135, 36, 12, 4},  {1327, 2, 183, 55, 20, 0},  {1411, 2, 251, 60, 12, 4},
    {1328, 2, 282, 50, 20, 0},  {1702, 3, 0, 52, 14, 3},    {1134, 3, 56, 55, 20, 0},   {1412, 3, 135, 60, 12, 4},
    {1154, 3, 183, 55, 20, 0},  {1333, 3, 251, 81, 20, 0},
};
const UINT kLabelIds[CCalendarPanel::kLabels] = {1082, 1083, 1084, 1405, 1409, 1410, 1411, 1412};

// The height given to a drop-down combo's window includes its open list, so Layout adds
// kComboDropHeight for these. A combo added to kPlaces has to be named here too.
bool IsCombo(UINT id) { return id == 1700 || id == 1704 || id == 1407 || id == 1085; }

// The range goes in before the value, so that the value is set under its own limits.
void SetUpSpin(CNumberSpin& spin, int low, int high, int step, int value)
{
    spin.SetRange(low, high);
    spin.SetStep(step);
    spin.SetValue(value);
}

}  // namespace

BEGIN_MESSAGE_MAP(CCalendarPanel, CEffectPanelDlg)
    ON_MESSAGE(WM_SPIN_CHANGED, OnSpinChanged)
END_MESSAGE_MAP()

CCalendarPanel::CCalendarPanel(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
    : CEffectPanelDlg(IDD_CALENDAR, pDoc, reduceLarge, previewSelection, pView)
{
    SetCaption(kCaption);
    SetControlAreaPadding(13, 7);
    SetMinRightMargin(19);
    SetMinLeft(10);
    // The height is four rows of 20 and three gaps of 10: 80 + 30 = 110. It has to change together
    // with the row height, the row gap or the number of rows in kPlaces.
    SetControlAreaSize(447, 110);
    SetCompactAreaSize(447, 110);
    SetRowHeight(20);
    SetLabelGap(12);
    SetRowGap(10);
}

CCalendarPanel::~CCalendarPanel()
{
    // The window shows the working image: it goes before the base frees it.
    m_calendar.SetImage(nullptr);
    if (m_calendar.m_hWnd)
        m_calendar.DestroyWindow();
}

void CCalendarPanel::DoDataExchange(CDataExchange* pDX)
{
    CEffectPanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, kCalendarId, m_calendar);
    // kLabelIds and m_labels run in step: entry i of one is bound to entry i of the other.
    for (UINT i = 0; i < kLabels; ++i)
        DDX_Control(pDX, int(kLabelIds[i]), m_labels[i]);
    DDX_Control(pDX, kYearId, m_year);
    DDX_Control(pDX, kMonthId, m_month);
    DDX_Control(pDX, kLanguageId, m_language);
    DDX_Control(pDX, kLunarId, m_lunar);
    DDX_Control(pDX, kFestivalsId, m_festivals);
    DDX_Control(pDX, kTermsId, m_terms);
    DDX_Control(pDX, kFontSettingId, m_fontSetting);
    DDX_Control(pDX, kFaceId, m_face);
    DDX_Control(pDX, kFontColorId, m_fontColor);
    DDX_Control(pDX, kFontAlphaId, m_fontAlpha);
    DDX_Control(pDX, kBorderId, m_border);
    DDX_Control(pDX, kBorderColorId, m_borderColor);
    DDX_Control(pDX, kBorderAlphaId, m_borderAlpha);
    DDX_Control(pDX, kBorderWidthId, m_borderWidth);
    DDX_Control(pDX, kFillId, m_fill);
    DDX_Control(pDX, kFillColorId, m_fillColor);
    DDX_Control(pDX, kFillAlphaId, m_fillAlpha);
    DDX_Control(pDX, kDateNotesId, m_special);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
}

// An id not listed falls through to the fill box, so pass only ids of check boxes. The three
// lookups below work the same way, each with its own last control as the default.
CSkinCheckBox& CCalendarPanel::Check(UINT id)
{
    switch (id) {
    case kLunarId: return m_lunar;
    case kFestivalsId: return m_festivals;
    case kTermsId: return m_terms;
    case kBorderId: return m_border;
    default: return m_fill;
    }
}

CNumberSpin& CCalendarPanel::Spin(UINT id)
{
    switch (id) {
    case kYearId: return m_year;
    case kFontAlphaId: return m_fontAlpha;
    case kBorderAlphaId: return m_borderAlpha;
    case kBorderWidthId: return m_borderWidth;
    default: return m_fillAlpha;
    }
}

// The face list is not among these: kFaceId would return the font-setting list.
CSkinStateCombo& CCalendarPanel::List(UINT id)
{
    switch (id) {
    case kMonthId: return m_month;
    case kLanguageId: return m_language;
    default: return m_fontSetting;
    }
}

CColorComboButton& CCalendarPanel::ColorButton(UINT id)
{
    switch (id) {
    case kFontColorId: return m_fontColor;
    case kBorderColorId: return m_borderColor;
    default: return m_fillColor;
    }
}

// Passes scrolling on to the calendar window. Unlike CWnd's function, it returns the position
// asked for, not the previous one.
int CCalendarPanel::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    m_calendar.SetScrollPos(nBar, nPos, bRedraw);
    return nPos;
}

// The window draws from the panel's image through a pointer, so it needs the new one as soon as
// the image is replaced.
void CCalendarPanel::OnWorkImageChanged() { m_calendar.SetImage(m_pWorkImage); }

// The result can index the font settings directly: before the list exists, or with nothing
// selected (-1), it is 0.
int CCalendarPanel::SelectedSetting() const
{
    const int setting = m_fontSetting.m_hWnd ? m_fontSetting.GetCurSel() : 0;
    return setting >= 0 && setting < kCalendarFonts ? setting : 0;
}

void CCalendarPanel::InitControls()
{
    // Filling the controls can send the same notices as a user's change. With the flag down they
    // do not reach m_calendar.
    m_ready = FALSE;
    for (CSkinButton* button : {&m_special, &m_ok, &m_cancel})
        SkinEffectButton(*button);
    const DateFields today = Today();
    m_year.SetMinInputLength(4);
    // The years match the range of the lunar tables: 1901 + 150 - 1 = 2050.
    SetUpSpin(m_year, 1901, 2050, 1, today.year);
    FillMonthList(m_month);
    // FillMonthList starts at 1, so the item's index is the month less one.
    m_month.SetCurSel(today.month - 1);
    for (CSkinCheckBox* box : {&m_terms, &m_festivals, &m_lunar})
        box->SetCheck(1);
    for (const wchar_t* name : kSettingNames)
        m_fontSetting.AddString(name);
    m_fontSetting.SetCurSel(0);
    m_face.FillFonts();
    m_face.SetWindowText(L"宋体");
    m_language.AddString(L"中文");
    m_language.AddString(L"英文");
    m_language.SetCurSel(0);
    SetUpSpin(m_fontAlpha, 0, 255, 5, 255);
    m_fill.SetCheck(1);
    SetUpSpin(m_fillAlpha, 0, 255, 5, 100);
    m_border.SetCheck(1);
    SetUpSpin(m_borderAlpha, 0, 255, 5, 255);
    SetUpSpin(m_borderWidth, 1, 10, 1, 1);
    // Raised before the colours are set, because OnCommand has to act on their notices to hand the
    // values to m_calendar.
    m_ready = TRUE;
    // Setting a colour tells the panel as a pick would; the window gets the same values.
    m_fontColor.SetColor(RGB(255, 0, 0));
    m_fillColor.SetColor(kDefaultFill);
    m_borderColor.SetColor(kDefaultBorder);
    // The year and month were set while notices were ignored, so the date is passed on explicitly.
    ApplyDate();
    if (m_pWorkImage) {
        m_calendar.SetImage(m_pWorkImage);
        m_calendar.FitToWindow();
    }
}

void CCalendarPanel::Layout()
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    // A control that is missing or has no window yet is skipped, so one absent from the dialog
    // does not stop the rest.
    const auto move = [](CWnd* control, const CRect& r, int drop) {
        if (control && control->m_hWnd)
            ::SetWindowPos(control->m_hWnd, nullptr, r.left, r.top, r.Width(), r.Height() + drop,
                           SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // The buttons hang from the bottom right corner. In a client of 600 by 400, OK spans 482 to
    // 534 and Cancel 540 to 592, both from 372 down to 393.
    move(&m_ok, CRect(CPoint(client.right - 118, client.bottom - 28), CSize(52, 21)), 0);
    move(&m_cancel, CRect(CPoint(client.right - 60, client.bottom - 28), CSize(52, 21)), 0);
    move(&m_calendar, PlacePreview(client, GetStripHeight()), 0);
    const StripMetrics& metrics = GetMetrics();
    const CRect& area = GetControlArea();
    for (const StripPlace& place : kPlaces) {
        // The offset centres low controls in a row of 20: (20 - 12) / 2 = 4 for a label, (20 - 14)
        // / 2 = 3 for a check box.
        const int top = RowTop(metrics, area.top, place.row) + place.down;
        move(GetDlgItem(int(place.id)), CRect(CPoint(area.left + place.x, top), CSize(place.width, place.height)),
             IsCombo(place.id) ? kComboDropHeight : 0);
    }
    // The preview has just been given a new size, so the picture is fitted again after the move.
    if (m_calendar.m_hWnd)
        m_calendar.FitToWindow();
    Invalidate(FALSE);
}

void CCalendarPanel::ApplyDate()
{
    // Without a month chosen, today's month.
    const int month = m_month.m_hWnd ? m_month.GetCurSel() + 1 : 0;
    // With nothing selected GetCurSel gives -1, so month is 0 and the fallback applies. The day is
    // fixed at 1, as the panel chooses only a year and a month.
    m_calendar.SetDate(WORD(m_year.GetValue()), WORD(month >= 1 ? month : Today().month), 1);
}

// The message carries the spin's control id in wParam; the new value is read from the spin itself.
LRESULT CCalendarPanel::OnSpinChanged(WPARAM wParam, LPARAM)
{
    if (!m_ready)
        return 0;
    const int setting = SelectedSetting();
    switch (UINT(wParam)) {
    case kYearId:
        ApplyDate();
        break;
    case kFontAlphaId:
        m_calendar.SetFontAlpha(setting, int(m_fontAlpha.GetValue()));
        break;
    case kBorderAlphaId:
        // One set of border and fill controls serves both boxes, so each value goes to the title
        // and the grid alike.
        m_calendar.SetTitleBorderAlpha(int(m_borderAlpha.GetValue()));
        m_calendar.SetGridBorderAlpha(int(m_borderAlpha.GetValue()));
        break;
    case kBorderWidthId:
        m_calendar.SetTitleBorderWidth(int(m_borderWidth.GetValue()));
        m_calendar.SetGridBorderWidth(int(m_borderWidth.GetValue()));
        break;
    case kFillAlphaId:
        m_calendar.SetTitleFillAlpha(int(m_fillAlpha.GetValue()));
        m_calendar.SetGridFillAlpha(int(m_fillAlpha.GetValue()));
        break;
    default:
        break;
    }
    return 0;
}

BOOL CCalendarPanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // OK and Cancel go to the base class even while m_ready is false, so the panel can be closed
    // at any time.
    if (!m_ready || id == IDOK || id == IDCANCEL)
        return CEffectPanelDlg::OnCommand(wParam, lParam);
    switch (id) {
    case kMonthId:
        if (code == CBN_SELCHANGE)
            ApplyDate();
        // Handled ids return TRUE for notices of no interest too, so the base class does not see
        // them.
        return TRUE;
    case kYearId:
        if (code == BN_CLICKED)
            ApplyDate();
        return TRUE;
    case kLanguageId:
        if (code == CBN_SELCHANGE)
            OnLanguage();
        return TRUE;
    // The notice code is not checked for the boxes: the state is read from the box, so a repeated
    // notice just sets the same value again.
    case kLunarId: m_calendar.SetShowLunar(m_lunar.GetCheck() != 0); return TRUE;
    case kFestivalsId: m_calendar.SetShowFestivals(m_festivals.GetCheck() != 0); return TRUE;
    case kTermsId: m_calendar.SetShowSolarTerms(m_terms.GetCheck() != 0); return TRUE;
    case kFontSettingId:
        if (code == CBN_SELCHANGE)
            OnFontSetting();
        return TRUE;
    case kFaceId:
        if (code == CBN_SELCHANGE) {
            const int item = m_face.GetCurSel();
            if (item >= 0) {
                CString face;
                // On a pick the edit field still holds the old text, so the name is taken from the
                // list item. When typing, the field is already up to date and OnFaceTyped reads
                // it.
                m_face.GetLBText(item, face);
                m_calendar.SetFontName(SelectedSetting(), face);
            }
        } else if (code == CBN_EDITCHANGE) {
            OnFaceTyped();
        }
        return TRUE;
    case kFontColorId: m_calendar.SetFontColor(SelectedSetting(), m_fontColor.GetColor()); return TRUE;
    case kBorderId: OnBorder(); return TRUE;
    case kBorderColorId:
        m_calendar.SetTitleBorderColor(m_borderColor.GetColor());
        m_calendar.SetGridBorderColor(m_borderColor.GetColor());
        return TRUE;
    case kFillId: OnFill(); return TRUE;
    case kFillColorId:
        m_calendar.SetTitleFillColor(m_fillColor.GetColor());
        m_calendar.SetGridFillColor(m_fillColor.GetColor());
        return TRUE;
    case kDateNotesId:
        if (code == BN_CLICKED)
            OnDateNotes();
        return TRUE;
    default:
        return CEffectPanelDlg::OnCommand(wParam, lParam);
    }
}

// Runs at each change of the text, so unfinished names reach the window as well. Text in a face
// that is not installed is not drawn.
void CCalendarPanel::OnFaceTyped()
{
    CString face;
    m_face.GetWindowText(face);
    m_calendar.SetFontName(SelectedSetting(), face);
}

void CCalendarPanel::OnLanguage()
{
    // Item 1 is English; anything else, no selection included, counts as Chinese. The three boxes
    // are only disabled under English and keep their checks for the return.
    const BOOL chinese = m_language.GetCurSel() != 1;
    m_calendar.SetLanguage(chinese ? kLanguageChinese : kLanguageEnglish);
    for (CSkinCheckBox* box : {&m_lunar, &m_festivals, &m_terms})
        box->EnableWindow(chinese);
}

void CCalendarPanel::OnFontSetting()
{
    const int setting = SelectedSetting();
    // The controls are being loaded with the chosen setting's stored values. With the flag down,
    // their notices are not sent back to m_calendar as edits.
    m_ready = FALSE;
    m_fontColor.SetColor(m_calendar.GetFontColor(setting));
    m_fontAlpha.SetValue(m_calendar.GetFontAlpha(setting));
    m_face.SetWindowText(m_calendar.GetFontName(setting));
    m_ready = TRUE;
}

// Switching the border on also puts its colour back to the default, whatever was picked before.
// SetColor's notice carries that colour to both boxes through OnCommand, so m_ready must be true
// here.
void CCalendarPanel::OnBorder()
{
    const BOOL on = m_border.GetCheck() != 0;
    m_calendar.SetTitleBorder(on);
    m_calendar.SetGridBorder(on);
    for (CWnd* control : {static_cast<CWnd*>(&m_borderColor), static_cast<CWnd*>(&m_borderAlpha),
                          static_cast<CWnd*>(&m_borderWidth)})
        control->EnableWindow(on);
    if (on)
        m_borderColor.SetColor(kDefaultBorder);
}

// Works as OnBorder does: switching the fill on brings back the default colour, while the opacity
// stays as it was.
void CCalendarPanel::OnFill()
{
    const BOOL on = m_fill.GetCheck() != 0;
    m_calendar.SetTitleFill(on);
    m_calendar.SetGridFill(on);
    for (CWnd* control : {static_cast<CWnd*>(&m_fillColor), static_cast<CWnd*>(&m_fillAlpha)})
        control->EnableWindow(on);
    if (on)
        m_fillColor.SetColor(kDefaultFill);
}

INT_PTR CCalendarPanel::EditDateNotes()
{
    CSpecialDateDlg editor;
    return editor.DoModal();
}

void CCalendarPanel::OnDateNotes()
{
    // Leaving the editor by anything but OK keeps the dates the window already has.
    if (EditDateNotes() != IDOK)
        return;
    // Cleared before loading, so that entries removed in the editor do not linger among the loaded
    // ones.
    m_calendar.ClearSpecialDates();
    m_calendar.LoadSpecialDates();
}

void CCalendarPanel::OnOK()
{
    // Render returns FALSE when it drew nothing, and that answer is recorded before the base class
    // handles OK. Without a working image no result is set here.
    if (m_pWorkImage)
        SetRenderResult(m_calendar.Render());
    CEffectPanelDlg::OnOK();
}
