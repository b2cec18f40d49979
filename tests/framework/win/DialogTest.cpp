// Dialogs under Wine: a modal dialog driven by posted messages (typing into
// edits, clicking buttons) exchanges its values with the members and
// refuses values that fail their validation, and comes up centred over its
// owner; a modeless child dialog with an
// owner-drawn button drawn by its own object; an owner-drawn popup menu
// measured and drawn by its CMenu.
#include "FrameworkTestApp.h"
#include "FrameworkTestRes.h"

#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Posts what a user does: select the whole text of an edit and type.
void PostTyping(HWND hDlg, int nID, const wchar_t* text) {
    // Everything is posted, not sent, so it waits in the queue until the dialog's message loop
    // runs and is then handled in the order posted. Scripts depend on this, as they run during
    // initialisation, before that loop starts.
    HWND hEdit = ::GetDlgItem(hDlg, nID);
    ::PostMessageW(hEdit, EM_SETSEL, 0, -1);
    for (const wchar_t* p = text; *p; ++p) ::PostMessageW(hEdit, WM_CHAR, *p, 1);
}

// BM_CLICK makes the button act as if pressed and notify its dialog. Being posted, it stays behind
// any typing queued earlier.
void PostClick(HWND hDlg, int nID) { ::PostMessageW(::GetDlgItem(hDlg, nID), BM_CLICK, 0, 0); }

// DoModal blocks, so a test steers the dialog through two hooks. m_script runs at the end of
// OnInitDialog and queues the input; m_probe runs when a WM_APP posted by the script is reached,
// after the messages queued ahead of it.
class CValuesDlg : public CDialog {
public:
    CValuesDlg() : CDialog(IDD_TEST_VALUES) {}

    int m_int = 7;
    UINT m_uint = 3;
    double m_double = 2.5;
    float m_float = 0.25f;
    CString m_text = L"起初";
    int m_check = 0;
    int m_radio = 0;
    int m_slider = 10;
    std::function<void(CValuesDlg&)> m_script;  // run once the dialog is up
    std::function<void(CValuesDlg&)> m_probe;   // run on a posted WM_APP
    int m_initCalls = 0;

    // Each DDV check directly follows the exchange of its own value, because a failure puts the
    // focus on the control exchanged last. When saving, the member is written before its check
    // runs, so a refused 150 is already in m_int, while the members further down are still
    // untouched.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_TEST_INT, m_int);
        DDV_MinMaxInt(pDX, m_int, 0, 100);
        DDX_Text(pDX, IDC_TEST_UINT, m_uint);
        DDX_Text(pDX, IDC_TEST_DOUBLE, m_double);
        DDV_MinMaxDouble(pDX, m_double, -1.0, 1000.0);
        DDX_Text(pDX, IDC_TEST_FLOAT, m_float);
        DDX_Text(pDX, IDC_TEST_TEXT, m_text);
        DDV_MaxChars(pDX, m_text, 8);
        DDX_Check(pDX, IDC_TEST_CHECK, m_check);
        // The value is the zero-based index within the radio group that starts at this control, so
        // clicking IDC_TEST_RADIO3 gives 2.
        DDX_Radio(pDX, IDC_TEST_RADIO1, m_radio);
        DDX_Slider(pDX, IDC_TEST_SLIDER, m_slider);
    }

    BOOL OnInitDialog() override {
        ++m_initCalls;
        // The base class call copies the members into the controls. It has to come first, so that
        // a script can read the initial values and its typing isn't overwritten.
        CDialog::OnInitDialog();
        if (m_script) m_script(*this);
        return TRUE;
    }

protected:
    afx_msg LRESULT OnProbe(WPARAM, LPARAM) {
        if (m_probe) m_probe(*this);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CValuesDlg, CDialog)
    ON_MESSAGE(WM_APP, OnProbe)
END_MESSAGE_MAP()

std::vector<std::wstring>& Boxes() { return TestApp().m_messageBoxes; }

}  // namespace

TEST(DialogTest, ModalDialogShowsMembersAndReadsBackWhatWasTypedOnOK) {
    CValuesDlg dlg;
    CString shownInt, shownText;
    int shownRadio = -1;
    dlg.m_script = [&](CValuesDlg& d) {
        // The members are in the controls once the dialog is up.
        d.GetDlgItemText(IDC_TEST_INT, shownInt);
        d.GetDlgItemText(IDC_TEST_TEXT, shownText);
        shownRadio = (int)d.IsDlgButtonChecked(IDC_TEST_RADIO1);
        // The input values test the limits of the parsers: 4000000000 is above the largest int,
        // 2147483647, but fits a UINT, and the double has spaces on both sides. The click on OK is
        // queued last, so the exchange sees all of the edits.
        PostTyping(d.m_hWnd, IDC_TEST_INT, L"42");
        PostTyping(d.m_hWnd, IDC_TEST_UINT, L"4000000000");
        PostTyping(d.m_hWnd, IDC_TEST_DOUBLE, L" -0.5 ");
        PostTyping(d.m_hWnd, IDC_TEST_FLOAT, L"3.75");
        PostTyping(d.m_hWnd, IDC_TEST_TEXT, L"照片");
        PostClick(d.m_hWnd, IDC_TEST_CHECK);
        PostClick(d.m_hWnd, IDC_TEST_RADIO3);
        ::PostMessageW(d.GetDlgItem(IDC_TEST_SLIDER)->m_hWnd, TBM_SETPOS, TRUE, 37);
        PostClick(d.m_hWnd, IDOK);
    };
    Boxes().clear();
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(1, dlg.m_initCalls);
    EXPECT_EQ(shownInt, L"7");
    EXPECT_EQ(shownText, L"起初");
    // m_radio starts at 0, which selects the first button of the group.
    EXPECT_EQ(BST_CHECKED, shownRadio);
    EXPECT_EQ(42, dlg.m_int);
    EXPECT_EQ(4000000000u, dlg.m_uint);
    EXPECT_DOUBLE_EQ(-0.5, dlg.m_double);
    EXPECT_FLOAT_EQ(3.75f, dlg.m_float);
    EXPECT_EQ(dlg.m_text, L"照片");
    EXPECT_EQ(1, dlg.m_check);
    EXPECT_EQ(2, dlg.m_radio);
    EXPECT_EQ(37, dlg.m_slider);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(nullptr, dlg.m_hWnd);  // the window is gone after DoModal
}

// A modal dialog comes up centred over its owner, wherever its template
// would put it; one that places itself in its initialisation stays there.
TEST(DialogTest, AModalDialogComesUpCentredOverItsOwnerUnlessItPlacedItself) {
    CWnd owner;
    // The outer rectangle starts at 260, 170 and measures 520 by 380, so the expected centre is
    // 260 + 260 = 520 across and 170 + 190 = 360 down.
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 260, 170, 520,
                               380, nullptr, nullptr));
    const struct Case {
        const char* name;
        bool placesItself;
    } cases[] = {{"template position", false}, {"placed by itself", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CValuesDlg dlg;
        dlg.m_pParentWnd = &owner;
        CRect shown;
        dlg.m_script = [&](CValuesDlg& d) {
            // SWP_NOSIZE makes the two zeros for width and height be ignored, so only the position
            // changes.
            if (c.placesItself) d.SetWindowPos(nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            ::PostMessageW(d.m_hWnd, WM_APP, 0, 0);
        };
        // The position is read from the probe rather than the script, because the script still
        // runs inside OnInitDialog and the dialog may be moved after that.
        dlg.m_probe = [&](CValuesDlg& d) {
            d.GetWindowRect(&shown);
            PostClick(d.m_hWnd, IDCANCEL);
        };
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        CRect around;
        owner.GetWindowRect(&around);
        if (c.placesItself) {
            EXPECT_EQ(CPoint(10, 20), shown.TopLeft());
        } else {
            // Halving an odd width or height rounds, so the two centres may differ by one pixel.
            EXPECT_NEAR(around.CenterPoint().x, shown.CenterPoint().x, 1);
            EXPECT_NEAR(around.CenterPoint().y, shown.CenterPoint().y, 1);
        }
    }
    owner.DestroyWindow();
}

TEST(DialogTest, CancelEndsTheDialogWithoutReadingTheControls) {
    struct Case {
        const char* name;
        std::function<void(HWND)> end;
    } cases[] = {
        {"cancel button", [](HWND h) { PostClick(h, IDCANCEL); }},
        {"escape key", [](HWND h) {
             ::PostMessageW(::GetDlgItem(h, IDC_TEST_INT), WM_KEYDOWN, VK_ESCAPE, 1);
         }},
        {"close box", [](HWND h) { ::PostMessageW(h, WM_CLOSE, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CValuesDlg dlg;
        dlg.m_script = [&](CValuesDlg& d) {
            // 99 lies within the allowed 0 to 100, so an m_int that is still 7 shows that
            // cancelling skipped the exchange, not that validation refused the number.
            PostTyping(d.m_hWnd, IDC_TEST_INT, L"99");
            c.end(d.m_hWnd);
        };
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_EQ(7, dlg.m_int);
    }
}

TEST(DialogTest, ValueThatFailsValidationKeepsTheDialogOpenWithTheFocusOnIt) {
    // The cases fail at different stages. "abc", "12x" and "1,5" don't parse as a whole; 150 and
    // -1 parse but are out of range; 5000000000 exceeds the largest UINT, 4294967295; and 1e4 is
    // read as 10000, above the limit of 1000.
    struct Case {
        int nID;
        const wchar_t* typed;
        const wchar_t* message;
    } cases[] = {
        {IDC_TEST_INT, L"abc", L"请输入一个整数。"},
        {IDC_TEST_INT, L"12x", L"请输入一个整数。"},
        {IDC_TEST_INT, L"150", L"请输入一个介于 0 和 100 之间的整数。"},
        {IDC_TEST_INT, L"-1", L"请输入一个介于 0 和 100 之间的整数。"},
        {IDC_TEST_UINT, L"-5", L"请输入一个正整数。"},
        {IDC_TEST_UINT, L"5000000000", L"请输入一个正整数。"},
        {IDC_TEST_DOUBLE, L"1e4", L"请输入一个介于 -1 和 1000 之间的数字。"},
        {IDC_TEST_FLOAT, L"1,5", L"请输入一个数字。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nID << " " << CString(c.typed).ToUtf8());
        CValuesDlg dlg;
        bool focusOnControl = false, stillOpen = false;
        dlg.m_script = [&](CValuesDlg& d) {
            PostTyping(d.m_hWnd, c.nID, c.typed);
            PostClick(d.m_hWnd, IDOK);
            ::PostMessageW(d.m_hWnd, WM_APP, 0, 0);  // arrives after the refused OK
        };
        // The refused OK leaves the dialog running, so the probe must end it once it has noted the
        // state, otherwise DoModal would never return.
        dlg.m_probe = [&](CValuesDlg& d) {
            stillOpen = d.IsWindowVisible() != FALSE;
            focusOnControl = ::GetFocus() == ::GetDlgItem(d.m_hWnd, c.nID);
            d.EndDialog(IDCANCEL);
        };
        // The list of message boxes belongs to the application object and outlives each dialog, so
        // it is emptied before every case to make the count below exact.
        Boxes().clear();
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_TRUE(stillOpen);
        EXPECT_TRUE(focusOnControl);
        ASSERT_EQ(1u, Boxes().size());
        EXPECT_EQ(std::wstring(c.message), Boxes()[0]);
    }
}

TEST(DialogTest, ValidationFailureThenCorrectionEndsWithTheCorrectedValue) {
    CValuesDlg dlg;
    // All four steps are queued at once. The first OK is refused and the dialog stays, then the
    // second typing selects the whole text, so 50 replaces 500 rather than being added to it.
    dlg.m_script = [](CValuesDlg& d) {
        PostTyping(d.m_hWnd, IDC_TEST_INT, L"500");
        PostClick(d.m_hWnd, IDOK);
        PostTyping(d.m_hWnd, IDC_TEST_INT, L"50");
        PostClick(d.m_hWnd, IDOK);
    };
    Boxes().clear();
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(50, dlg.m_int);
    EXPECT_EQ(1u, Boxes().size());
}

TEST(DialogTest, MaxCharsLimitsTheEditSoTypingStopsAtTheLimit) {
    CValuesDlg dlg;
    dlg.m_script = [](CValuesDlg& d) {
        // Nine characters are typed against a limit of eight. DDV_MaxChars sets that limit on the
        // edit when the members are first shown, so the ninth is dropped on typing and OK finds
        // nothing to refuse.
        PostTyping(d.m_hWnd, IDC_TEST_TEXT, L"九个字九个字九个字");
        PostClick(d.m_hWnd, IDOK);
    };
    Boxes().clear();
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(dlg.m_text, L"九个字九个字九个");
    EXPECT_TRUE(Boxes().empty());
}

TEST(DialogTest, QuitDuringAModalDialogEndsItAndIsPostedAgain) {
    CValuesDlg dlg;
    dlg.m_script = [](CValuesDlg&) { ::PostQuitMessage(3); };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    MSG msg = {};
    // The exit code travels in wParam. Removing the message also keeps the quit from ending the
    // message loop of a later test.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(3u, msg.wParam);
}

TEST(DialogTest, EndDialogInOnInitDialogNeverShowsTheDialog) {
    CValuesDlg dlg;
    // Starts as true so that the final check passes only if the script ran and found the window
    // hidden.
    bool visible = true;
    dlg.m_script = [&](CValuesDlg& d) {
        d.EndDialog(77);
        visible = d.IsWindowVisible() != FALSE;
    };
    EXPECT_EQ(77, dlg.DoModal());
    EXPECT_FALSE(visible);
}

TEST(DialogTest, MissingTemplateFailsWithMinusOne) {
    CDialog dlg(4242);
    EXPECT_EQ(-1, dlg.DoModal());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}

TEST(DialogTest, ModalDialogDisablesItsOwnerAndGivesItBack) {
    // A frame window object deletes itself when its window is destroyed, so it is made with new,
    // ended by DestroyWindow and neither deleted nor used afterwards.
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    frame->ShowWindow(SW_SHOW);
    CValuesDlg dlg;
    dlg.m_pParentWnd = frame;
    bool ownerEnabledDuring = true;
    HWND owner = nullptr;
    dlg.m_script = [&](CValuesDlg& d) {
        // Read while the dialog is initialising, which shows that the owner is disabled before the
        // user could reach it.
        ownerEnabledDuring = frame->IsWindowEnabled() != FALSE;
        owner = ::GetWindow(d.m_hWnd, GW_OWNER);
        PostClick(d.m_hWnd, IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_EQ(frame->m_hWnd, owner);
    EXPECT_TRUE(frame->IsWindowEnabled());
    frame->DestroyWindow();
}

namespace {

// A control with an exchange function of its own, built as a control class
// adds one: an edit that shows and takes a percentage ("40%").
class CPercentEdit : public CEdit {
public:
    int m_subclassed = 0;
    // Called when the object is attached to a window, so the counter shows how often that
    // happened.
    void PreSubclassWindow() override { ++m_subclassed; }
};

// One function serves both directions, chosen by m_bSaveAndValidate: it either writes the value as
// text with a percent sign, or reads the text back and refuses anything else.
void DDX_Percent(CDataExchange* pDX, int nIDC, CPercentEdit& ctrl, int& value) {
    // Besides finding the control, this records it as the edit being exchanged, which is where
    // Fail puts the focus.
    HWND h = pDX->PrepareEditCtrl(nIDC);
    // The exchange runs again on every OK, so the window is attached only while ctrl has no handle
    // yet.
    if (!ctrl.m_hWnd && !ctrl.SubclassWindow(h)) AfxThrowNotSupportedException();
    if (!pDX->m_bSaveAndValidate) {
        CString s;
        s.Format(L"%d%%", value);
        ctrl.SetWindowText(s);
        return;
    }
    CString s;
    ctrl.GetWindowText(s);
    wchar_t* end = nullptr;
    long v = wcstol(s, &end, 10);
    // wcstol leaves end at the first character it did not use. For "75%" that is the percent sign
    // and the text is accepted; for "75" it is the terminator and the comparison fails. When no
    // number was found, end is still at the start, which catches a lone "%".
    if (end == (const wchar_t*)s || wcscmp(end, L"%") != 0) {
        AfxMessageBox(L"请输入百分数。", MB_ICONEXCLAMATION);
        // Fail leaves by an exception, so the assignment below is skipped and value keeps what it
        // had.
        pDX->Fail();
    }
    value = (int)v;
}

class CPercentDlg : public CDialog {
public:
    CPercentDlg() : CDialog(IDD_TEST_VALUES) {}
    CPercentEdit m_edit;
    int m_percent = 40;
    int m_missingId = 0;  // a control id the template does not have
    BOOL m_exchangeResult = TRUE;
    std::function<void(CPercentDlg&)> m_script;
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Percent(pDX, IDC_TEST_TEXT, m_edit, m_percent);
        // A nonzero id asks for an exchange with a control that can't be found, which makes
        // UpdateData stop and return FALSE.
        if (m_missingId) DDX_Text(pDX, m_missingId, m_percent);
    }
    BOOL OnInitDialog() override {
        // UpdateData is called here directly, not through CDialog::OnInitDialog, so that its
        // result can be kept for the test.
        m_exchangeResult = UpdateData(FALSE);
        if (m_script) m_script(*this);
        return TRUE;
    }
};

}  // namespace

TEST(DialogTest, ControlClassAddsItsOwnExchangeFunction) {
    CPercentDlg dlg;
    CString shown;
    dlg.m_script = [&](CPercentDlg& d) {
        d.GetDlgItemText(IDC_TEST_TEXT, shown);
        PostTyping(d.m_hWnd, IDC_TEST_TEXT, L"75");  // no "%": refused
        PostClick(d.m_hWnd, IDOK);
        PostTyping(d.m_hWnd, IDC_TEST_TEXT, L"75%");
        PostClick(d.m_hWnd, IDOK);
    };
    Boxes().clear();
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(shown, L"40%");
    EXPECT_EQ(1, dlg.m_edit.m_subclassed);  // attached once, on the first exchange
    EXPECT_EQ(75, dlg.m_percent);
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ(L"请输入百分数。", Boxes()[0]);
}

TEST(DialogTest, ExchangeWithAControlMissingFromTheTemplateFails) {
    CPercentDlg dlg;
    dlg.m_missingId = 4321;
    // Cancel closes the dialog without another exchange, so m_exchangeResult still holds the
    // result from initialisation.
    dlg.m_script = [](CPercentDlg& d) { PostClick(d.m_hWnd, IDCANCEL); };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_FALSE(dlg.m_exchangeResult);
}
