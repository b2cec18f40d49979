// Timing of the photo display frame with a 6000 x 4000 photo under Wine: a
// change in the dialog (the title typed) to the preview repainted, and the
// full-resolution render that OK commits. Prints milliseconds per step.
#include "bench/BenchPhoto.h"
#include "dialogs/win/PhotoFrameDlg.h"
#include "dialogs/win/PhotoFrameRender.h"
#include "res/resource.h"

#include "WinTiming.h"

#include <windows.h>
#include <gdiplus.h>

#include <memory>

namespace {

class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp(L"Tulvane") {}
};

CBenchApp g_app;

}  // namespace

int main()
{
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    {
        CDibImage photo(BenchPhoto());
        CPhotoFrameDlg dialog;
        dialog.SetImage(&photo);
        dialog.Create(IDD_PHOTOFRAME);
        dialog.ShowWindow(SW_SHOW);
        int typed = 0;
        Report("frame dialog: title typed to repaint", 20, [&] {
            wchar_t text[16];
            wsprintfW(text, L"黄山 %d", typed++);
            dialog.SetDlgItemText(IDC_FRAME_TITLE, text);
            dialog.Preview().UpdateWindow();
        });
        PhotoFrameRequest request;
        request.title = dialog.Preview().TitleStyle();
        request.caption = dialog.Preview().CaptionStyle();
        request.caption.text = L"M1 f/8.0 1/250s";
        Report("full render, 6000 x 4000", 3, [&] { std::unique_ptr<CDibImage> framed(RenderPhotoFrame(photo, request)); });
        dialog.DestroyWindow();
    }
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
