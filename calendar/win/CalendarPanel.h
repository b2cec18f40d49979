// CCalendarPanel: the calendar maker as an effect panel. The calendar
// window shows the working image (a copy of the whole layer image) with the
// calendar over it; the strip sets the month, language, what is shown, the
// five fonts, the boxes' borders and fills, and opens the special-dates
// editor. OK draws the calendar into the working image at full size and
// commits it as one undo step; Cancel leaves the photo as it was.
#pragma once

#include "CalendarWnd.h"
#include "panels/win/EffectPanelDlg.h"
#include "skin/win/ColorComboButton.h"
#include "skin/win/FontPreviewCombo.h"
#include "skin/win/NumberSpin.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/SkinStateCombo.h"
#include "skin/win/TransparentStatic.h"

class CCalendarPanel : public CEffectPanelDlg {
public:
    enum : UINT {
        kCalendarId = 1115,
        kYearId = 1135,
        kMonthId = 1700,
        kLanguageId = 1704,
        kLunarId = 1009,
        kFestivalsId = 1013,
        kTermsId = 1645,
        kFontSettingId = 1407,
        kFaceId = 1085,
        kFontColorId = 1701,
        kFontAlphaId = 1709,
        kBorderId = 1703,
        kBorderColorId = 1322,
        kBorderAlphaId = 1327,
        kBorderWidthId = 1328,
        kFillId = 1702,
        kFillColorId = 1134,
        kFillAlphaId = 1154,
        kDateNotesId = 1333,
        kLabels = 8,
    };

    CCalendarPanel(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);
    ~CCalendarPanel() override;

    CDibImage* GetPreviewImage() override { return m_calendar.GetImage(); }
    CRect GetVisibleRect() override { return m_calendar.GetVisibleRect(); }
    CRect GetImageRect() override { return m_calendar.GetImageRect(); }
    CRect GetImageExtent() override { return m_calendar.GetImageExtent(); }
    void SetZoom(float zoom) override { m_calendar.SetZoom(zoom); }
    float GetZoom() override { return m_calendar.GetZoom(); }
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw) override;
    void InitControls() override;
    void Layout() override;
    // The calendar window repaints itself.
    void Render() override {}
    // Renders the calendar into the working image, then commits as the base
    // does; a render that fails commits nothing and says so.
    void OnOK() override;

    // For inspection.
    CCalendarWnd& Calendar() { return m_calendar; }
    CSkinCheckBox& Check(UINT id);
    CNumberSpin& Spin(UINT id);
    CSkinStateCombo& List(UINT id);
    CColorComboButton& ColorButton(UINT id);
    CFontPreviewCombo& FaceList() { return m_face; }
    // The editor, opened modally; what it returns.
    virtual INT_PTR EditDateNotes();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnWorkImageChanged() override;
    afx_msg LRESULT OnSpinChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int SelectedSetting() const;
    void ApplyDate();
    void OnLanguage();
    void OnFontSetting();
    void OnBorder();
    void OnFill();
    void OnDateNotes();
    void OnFaceTyped();

    CCalendarWnd m_calendar;
    CTransparentStatic m_labels[kLabels];
    CNumberSpin m_year, m_fontAlpha, m_borderAlpha, m_borderWidth, m_fillAlpha;
    CSkinStateCombo m_month, m_language, m_fontSetting;
    CSkinCheckBox m_lunar, m_festivals, m_terms, m_border, m_fill;
    CFontPreviewCombo m_face;
    CColorComboButton m_fontColor, m_borderColor, m_fillColor;
    CSkinButton m_special, m_ok, m_cancel;
    BOOL m_ready = FALSE;
};
