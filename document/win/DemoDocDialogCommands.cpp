// Commands that ask a tool dialog for their values: the asking half goes
// through the dialog provider, the applying half changes the background.
#include "DemoDoc.h"

#include "DemoDocCommandIds.h"
#include "DemoDocToolDialogs.h"
#include "app/win/LangText.h"
#include "document/ImageLayer.h"
#include "imagelib/DibImage.h"

#include <cmath>
#include <new>

namespace {

CToolDialogProvider* g_toolDialogs = nullptr;

// The largest picture side a resize accepts.
constexpr int kMaxSide = 30000;

}  // namespace

void SetToolDialogProvider(CToolDialogProvider* provider) { g_toolDialogs = provider; }

CToolDialogProvider* GetToolDialogProvider() { return g_toolDialogs; }

// The shared end of the applying halves: the operation on a copy of the
// layer's picture, committed with the caption.
template <typename Operation>
static void ChangeBackground(CDemoDoc* doc, const CString& caption, int hint, Operation operation)
{
    CImageLayer* layer = ActiveImageLayer(doc);
    if (!layer || !layer->GetImage()) return;
    CDibImage* copy = new (std::nothrow) CDibImage(*layer->GetImage(), true, true, true);
    if (copy && copy->IsValid()) {
        operation(*copy);
        doc->CommitImage(layer, caption, copy, hint);
    }
    delete copy;
}

void CDemoDoc::OnResize()
{
    CDibImage* image = GetBackgroundImage();
    if (!image) return;
    CloseEffectPanel();
    ResampleChoice choice;
    choice.width = int(image->GetWidth());
    choice.height = int(image->GetHeight());
    choice.dpi = int(image->GetXDPI() > image->GetYDPI() ? image->GetXDPI() : image->GetYDPI());
    if (choice.dpi < 1) {
        // A picture without resolution is taken as a screen picture.
        choice.dpi = 96;
        image->SetXDPI(96);
        image->SetYDPI(96);
    }
    if (g_toolDialogs && g_toolDialogs->AskResample(choice)) ApplyResize(choice);
}

void CDemoDoc::ApplyResize(const ResampleChoice& choice)
{
    if (choice.width < 1 || choice.height < 1 || choice.width > kMaxSide || choice.height > kMaxSide || choice.dpi < 1)
        return;
    ChangeBackground(this, L"调整大小", kHintFitFrame, [&](CDibImage& copy) {
        if (copy.GetXDPI() != choice.dpi || copy.GetYDPI() != choice.dpi) {
            copy.SetXDPI(choice.dpi);
            copy.SetYDPI(choice.dpi);
        }
        if (LONG(copy.GetWidth()) != choice.width || LONG(copy.GetHeight()) != choice.height)
            copy.Resample(choice.width, choice.height, choice.mode);
    });
}

void CDemoDoc::OnIncreaseBpp()
{
    if (!GetBackgroundImage()) return;
    CloseEffectPanel();
    int bits = 24;
    if (g_toolDialogs && g_toolDialogs->AskIncreaseBpp(bits)) ApplyIncreaseBpp(bits);
}

void CDemoDoc::ApplyIncreaseBpp(int bits)
{
    if (bits != 4 && bits != 8 && bits != 24) return;
    ChangeBackground(this, L"增加颜色位数", kHintRedraw, [&](CDibImage& copy) { copy.IncreaseBpp(DWORD(bits)); });
}

void CDemoDoc::OnRotateAngle()
{
    if (!GetBackgroundImage()) return;
    CloseEffectPanel();
    float degrees = 15.5f;
    if (g_toolDialogs && g_toolDialogs->AskRotateAngle(degrees)) ApplyRotateAngle(degrees);
}

void CDemoDoc::ApplyRotateAngle(float degrees)
{
    if (!std::isfinite(degrees)) return;
    ChangeBackground(this, L"旋转图层", kHintRedraw, [&](CDibImage& copy) { copy.Rotate(degrees); });
}

void CDemoDoc::OnDither()
{
    if (!GetBackgroundImage()) return;
    CloseEffectPanel();
    ClearTool();
    int method = 0;
    if (g_toolDialogs && g_toolDialogs->AskDitherMethod(method)) ApplyDither(method);
}

void CDemoDoc::ApplyDither(int method)
{
    ChangeBackground(this, g_messageText.GetText(L"DemoDoc162"), kHintRedraw,
                     [&](CDibImage& copy) { copy.Dither(method); });
}

void CDemoDoc::OnBackgroundOpacity()
{
    if (!GetBackgroundImage()) return;
    CloseEffectPanel();
    CLayer* layer = GetActiveLayer();
    int percent = layer->GetOpacity() * 100 / 255;
    if (g_toolDialogs && g_toolDialogs->AskOpacityPercent(this, GetActiveDisplayImage(), percent))
        ApplyBackgroundOpacity(percent);
}

void CDemoDoc::ApplyBackgroundOpacity(int percent)
{
    CLayer* layer = GetActiveLayer();
    if (!layer) return;
    if (percent < 0) percent = 0;
    if (percent > 100) percent = 100;
    // Single-precision constants in a wider sum: 50 per cent gives 127.
    const long double opacity = (long double)percent * 2.55f + 0.499999f;
    if (!layer->SetOpacity(BYTE(opacity), TRUE)) return;
    UpdateAllViews(nullptr, kHintRedraw);
    NotifyFrame(kChangeImage);
}
