// The system font dialog under Wine: it starts from the caller's font and
// colour, a face and colour chosen in it come back into the caller's LOGFONT
// on OK, and Cancel leaves the caller's font alone.
#include "FrameworkTestApp.h"

#include <dlgs.h>
#include <gtest/gtest.h>

namespace {

// Chooses in the dialog as a user would, then presses a button: the first
// listed face other than the starting one, and the colour list's last entry.
class CChoosingFontDialog : public CFontDialog {
public:
    using CFontDialog::CFontDialog;
    UINT m_button = IDOK;
    bool m_choose = false;
    CString m_startFace;    // the face shown when the dialog came up
    COLORREF m_startColor = 0;
    CString m_chosenFace;
    COLORREF m_chosenColor = 0;

    BOOL OnInitDialog() override {
        CFontDialog::OnInitDialog();
        m_startFace = ListText(cmb1, SendDlgItemMessage(cmb1, CB_GETCURSEL));
        m_startColor = COLORREF(SendDlgItemMessage(cmb4, CB_GETITEMDATA, SendDlgItemMessage(cmb4, CB_GETCURSEL)));
        if (m_choose) {
            const LRESULT faces = SendDlgItemMessage(cmb1, CB_GETCOUNT);
            for (LRESULT i = 0; i < faces && m_chosenFace.IsEmpty(); ++i) {
                if (ListText(cmb1, i) == m_startFace) continue;
                Choose(cmb1, i);
                m_chosenFace = ListText(cmb1, i);
            }
            const LRESULT last = SendDlgItemMessage(cmb4, CB_GETCOUNT) - 1;
            Choose(cmb4, last);
            m_chosenColor = COLORREF(SendDlgItemMessage(cmb4, CB_GETITEMDATA, last));
        }
        PostMessage(WM_COMMAND, m_button, 0);
        return TRUE;
    }

private:
    CString ListText(int id, LRESULT index) {
        wchar_t text[LF_FACESIZE * 2] = {};
        if (index >= 0 && SendDlgItemMessage(id, CB_GETLBTEXTLEN, index) < LRESULT(_countof(text)))
            SendDlgItemMessage(id, CB_GETLBTEXT, index, (LPARAM)text);
        return text;
    }
    // Selects the entry and tells the dialog, as a click in the list does.
    void Choose(int id, LRESULT index) {
        SendDlgItemMessage(id, CB_SETCURSEL, index);
        SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)::GetDlgItem(m_hWnd, id));
    }
};

LOGFONTW StartFont() {
    LOGFONTW lf = {};
    lf.lfHeight = -16;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = ANTIALIASED_QUALITY;
    lstrcpynW(lf.lfFaceName, L"Tahoma", LF_FACESIZE);
    return lf;
}

}  // namespace

TEST(FontDialogTest, StartsFromTheCallersFontAndColourAndGivesBackTheChoice) {
    LOGFONTW lf = StartFont();
    CChoosingFontDialog dlg(&lf, CF_SCREENFONTS | CF_EFFECTS);
    dlg.m_cf.rgbColors = RGB(128, 0, 0);
    dlg.m_choose = true;
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    EXPECT_EQ(dlg.m_startFace, L"Tahoma");
    EXPECT_EQ(RGB(128, 0, 0), dlg.m_startColor);
    ASSERT_FALSE(dlg.m_chosenFace.IsEmpty()) << "the dialog lists one face only";
    EXPECT_EQ(dlg.m_chosenFace, lf.lfFaceName);
    EXPECT_EQ(dlg.m_chosenFace, dlg.m_lf.lfFaceName);
    EXPECT_NE(dlg.m_startColor, dlg.m_chosenColor);
    EXPECT_EQ(dlg.m_chosenColor, dlg.GetColor());
}

TEST(FontDialogTest, OKWithoutChangeKeepsTheFontAndCancelLeavesTheCallersFontAlone) {
    LOGFONTW lf = StartFont();
    CChoosingFontDialog ok(&lf, CF_SCREENFONTS | CF_EFFECTS);
    ASSERT_EQ(IDOK, ok.DoModal());
    EXPECT_EQ(CString(L"Tahoma"), lf.lfFaceName);
    EXPECT_EQ(-16, lf.lfHeight);

    const LOGFONTW start = StartFont();
    LOGFONTW kept = start;
    CChoosingFontDialog cancel(&kept, CF_SCREENFONTS | CF_EFFECTS);
    cancel.m_choose = true;
    cancel.m_button = IDCANCEL;
    EXPECT_EQ(IDCANCEL, cancel.DoModal());
    EXPECT_FALSE(cancel.m_chosenFace.IsEmpty());
    EXPECT_EQ(0, memcmp(&start, &kept, sizeof(kept)));
}
