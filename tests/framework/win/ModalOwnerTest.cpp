// Modal windows opened from a modal dialog over the main window, each with
// the main window named as its parent as the program's shared prompts name
// it: a nested dialog, a system prompt and a message box are owned by the
// dialog, so that ending them gives input back to the dialog and the main
// window stays disabled. And a close asked while modal loops run waits until
// each loop has ended with Cancel, innermost first.
#include "FrameworkTestApp.h"
#include "FrameworkTestRes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const UINT WM_SHOWN = WM_APP + 20;  // the dialog is up: its script runs
const UINT WM_DEFERRED_CLOSE = WM_APP + 22;
// Ticks while a nested window is opened, dispatched by the nested window's
// loop: a timer's message comes when the queue is empty, once the system's
// dialog loop has shown its window.
const UINT_PTR kInnerTimer = 1;

// A modal dialog that runs a script once it is up, as a button's handler
// would, and another on the ticks of its inner timer, dispatched by the loop
// of the window it opened.
class COwnerScriptDlg : public CDialog {
public:
    explicit COwnerScriptDlg(CWnd* pParent) : CDialog(IDD_TEST_VALUES, pParent) {}

    std::function<void(COwnerScriptDlg&)> m_onShown, m_onInner;
    int m_cancels = 0;

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        PostMessage(WM_SHOWN);
        return TRUE;
    }
    void OnCancel() override {
        ++m_cancels;
        CDialog::OnCancel();
    }

protected:
    afx_msg LRESULT OnShown(WPARAM, LPARAM) {
        if (m_onShown) m_onShown(*this);
        return 0;
    }
    afx_msg void OnTimer(UINT_PTR nIDEvent) {
        if (nIDEvent == kInnerTimer && m_onInner) m_onInner(*this);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerScriptDlg, CDialog)
    ON_MESSAGE(WM_SHOWN, OnShown)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// The main window; it notes when a deferred close reaches it.
class CModalTestMain : public CWnd {
public:
    std::function<void()> m_onDeferredClose;

protected:
    afx_msg LRESULT OnDeferredClose(WPARAM, LPARAM) {
        if (m_onDeferredClose) m_onDeferredClose();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CModalTestMain, CWnd)
    ON_MESSAGE(WM_DEFERRED_CLOSE, OnDeferredClose)
END_MESSAGE_MAP()

// The modal window that takes input now: the visible, enabled dialog of
// this thread other than `except`; null when none.
HWND NewestModalWindow(HWND except) {
    struct Search {
        HWND except, found;
    } search = {except, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Search& s = *(Search*)lParam;
            wchar_t name[16] = {};
            ::GetClassNameW(hWnd, name, 16);
            if (hWnd == s.except || !::IsWindowVisible(hWnd) || !::IsWindowEnabled(hWnd) || lstrcmpW(name, L"#32770"))
                return TRUE;
            s.found = hWnd;
            return FALSE;
        },
        (LPARAM)&search);
    return search.found;
}

// The nested window over the dialog once it is up, the inner timer then
// stopped; null while it is not, or after a bounded number of ticks.
HWND NestedWhenUp(COwnerScriptDlg& dialog, int& tries) {
    HWND nested = NewestModalWindow(dialog.m_hWnd);
    if (nested || ++tries > 3000) dialog.KillTimer(kInnerTimer);
    return nested;
}

// The nested modal windows a dialog opens, each naming the main window as
// its parent; the dialog's inner timer is started first, so that the nested
// window's own loop dispatches its ticks once the window is up.
struct NestedKind {
    const char* name;
    std::function<void(COwnerScriptDlg& dialog, CWnd* main)> open;
};

const std::vector<NestedKind>& NestedKinds() {
    static const std::vector<NestedKind> kinds = {
        {"nested dialog",
         [](COwnerScriptDlg& dialog, CWnd* main) {
             COwnerScriptDlg nested(main);
             nested.m_onShown = [&](COwnerScriptDlg&) { dialog.SetTimer(kInnerTimer, 10, nullptr); };
             nested.DoModal();
         }},
        {"file prompt",
         [](COwnerScriptDlg& dialog, CWnd* main) {
             CFileDialog prompt(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, L"所有文件|*.*||", main);
             dialog.SetTimer(kInnerTimer, 10, nullptr);
             prompt.DoModal();
         }},
        {"colour dialog",
         [](COwnerScriptDlg& dialog, CWnd* main) {
             CColorDialog chooser(RGB(10, 20, 30), CC_FULLOPEN, main);
             dialog.SetTimer(kInnerTimer, 10, nullptr);
             chooser.DoModal();
         }},
        {"message box",
         [](COwnerScriptDlg& dialog, CWnd*) {
             dialog.SetTimer(kInnerTimer, 10, nullptr);
             // The framework's own box (the test application answers its
             // boxes without showing them).
             TestApp().CWinApp::DoMessageBox(L"继续？", MB_OKCANCEL, 0);
         }},
    };
    return kinds;
}

class ModalOwnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateTestPopup(m_main, CRect(100, 100, 700, 500)));
        m_saveMain = TestApp().m_pMainWnd;
        TestApp().m_pMainWnd = &m_main;
    }
    void TearDown() override {
        TestApp().m_pMainWnd = m_saveMain;
        if (m_main.m_hWnd) m_main.DestroyWindow();
    }

    CModalTestMain m_main;
    CWnd* m_saveMain = nullptr;
};

}  // namespace

TEST_F(ModalOwnerTest, ANestedWindowIsOwnedByTheDialogAndGivesInputBackToIt) {
    for (const NestedKind& kind : NestedKinds()) {
        SCOPED_TRACE(kind.name);
        COwnerScriptDlg dialog(&m_main);
        HWND owner = nullptr, dialogWindow = nullptr;
        bool dialogEnabled = false, mainEnabled = true, dialogActive = false;
        int tries = 0;
        dialog.m_onInner = [&](COwnerScriptDlg& d) {
            HWND nested = NestedWhenUp(d, tries);
            if (!nested) return;
            owner = ::GetWindow(nested, GW_OWNER);
            ::PostMessageW(nested, WM_COMMAND, IDCANCEL, 0);
        };
        dialog.m_onShown = [&](COwnerScriptDlg& d) {
            dialogWindow = d.m_hWnd;
            kind.open(d, &m_main);
            dialogEnabled = ::IsWindowEnabled(d.m_hWnd) != FALSE;
            mainEnabled = ::IsWindowEnabled(m_main.m_hWnd) != FALSE;
            dialogActive = PumpApp([&] { return ::GetActiveWindow() == d.m_hWnd; });
            d.PostMessage(WM_COMMAND, IDOK);
        };
        EXPECT_EQ(IDOK, dialog.DoModal());
        ASSERT_TRUE(owner) << "the nested window did not come up";
        EXPECT_EQ(owner, dialogWindow) << "the nested window is not owned by the dialog";
        EXPECT_TRUE(dialogEnabled) << "the dialog stayed disabled";
        EXPECT_FALSE(mainEnabled) << "the nested window enabled the main window under the dialog";
        EXPECT_TRUE(dialogActive) << "the dialog did not get the input back";
        EXPECT_TRUE(::IsWindowEnabled(m_main.m_hWnd)) << "the main window stayed disabled after the dialog";
    }
}

TEST_F(ModalOwnerTest, ACloseUnderModalLoopsWaitsUntilEachEndedWithCancel) {
    EXPECT_FALSE(AfxDeferUntilModalEnds(m_main.m_hWnd, WM_DEFERRED_CLOSE));
    int closesBeforeAnyLoop = 0;
    m_main.m_onDeferredClose = [&] { ++closesBeforeAnyLoop; };
    PumpApp([] { return false; }, 3);
    EXPECT_EQ(0, closesBeforeAnyLoop) << "a close with no modal loop was posted";

    for (const NestedKind& kind : NestedKinds()) {
        SCOPED_TRACE(kind.name);
        COwnerScriptDlg dialog(&m_main);
        bool deferred = false, nestedReturned = false, dialogReturned = false;
        std::vector<std::string> order;
        m_main.m_onDeferredClose = [&] { order.push_back(dialogReturned ? "close after the dialog" : "close too early"); };
        int tries = 0;
        dialog.m_onInner = [&](COwnerScriptDlg& d) {
            if (NestedWhenUp(d, tries)) deferred = AfxDeferUntilModalEnds(m_main.m_hWnd, WM_DEFERRED_CLOSE) != FALSE;
        };
        dialog.m_onShown = [&](COwnerScriptDlg& d) {
            kind.open(d, &m_main);
            nestedReturned = true;
            order.push_back(d.m_cancels ? "dialog cancelled before the nested window ended" : "nested ended");
        };
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
        dialogReturned = true;
        EXPECT_TRUE(deferred);
        EXPECT_TRUE(nestedReturned);
        EXPECT_EQ(1, dialog.m_cancels);
        ASSERT_TRUE(PumpApp([&] { return order.size() == 2; })) << "the deferred close did not come";
        EXPECT_EQ(order, (std::vector<std::string>{"nested ended", "close after the dialog"}));
    }
}

// A close asked twice, as the task bar's close can come while the close box's
// question is open or while another dialog ends: the question is asked once
// and stands until it is answered. Before, the second close cancelled the
// question and asked it again (and each duplicate waiting asked once more).
TEST_F(ModalOwnerTest, ACloseAskedTwiceAsksItsQuestionOnceAndLetsItStand) {
    const struct {
        const char* name;
        bool underOtherDialog;  // else under the close's own question
    } cases[] = {{"under its own question", false}, {"under another dialog", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> answers;
        int dropped = 0;
        const auto postTwoCloses = [&] {
            for (int i = 0; i < 2; ++i) m_main.PostMessage(WM_DEFERRED_CLOSE);
        };
        // The close's handler asks its question; the question is answered
        // once the queue is empty (a timer's message comes only then), as a
        // user answers after everything that arrived was handled.
        m_main.m_onDeferredClose = [&] {
            const CCloseScope close(m_main.m_hWnd, WM_DEFERRED_CLOSE);
            if (!close.Runs()) {
                ++dropped;
                return;
            }
            COwnerScriptDlg question(&m_main);
            question.m_onShown = [&](COwnerScriptDlg& d) {
                if (!c.underOtherDialog && answers.empty()) postTwoCloses();
                d.SetTimer(kInnerTimer, 10, nullptr);
            };
            question.m_onInner = [](COwnerScriptDlg& d) {
                d.KillTimer(kInnerTimer);
                d.PostMessage(WM_COMMAND, IDOK);
            };
            answers.push_back(int(question.DoModal()));
        };
        if (c.underOtherDialog) {
            COwnerScriptDlg dialog(&m_main);
            dialog.m_onShown = [&](COwnerScriptDlg&) { postTwoCloses(); };
            EXPECT_EQ(IDCANCEL, dialog.DoModal());
        } else {
            m_main.PostMessage(WM_DEFERRED_CLOSE);
        }
        // Bounded: asked once, the waiting or dropped closes then handled.
        PumpApp([&] { return !answers.empty() && dropped > 0; });
        PumpApp([] { return false; }, 20);
        EXPECT_EQ(answers, std::vector<int>{IDOK}) << "each entry is a question asked, with its answer";
    }
}
