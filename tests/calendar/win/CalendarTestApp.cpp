/*
 * Gives the calendar window tests their shared surroundings and a window to capture. Static
 * objects set up the application and register an environment that points the message texts at the
 * program folder and holds GDI+ for the run. A test then opens the host over a photo and takes
 * shots.
 */
#include "CalendarTestApp.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "framework/win/AfxApp.h"

#include "win/GdiplusSession.h"

#include <cstdlib>

namespace calendartest {

namespace {

class CCalendarTestApp : public CWinApp {
public:
    CCalendarTestApp() : CWinApp(L"Tulvane") {}
};

CCalendarTestApp g_app;

class CalendarEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* folder = std::getenv("TULVANE_PROGRAM_FOLDER");
        g_strAppFolder = CString::FromUtf8(folder ? folder : ".");
        g_messageText.SetFile(g_strAppFolder + L"\\LANG.ini");
        g_messageText.SetSection(L"TULVANE");
        m_gdiplus = std::make_unique<testsupport::GdiplusSession>();
    }
    void TearDown() override { m_gdiplus.reset(); }

private:
    std::unique_ptr<testsupport::GdiplusSession> m_gdiplus;
};

// Google Test owns and deletes the environment.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new CalendarEnvironment);

}  // namespace

CDibImage SolidPhoto(DWORD width, DWORD height, COLORREF colour)
{
    CDibImage photo(width, height, 24);
    for (LONG y = 0; y < LONG(height); ++y)
        for (LONG x = 0; x < LONG(width); ++x)
            photo.SetPixelColor(x, y, colour);
    return photo;
}

// The child goes before its parent; each handle is tested because Open can fail after creating
// only the host.
CCalendarHost::~CCalendarHost()
{
    if (m_calendar.m_hWnd)
        m_calendar.DestroyWindow();
    if (m_hWnd)
        DestroyWindow();
}

bool CCalendarHost::Open(int clientWidth, int clientHeight, CDibImage* photo)
{
    // Grown to the outer size, so asking for 620 x 420 leaves that much inside the frame.
    CRect rect(0, 0, clientWidth, clientHeight);
    ::AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, 0);
    if (!CreateEx(0, AfxRegisterWndClass(0), L"calendar", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 20, 20,
                  rect.Width(), rect.Height(), nullptr, nullptr))
        return false;
    if (!m_calendar.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, clientWidth, clientHeight), this,
                           1115))
        return false;
    // Render draws into the caller's own photo, so it must outlive its use here; null is accepted.
    m_calendar.SetImage(photo);
    m_calendar.FitToWindow();
    testsupport::PumpPending();
    return true;
}

testsupport::Capture CCalendarHost::Shot()
{
    // Painted before the call returns, so the capture shows the latest changes.
    m_calendar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    testsupport::PumpPending();
    return testsupport::CaptureClient(m_calendar.m_hWnd);
}

}  // namespace calendartest
