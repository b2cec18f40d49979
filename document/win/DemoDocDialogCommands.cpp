// Commands that ask a tool dialog for their values: the asking half goes
// through the dialog provider, the applying half changes the background.
#include "DemoDoc.h"

#include "DemoDocCommandIds.h"
#include "DemoDocToolDialogs.h"
#include "app/win/LangText.h"
#include "document/ImageLayer.h"
#include "document/OpacityPercent.h"
#include "document/PictureForFormat.h"
#include "effects/OctreeQuantizer.h"
#include "imagelib/DibImage.h"
#include "imagelib/TrueColour.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

namespace {

CToolDialogProvider g_cancelAll;
CToolDialogProvider* g_toolDialogs = &g_cancelAll;

// The largest picture side a resize accepts.
constexpr int kMaxSide = 30000;

}  // namespace

void SetToolDialogProvider(CToolDialogProvider* provider) { g_toolDialogs = provider ? provider : &g_cancelAll; }

CToolDialogProvider& GetToolDialogProvider() { return *g_toolDialogs; }

// The shared end of the applying halves: the operation on a copy of the
// layer's picture, committed with the caption; the layers above follow the
// content where moved says it went.
template <typename Operation>
static void ChangeBackground(CDemoDoc* doc, const CString& caption, int hint, Operation operation,
                             const ContentMap* moved = nullptr)
{
    CImageLayer* layer = ActiveImageLayer(doc);
    if (!layer || !layer->GetImage()) return;
    std::unique_ptr<CDibImage> copy(new (std::nothrow) CDibImage(*layer->GetImage(), true, true, true));
    if (!copy || !copy->IsValid()) return;
    operation(*copy);
    doc->CommitImage(layer, caption, copy.release(), hint, moved);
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
    // A picture without resolution is taken as a screen picture; the
    // resolution goes into the committed copy only, so Cancel leaves the
    // photo as it was.
    if (choice.dpi < 1) choice.dpi = 96;
    if (g_toolDialogs->AskResample(choice)) ApplyResize(choice);
}

void CDemoDoc::ApplyResize(const ResampleChoice& choice)
{
    const CDibImage* image = GetBackgroundImage();
    if (!image || choice.width < 1 || choice.height < 1 || choice.width > kMaxSide || choice.height > kMaxSide ||
        choice.dpi < 1)
        return;
    const ContentMap moved =
        ContentMap::Resample(int(image->GetWidth()), int(image->GetHeight()), choice.width, choice.height);
    ChangeBackground(this, L"调整大小", kHintFitFrame, [&](CDibImage& copy) {
        if (copy.GetXDPI() != choice.dpi || copy.GetYDPI() != choice.dpi) {
            copy.SetXDPI(choice.dpi);
            copy.SetYDPI(choice.dpi);
        }
        if (LONG(copy.GetWidth()) != choice.width || LONG(copy.GetHeight()) != choice.height)
            copy.Resample(choice.width, choice.height, choice.mode);
    }, &moved);
}

void CDemoDoc::OnIncreaseBpp()
{
    if (!GetBackgroundImage()) return;
    CloseEffectPanel();
    int bits = 24;
    if (g_toolDialogs->AskIncreaseBpp(bits)) ApplyIncreaseBpp(bits);
}

void CDemoDoc::ApplyIncreaseBpp(int bits)
{
    if (bits != 4 && bits != 8 && bits != 24) return;
    ChangeBackground(this, L"增加颜色位数", kHintRedraw, [&](CDibImage& copy) {
        if (bits == 24) ToTrueColourAsShown(copy);
        else copy.IncreaseBpp(DWORD(bits));
    });
}

void CDemoDoc::OnRotateAngle()
{
    if (!GetBackgroundImage()) return;
    CloseEffectPanel();
    float degrees = 15.5f;
    if (g_toolDialogs->AskRotateAngle(degrees)) ApplyRotateAngle(degrees);
}

void CDemoDoc::ApplyRotateAngle(float degrees)
{
    const CDibImage* image = GetBackgroundImage();
    ContentMap moved;
    if (!image || !ContentMap::Turn(int(image->GetWidth()), int(image->GetHeight()), degrees, &moved)) return;
    ChangeBackground(this, L"旋转图层", kHintRedraw, [&](CDibImage& copy) { copy.Rotate(degrees); }, &moved);
}

void CDemoDoc::OnDither()
{
    if (!GetBackgroundImage()) return;
    CloseEffectPanel();
    ClearTool();
    int method = 0;
    if (g_toolDialogs->AskDitherMethod(method)) ApplyDither(method);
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
    int percent = OpacityToPercent(layer->GetOpacity());
    if (g_toolDialogs->AskOpacityPercent(this, GetActiveDisplayImage(), percent))
        ApplyBackgroundOpacity(percent);
}

void CDemoDoc::ApplyBackgroundOpacity(int percent)
{
    CLayer* layer = GetActiveLayer();
    if (!layer) return;
    if (!layer->SetOpacity(CommittedOpacity(percent, layer->GetOpacity()), TRUE)) return;
    UpdateAllViews(nullptr, kHintRedraw);
    NotifyFrame(kChangeImage);
}

void CDemoDoc::OnDecreaseBpp()
{
    if (!GetBackgroundImage()) return;
    CloseEffectPanel();
    DecreaseBppChoice choice;
    if (g_toolDialogs->AskDecreaseBpp(choice)) ApplyDecreaseBpp(choice);
}

void CDemoDoc::ApplyDecreaseBpp(const DecreaseBppChoice& choice)
{
    if (choice.bits != 1 && choice.bits != 4 && choice.bits != 8) return;
    const CDibImage* source = GetBackgroundImage();
    if (!source) return;
    // The optimal palette is made for 4 and 8 bits only; more colours than
    // the palette holds would be written past its end, so they are cut to it.
    std::vector<RGBQUAD> palette;
    DWORD colors = 0;
    if (choice.method == 1 && choice.bits != 1) {
        if (choice.colors < 1) return;
        const DWORD entries = 1u << choice.bits;
        colors = std::min(DWORD(choice.colors), entries);
        const UINT colorBits = choice.bits == 8 && colors > 16 ? 7 : 8;
        COctreeQuantizer quantizer(colors, colorBits);
        if (!quantizer.ProcessImage(source->GetDIB())) return;
        palette.assign(entries, RGBQUAD{0, 0, 0, 0});
        quantizer.GetColorTable(palette.data());
    }
    ChangeBackground(this, L"减少颜色位数", kHintRedraw, [&](CDibImage& copy) {
        copy.DecreaseBpp(DWORD(choice.bits), choice.errorDiffusion != FALSE, palette.empty() ? nullptr : palette.data(),
                         colors);
        if (!copy.AlphaPaletteIsValid()) copy.AlphaPaletteEnable(false);
    });
}

void CDemoDoc::OnOverlay()
{
    CDibImage* image = GetBackgroundImage();
    if (!image) return;
    CloseEffectPanel();
    OverlayChoice choice;
    if (g_toolDialogs->AskOverlay(image, choice)) ApplyOverlay(choice);
}

namespace {

// The library operation of each mix mode after the normal one (1 to 7).
constexpr ImageOpType kMixOperations[] = {ImageOpOver, ImageOpAdd, ImageOpSubtract, ImageOpAnd,
                                          ImageOpOr,   ImageOpXor, ImageOpMask};

// The normal mix: both opacities as alpha planes, weighed by the blend. With
// the sizes not matched only the overlapping area takes the photo opacity;
// the rest of the photo stays opaque.
void BlendOverlay(CDibImage& photo, CDibImage& overlay, const OverlayChoice& choice)
{
    if (!photo.AlphaIsValid()) photo.AlphaCreate();
    if (!overlay.AlphaIsValid()) overlay.AlphaCreate();
    if (choice.sizeMode == 1 || choice.sizeMode == 2) {
        photo.AlphaSet(choice.photoOpacity);
        overlay.AlphaSet(choice.overlayOpacity);
    } else {
        const LONG overlayWidth = LONG(overlay.GetWidth()), overlayHeight = LONG(overlay.GetHeight());
        for (LONG y = 0; y < LONG(photo.GetHeight()); ++y)
            for (LONG x = 0; x < LONG(photo.GetWidth()); ++x) {
                const bool inside = x < overlayWidth && y < overlayHeight;
                photo.AlphaSet(x, y, inside ? choice.photoOpacity : BYTE(255));
                if (inside) overlay.AlphaSet(x, y, choice.overlayOpacity);
            }
    }
    photo.Mix(overlay, ImageOpAlphaBlend);
}

// The picture in true colour as it shows drawn onto white, for a mix whose
// result holds no see-through pixels: never the colours they hide. False
// without memory.
bool OntoWhiteInTrueColour(CDibImage& picture)
{
    CDibImage onWhite;
    CDibImage* shown = ShownOnWhite(picture, onWhite);
    if (!shown) return false;
    if (shown == &onWhite) picture.Transfer(onWhite);
    // Left by a picture that shows nothing see-through, they name no pixel.
    picture.SetTransIndex(-1);
    picture.AlphaPaletteEnable(false);
    return !picture.IsIndexed() || IncreaseToTrueColour(picture);
}

}  // namespace

void CDemoDoc::ApplyOverlay(const OverlayChoice& choice)
{
    if (!choice.overlay || !choice.overlay->IsValid() || choice.mixMode < 0 || choice.mixMode > 7) return;
    CImageLayer* layer = ActiveImageLayer(this);
    if (!layer || !layer->GetImage()) return;
    CWaitCursor wait;
    CDibImage overlay(*choice.overlay, true, false, true);
    std::unique_ptr<CDibImage> photo(new (std::nothrow) CDibImage(*layer->GetImage(), true, true, true));
    if (overlay.IsValid() && photo && photo->IsValid() && OntoWhiteInTrueColour(overlay) &&
        OntoWhiteInTrueColour(*photo)) {
        if (choice.sizeMode == 1) overlay.Resample(LONG(photo->GetWidth()), LONG(photo->GetHeight()), 0);
        else if (choice.sizeMode == 2) photo->Resample(LONG(overlay.GetWidth()), LONG(overlay.GetHeight()), 0);
        if (choice.mixMode == 0) BlendOverlay(*photo, overlay, choice);
        else photo->Mix(overlay, kMixOperations[choice.mixMode - 1]);
        photo->SetTransColor(RGBQUAD{255, 255, 255, 0});
        photo->AlphaStrip();
        if (CommitImage(layer, L"相片透明叠加", photo.release()) && layer->GetOpacity() != 255)
            layer->SetOpacity(255, TRUE);
    }
}

namespace {

// What a dialog that does its own work is given.
enum class DialogImage { None, Rendered, Active };

struct ToolDialogCommand {
    UINT id;
    UINT dialogId;
    bool needsPicture;  // and closes an open panel
    DialogImage image;
    bool document;
    bool exif;          // the opened JPEG's EXIF image
};

const ToolDialogCommand kToolDialogCommands[] = {
    {ID_TOOL_CURVES, IDD_TOOL_CURVES, true, DialogImage::Rendered, true, false},
    {ID_TOOL_LEVELS, IDD_TOOL_LEVELS, true, DialogImage::Rendered, true, false},
    {ID_TOOL_COLOR_BALANCE, IDD_TOOL_COLOR_BALANCE, true, DialogImage::Rendered, true, false},
    {ID_TOOL_MIX_CHANNEL, IDD_TOOL_MIX_CHANNEL, true, DialogImage::Rendered, true, false},
    {ID_TOOL_IMAGE_TO_TEXT, IDD_TOOL_IMAGE_TO_TEXT, true, DialogImage::Active, false, false},
    {ID_TOOL_PHOTO_SIZE_LIST, IDD_TOOL_PHOTO_SIZE_LIST, true, DialogImage::None, false, false},
    {ID_TOOL_PHOTO_FRAME, IDD_TOOL_PHOTO_FRAME, true, DialogImage::Active, true, true},
    {ID_TOOL_DOCUMENT_LAYOUT, IDD_TOOL_DOCUMENT_LAYOUT, false, DialogImage::None, true, false},
};

}  // namespace

void CDemoDoc::OnToolDialog(UINT nID)
{
    const auto command = std::find_if(std::begin(kToolDialogCommands), std::end(kToolDialogCommands),
                                      [nID](const ToolDialogCommand& c) { return c.id == nID; });
    if (command == std::end(kToolDialogCommands)) return;
    if (command->needsPicture) {
        if (!GetBackgroundImage()) return;
        CloseEffectPanel();
    }
    ToolDialogRequest request{command->dialogId};
    if (command->document) request.doc = this;
    if (command->image == DialogImage::Rendered) request.image = GetActiveRenderedImage();
    else if (command->image == DialogImage::Active) request.image = GetActiveImage();
    if (command->exif) request.exif = m_layers.GetExifImage();
    g_toolDialogs->RunDialog(request);
}
