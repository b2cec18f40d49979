// Timing of the live-preview tool dialogs with a 6000 x 4000 photo under
// Wine: from a value typed into the colour balance dialog, and from the
// release of a curve drag, to the photo window's picture repainted at the
// zoom that fits it into 1200 x 800, beside the repaint alone, and from
// the colour balance dialog's OK to the repaint of the committed photo.
// Prints milliseconds per step.
#include "bench/BenchPhoto.h"
#include "dialogs/win/ColorBalanceDlg.h"
#include "dialogs/win/CurveDlg.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "res/resource.h"

#include "WinTiming.h"

#include <windows.h>

#include <algorithm>
#include <memory>

namespace {

class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp(L"Tulvane") {}
};

CBenchApp g_app;

constexpr int kViewWidth = 1200, kViewHeight = 800;

}  // namespace

int main()
{
    CDemoDoc doc;
    doc.m_layers.OpenImage(&BenchPhoto());
    const CDibImage* photo = doc.GetBackgroundImage();
    doc.m_layers.SetZoom(std::min(float(kViewWidth) / float(photo->GetWidth()),
                                  float(kViewHeight) / float(photo->GetHeight())));

    BITMAPINFO bmi = {};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), kViewWidth, -kViewHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    CDC dc;
    dc.Attach(CreateCompatibleDC(NULL));
    HBITMAP target = CreateDIBSection(dc.GetSafeHdc(), &bmi, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(dc.GetSafeHdc(), target);
    // The view's paint: the layers from their display copies. The window
    // has painted before a dialog opens, so the display copy the dialog is
    // handed is the photo at the view's zoom.
    const auto repaint = [&] { doc.m_layers.DrawLayers(&dc); };
    Report("repaint alone, fit zoom", 10, repaint);

    {
        CColorBalanceDlg balance;
        balance.SetDocument(&doc);
        balance.SetImage(doc.GetActiveRenderedImage());
        balance.Create(IDD_COLORBALANCE);
        int value = 20;
        Report("colour balance: typed value to repaint", 10, [&] {
            wchar_t text[8];
            wsprintfW(text, L"%d", value++ % 60);
            balance.SetDlgItemText(IDC_BALANCE_CYAN_RED_EDIT, text);
            repaint();
        });
        balance.SendMessage(WM_COMMAND, IDCANCEL);
        balance.DestroyWindow();
    }
    {
        // A dialog opened with a value typed, untimed; OK to the repaint;
        // its undo step taken back, untimed.
        std::unique_ptr<CColorBalanceDlg> balance;
        ReportStep(
            "colour balance: OK to repaint", 5,
            [&] {
                balance = std::make_unique<CColorBalanceDlg>();
                balance->SetDocument(&doc);
                balance->SetImage(doc.GetActiveRenderedImage());
                balance->Create(IDD_COLORBALANCE);
                balance->SetDlgItemText(IDC_BALANCE_CYAN_RED_EDIT, L"40");
            },
            [&] {
                balance->SendMessage(WM_COMMAND, IDOK);
                repaint();
            },
            [&] {
                balance->DestroyWindow();
                balance.reset();
                doc.OnCmdMsg(ID_EDIT_UNDO_STEP, CN_COMMAND, nullptr, nullptr);
            });
    }
    {
        CCurveDlg curves;
        curves.SetDocument(&doc);
        curves.SetImage(doc.GetActiveRenderedImage());
        curves.Create(IDD_CURVE);
        CCurveCtrl& curve = curves.GetEditor();
        CRect client;
        curve.GetClientRect(&client);
        const int side = std::min(client.Width(), client.Height()) - 8, mid = 4 + side / 2;
        int lift = 0;
        curve.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(mid, mid));
        Report("curves: release to repaint", 10, [&] {
            const int y = mid - 10 - (lift++ % 20);
            curve.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(mid, y + 1));
            curve.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(mid, y));
            curve.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(mid, y));
            repaint();
        });
        curves.SendMessage(WM_COMMAND, IDCANCEL);
        curves.DestroyWindow();
    }
    SelectObject(dc.GetSafeHdc(), old);
    DeleteObject(target);
    return 0;
}
