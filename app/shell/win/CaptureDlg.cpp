/*
 * Lets the user pick the desktop or one top-level window. TopLevelWindows gathers raw facts about
 * the windows, CaptureWindows decides which of them are listed, and each list item carries its
 * window handle as item data. OnOK reads that handle and the item's text back into the public
 * members for the caller.
 */
#include "CaptureDlg.h"

#include "DialogLook.h"
#include "app/win/LangText.h"
#include "res/resource.h"

namespace {

// The closing null is counted, so a title longer than 259 characters is cut.
const int kTitleChars = 260;

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM lp)
{
    CaptureCandidate window;
    window.window = reinterpret_cast<UINT_PTR>(hwnd);
    window.visible = ::IsWindowVisible(hwnd);
    window.minimised = ::IsIconic(hwnd);
    RECT client = {};
    ::GetClientRect(hwnd, &client);
    window.clientWidth = client.right - client.left;
    window.clientHeight = client.bottom - client.top;
    wchar_t title[kTitleChars] = {0};
    ::GetWindowTextW(hwnd, title, kTitleChars);
    window.title = title;
    reinterpret_cast<std::vector<CaptureCandidate>*>(lp)->push_back(window);
    // FALSE would stop the enumeration at this window.
    return TRUE;
}

}  // namespace

CCaptureDlg::CCaptureDlg(CWnd* pParent) : CZTDialog(IDD_CAPTURE, pParent) {}

std::vector<CaptureCandidate> CCaptureDlg::TopLevelWindows()
{
    std::vector<CaptureCandidate> all;
    ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
    return all;
}

void CCaptureDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Control(pDX, IDC_CAPTURE_LIST, m_list);
}

BOOL CCaptureDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    NameOkCancelDialog(*this, L"IDD_CAPTURE", m_ok, m_cancel);

    m_list.ResetContent();
    // The data is set at the index AddString returns, which keeps text and handle together
    // wherever the list places the item.
    m_list.SetItemData(m_list.AddString(g_messageText.GetText(L"CaptureDlg1")), DWORD_PTR(::GetDesktopWindow()));
    for (const CaptureCandidate& window : CaptureWindows(TopLevelWindows()))
        m_list.SetItemData(m_list.AddString(window.title), DWORD_PTR(window.window));
    m_list.SetCurSel(0);
    return TRUE;
}

void CCaptureDlg::OnOK()
{
    const int chosen = m_list.GetCurSel();
    // Without a selection the dialog stays open and the result members stay as they were.
    if (chosen < 0) return;
    m_hChosen = reinterpret_cast<HWND>(m_list.GetItemData(chosen));
    m_list.GetText(chosen, m_strChosen);
    EndDialog(IDOK);
}
