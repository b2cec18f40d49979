#include "SplashDlg.h"

#include "SplashBitmap.h"
#include "app/AppFolder.h"
#include "res/resource.h"

namespace {

const UINT kShowDelay = 100;
const UINT kShowTime = 3000;
const UINT kTimeLimit = 4000;

}  // namespace

BEGIN_MESSAGE_MAP(CSplashDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSplashDlg::CSplashDlg() : CDialog(IDD_SPLASH) {}

CSplashDlg::~CSplashDlg() { DeleteBackdropFile(); }

CRect CSplashDlg::PlaceIn(const RECT& workArea)
{
    const int x = (workArea.right - workArea.left - kWidth) / 2;
    const int y = (workArea.bottom - workArea.top - kHeight) / 2;
    return CRect(x, y, x + kWidth, y + kHeight);
}

BOOL CSplashDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT work = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    m_place = PlaceIn(work);
    m_strAppFolder = g_strAppFolder;
    SetTimer(kLimitTimer, kTimeLimit, nullptr);

    // The screen under the splash, taken while the splash is hidden.
    HDC screen = ::GetDC(nullptr);
    if (screen) {
        CDC* screenDC = CDC::FromHandle(screen);
        if (m_backdrop.CreateCompatibleBitmap(screenDC, kWidth, kHeight)) {
            CDC memory;
            memory.CreateCompatibleDC(screenDC);
            CBitmap* old = memory.SelectObject(&m_backdrop);
            memory.BitBlt(0, 0, kWidth, kHeight, screenDC, m_place.left, m_place.top, SRCCOPY);
            memory.SelectObject(old);
        }
        ::ReleaseDC(nullptr, screen);
    }
    // Beside the page, which may draw it as its background; gone with the
    // splash, so no copy of the screen stays in the program folder.
    m_backdropFile = m_strAppFolder + L"\\qzsb.fcs";
    if (!m_backdrop.m_hObject || !WriteBitmapFile(m_backdropFile, HBITMAP(m_backdrop.m_hObject))) m_backdropFile.Empty();

    // The page would be shown by the system's web browser control, which is
    // not hosted: the splash shows the backdrop as a page that is ready.
    OnPageReady();
    return TRUE;
}

void CSplashDlg::OnPageReady()
{
    SetTimer(kShowTimer, kShowDelay, nullptr);
    SetTimer(kCloseTimer, kShowTime, nullptr);
}

void CSplashDlg::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case kShowTimer:
        KillTimer(kShowTimer);
        SetWindowPos(nullptr, m_place.left, m_place.top, kWidth, kHeight, SWP_SHOWWINDOW | SWP_NOZORDER);
        break;
    case kCloseTimer:
    case kLimitTimer:
        Finish();
        break;
    default:
        CDialog::OnTimer(nIDEvent);
    }
}

void CSplashDlg::Finish()
{
    KillTimer(kShowTimer);
    KillTimer(kCloseTimer);
    KillTimer(kLimitTimer);
    DeleteBackdropFile();
    EndDialog(IDOK);
}

void CSplashDlg::OnDestroy()
{
    DeleteBackdropFile();
    CDialog::OnDestroy();
}

void CSplashDlg::DeleteBackdropFile()
{
    if (m_backdropFile.IsEmpty()) return;
    ::DeleteFileW(m_backdropFile);
    m_backdropFile.Empty();
}

void CSplashDlg::OnPaint()
{
    CPaintDC dc(this);
    if (!m_backdrop.m_hObject) return;
    ::DrawStateW(dc.GetSafeHdc(), nullptr, nullptr, LPARAM(m_backdrop.m_hObject), 0, 0, 0, 0, 0, DST_BITMAP);
}

BOOL CSplashDlg::OnEraseBkgnd(CDC*) { return TRUE; }
