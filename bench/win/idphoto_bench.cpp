// Timing of the ID-photo sheet's preview under Wine: from a style or
// resolution change to the preview repainted, which composes the whole
// sheet at print size, with two 12-megapixel photos. Prints milliseconds
// per step.
#include "bench/BenchPhoto.h"
#include "dialogs/win/LayoutSheetWnd.h"

#include "WinTiming.h"

#include <windows.h>

namespace {

class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp(L"Tulvane") {}
};

CBenchApp g_app;

}  // namespace

int main()
{
    CDibImage one = BenchPattern(4000, 3000, 1), two = BenchPattern(3000, 4000, 2);
    CWnd parent;
    parent.CreateEx(0, L"STATIC", L"bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 400), nullptr, 0);
    CLayoutSheetWnd sheet;
    sheet.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 326, 341), &parent, 1671);
    sheet.SetPhoto1(&one);
    sheet.SetPhoto2(&two);
    for (int dpi : {300, 1000}) {
        sheet.SetResolution(dpi);
        sheet.UpdateWindow();
        int style = 0;
        char name[64];
        wsprintfA(name, "style change to repaint, %d dpi", dpi);
        Report(name, 5, [&] {
            sheet.SetLayoutStyle(++style % 11);
            sheet.UpdateWindow();
        });
        wsprintfA(name, "resolution change to repaint, %d dpi", dpi);
        int step = 0;
        Report(name, 5, [&] {
            sheet.SetResolution(dpi - 10 * (++step % 2));
            sheet.UpdateWindow();
        });
    }
    sheet.DestroyWindow();
    parent.DestroyWindow();
    return 0;
}
