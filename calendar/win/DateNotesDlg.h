// CSpecialDateDlg: the modal editor of the user's special dates. Its list
// is the model (date text and note per row, saved in list order); the
// date boxes and the note box make and change rows. OK saves the list to
// "SpecialDate.ini" and closes with IDOK, or says the file could not be
// written and stays open; Cancel writes nothing.
#pragma once

#include "calendar/DateNotes.h"
#include "skin/win/ListCtrlZT.h"
#include "skin/win/NumberSpin.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinStateCombo.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"

class CSpecialDateDlg : public CZTDialog {
public:
    enum : UINT {
        kYearId = 1705,
        kMonthId = 1700,
        kDayId = 1135,
        kNoteId = 1706,
        kListId = 1517,
        kAddId = 1707,
        kChangeId = 1333,
        kDeleteId = 1345,
    };

    // `path` is the file read and written ("" for the user's own).
    explicit CSpecialDateDlg(const CString& path = CString());
    ~CSpecialDateDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The rows as the list holds them.
    std::vector<DateNoteRow> Rows() const;
    // The controls' date and its text.
    DateFields ControlsDate() const;
    CListCtrlZT& List() { return m_list; }
    CNumberSpin& YearBox() { return m_year; }
    CNumberSpin& DayBox() { return m_day; }
    CSkinStateCombo& MonthList() { return m_month; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg LRESULT OnSpinChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void OnAdd();
    void OnChange();
    void OnDelete();
    void OnListClick();
    // After a change of the date: limits the day and finds the row of the date.
    void OnDateChanged(bool limitDay);
    void ShowDate(const DateFields& date);
    void EnableRowButtons(BOOL add, BOOL rowButtons);
    int SelectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }
    void SelectRow(int row);
    void AppendRow(const DateNoteRow& row);

    CString m_path;
    CTransparentStatic m_dateLabel, m_noteLabel;
    CNumberSpin m_year, m_day;
    CSkinStateCombo m_month;
    CEdit m_note;
    CListCtrlZT m_list;
    CSkinButton m_add, m_change, m_delete, m_ok, m_cancel;
    CBitmap m_scrollBitmap;
    bool m_scrollSkinned = false;
    BOOL m_ready = FALSE;
};
