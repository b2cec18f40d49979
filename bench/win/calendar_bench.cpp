// Timing of the calendar panel with a 6000 x 4000 photo, for the windows
// build under Wine: the panel over a 1200 x 800 view at fit zoom, one step
// of the title box's drag with its repaint, and OK drawing the calendar
// into the photo at full size (the render alone and with the commit).
// Prints milliseconds.
#include "bench/BenchPhoto.h"
#include "calendar/win/CalendarPanel.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "res/resource.h"

#include "BenchDocuments.h"
#include "WinTiming.h"

#include <windows.h>

#include <cstdio>

namespace {

const int kDragSteps = 20;

void Repaint(CWnd& wnd) { ::RedrawWindow(wnd.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

}  // namespace

int main()
{
    CDibImage photo(BenchPhoto());
    CString source;
    const BenchDocument opened = OpenPhotoDocument(photo, CRect(0, 0, 1300, 1000), &source);
    if (!opened.view) return 1;
    CWnd* frame = g_app.m_pMainWnd;
    CDemoDoc* doc = opened.doc;
    CView* view = opened.view;
    {
        CCalendarPanel panel(doc, 0, 0, view);
        if (!panel.Create(IDD_CALENDAR, view)) return 1;
        panel.InitPanel();
        panel.Place(CRect(0, 0, 1200, 800));
        CCalendarWnd& calendar = panel.Calendar();
        Repaint(calendar);
        // The title box's middle, dragged a pixel a step.
        const CRect title = calendar.Layout().Title().screen;
        POINT at = {title.CenterPoint().x, title.CenterPoint().y};
        HWND control = calendar.m_hWnd;
        ::SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        const double start = NowMs();
        for (int i = 0; i < kDragSteps; ++i) {
            ++at.x, ++at.y;
            ::SendMessageW(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
            Repaint(calendar);
        }
        const double drag = (NowMs() - start) / kDragSteps;
        ::SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        std::printf("%-44s %8.1f ms (zoom %.3f)\n", "title drag step, repainted at fit", drag, calendar.GetZoom());
        const double paint = MeanMs(5, [&] { Repaint(calendar); });
        std::printf("%-44s %8.1f ms\n", "calendar repaint at fit", paint);

        CDibImage copy(photo);
        calendar.SetImage(&copy);
        const double render = MeanMs(1, [&] { calendar.Render(); });
        std::printf("%-44s %8.1f ms\n", "render into the 6000 x 4000 photo", render);
        calendar.SetImage(nullptr);
        panel.CloseDialog(2);
    }
    {
        CCalendarPanel panel(doc, 0, 0, view);
        if (!panel.Create(IDD_CALENDAR, view)) return 1;
        panel.InitPanel();
        panel.Place(CRect(0, 0, 1200, 800));
        Repaint(panel.Calendar());
        const double okStart = NowMs();
        panel.SendMessage(WM_COMMAND, IDOK, 0);
        std::printf("%-44s %8.1f ms\n", "OK (render and one undo step)", NowMs() - okStart);
        view->SendMessage(WM_COMMAND, ID_EDIT_UNDO_STEP, 0);
    }
    doc->OnCloseDocument();
    frame->DestroyWindow();
    g_app.m_pMainWnd = nullptr;
    DeleteFileW(source);
    return 0;
}
