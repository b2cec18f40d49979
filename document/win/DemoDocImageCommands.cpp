/*
 * Runs the one-step picture commands from a table whose rows say when a command is enabled, which
 * layer state it needs and how it changes the pixels. RouteImageCommand looks up the row by id and
 * either updates the menu item or runs the command. RunImageCommand then changes the layer's image
 * in place, or applies the row's function to a copy and hands that to CommitImage. Both ways tell
 * the views and the frame only after the layer has accepted the change. The alpha plane made from
 * negative grey is a separate command that bypasses the table and the history.
 */
#include "DemoDocImageCommands.h"

#include "DemoDoc.h"
#include "DemoDocCommandIds.h"
#include "app/win/LangText.h"
#include "document/ImageCopy.h"
#include "document/ImageLayer.h"
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"
#include "imagelib/TrueColour.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <new>

namespace {

// The kernel must have exactly nine entries: more would overrun k, fewer would leave part of it
// unset. In the table, the factor equals the kernel's sum for the blurs, soften and sharpen (15 -
// 8 = 7), while the emboss and edge kernels sum to 0.
void Convolve(CDibImage& image, std::initializer_list<LONG> kernel, LONG factor, LONG offset)
{
    LONG k[9];
    std::copy(kernel.begin(), kernel.end(), k);
    image.Filter(k, 3, factor, offset);
}

// Tone curves through control points (input, output); a table the points
// cannot make keeps the identity.
struct CurvePoints {
    // Both lists must have the same length, as FillCurve passes on only the length of x.
    std::initializer_list<int> x, y;
};

void FillCurve(const CurvePoints& points, int* table)
{
    for (int i = 0; i < 256; i++) table[i] = i;
    // The points start at index 1 and slot 0 stays unused, but the count passed on leaves that
    // slot out. Inputs 0, 59, 150, 254 go to x[1] to x[4] with a count of 4. The arrays therefore
    // hold at most 255 points.
    int x[256] = {0}, y[256] = {0};
    std::copy(points.x.begin(), points.x.end(), x + 1);
    std::copy(points.y.begin(), points.y.end(), y + 1);
    CEffectProcessor::SplineCurve(int(points.x.size()), x, y, table);
}

// The four curves reach ApplyCurves in row order, with the image as both source and target.
void ApplyCurveStyle(CDibImage& image, CEffectProcessor& effects, const CurvePoints (&curves)[4])
{
    int tables[4][256];
    for (int c = 0; c < 4; c++) FillCurve(curves[c], tables[c]);
    effects.ApplyCurves(&image, &image, tables[0], tables[1], tables[2], tables[3], 0);
}

// The first curve maps both end points to themselves. The other three raise the dark end and lower
// the bright end: in the second, input 0 gives 34 and 254 gives 227.
const CurvePoints kSilverCurves[4] = {
    {{0, 255}, {0, 255}},
    {{0, 59, 150, 254}, {34, 78, 199, 227}},
    {{4, 79, 165, 254}, {34, 70, 184, 221}},
    {{5, 73, 161, 254}, {16, 46, 170, 200}},
};
// The blue curve's output 631 lies outside 0..255, so blue keeps the identity.
const CurvePoints kInstantFilmCurves[4] = {
    {{1, 20, 54, 124, 255}, {21, 30, 29, 119, 255}},
    {{3, 21, 51, 130, 254}, {27, 35, 27, 128, 255}},
    {{4, 56, 118, 254}, {24, 71, 139, 234}},
    {{2, 81, 174, 224, 253}, {29, 113, 631, 175, 175}},
};

using R = DemoRoad;
using P = DemoRule;
using C = DemoColours;
using Img = CDibImage&;
using Fx = CEffectProcessor&;

// After the id come road, rule, colours, caption and whether the caption is a text key, then the
// functions apply, inPlace, undo and moves; those left out at the end of a row are null. A row
// without apply must have inPlace, because the copy branch calls apply unchecked. Flip, mirror and
// negative give no undo function, each being its own inverse, while the quarter turns name the
// opposite turn. Ids must be unique, since the search stops at the first match.
const DemoImageCommand kImageCommands[] = {
    {ID_IMAGE_FLIP, R::Full, P::Picture, C::Kept, L"垂直翻转", false, nullptr, [](Img i) { return i.Flip(); }, nullptr,
     [](int, int h) { return ContentMap::Flip(h); }},
    {ID_IMAGE_MIRROR, R::Full, P::Picture, C::Kept, L"水平镜像", false, nullptr, [](Img i) { return i.Mirror(); }, nullptr,
     [](int w, int) { return ContentMap::Mirror(w); }},
    {ID_IMAGE_ROTATE_LEFT, R::Full, P::Picture, C::Kept, L"旋转图层", false, nullptr, [](Img i) { return i.RotateLeft(); },
     [](Img i) { return i.RotateRight(); }, [](int w, int h) { return ContentMap::QuarterTurn(w, h, false); }},
    {ID_IMAGE_ROTATE_RIGHT, R::Full, P::Picture, C::Kept, L"旋转图层", false, nullptr, [](Img i) { return i.RotateRight(); },
     [](Img i) { return i.RotateLeft(); }, [](int w, int h) { return ContentMap::QuarterTurn(w, h, true); }},
    {ID_IMAGE_NEGATIVE, R::Full, P::Picture, C::Entries, L"DemoDoc148", true, [](Img i, Fx) { i.Negative(); },
     [](Img i) { return i.Negative(); }},
    {ID_IMAGE_FALSE_COLOUR, R::Full, P::Picture, C::Kept, L"DemoDoc164", true,
     [](Img i, Fx) { i.GrayScale(); i.HuePalette(1.0f); }},
    {ID_IMAGE_EMBOSS, R::Full, P::Picture, C::Made, L"DemoDoc160", true,
     [](Img i, Fx) { Convolve(i, {0, 0, -1, 0, 0, 0, 1, 0, 0}, 0, 127); }},
    {ID_IMAGE_EDGES, R::Full, P::Picture, C::Made, L"DemoDoc161", true,
     [](Img i, Fx) { Convolve(i, {-1, -1, -1, -1, 8, -1, -1, -1, -1}, -1, 255); }},
    {ID_IMAGE_ERODE, R::Full, P::Picture, C::Made, L"DemoDoc156", true, [](Img i, Fx) { i.Erode(2); }},
    {ID_IMAGE_DILATE, R::Full, P::Picture, C::Made, L"DemoDoc157", true, [](Img i, Fx) { i.Dilate(2); }},
    {ID_IMAGE_MEDIAN, R::Full, P::Picture, C::Made, L"DemoDoc158", true, [](Img i, Fx) { i.Median(3); }},
    {ID_IMAGE_SPRAY, R::Full, P::Picture, C::Made, L"DemoDoc154", true, [](Img i, Fx) { i.Noise(50); }},
    {ID_IMAGE_CONTOUR, R::Full, P::Picture, C::Made, L"DemoDoc159", true, [](Img i, Fx) { i.Contour(); }},
    {ID_IMAGE_OIL, R::Full, P::Picture, C::Kept, L"DemoDoc155", true, [](Img i, Fx) { i.Jitter(2); }},
    {ID_IMAGE_SOFTEN, R::Full, P::Picture, C::Made, L"DemoDoc141", true,
     [](Img i, Fx) { Convolve(i, {1, 1, 1, 1, 8, 1, 1, 1, 1}, 16, 0); }},
    {ID_IMAGE_QUICK_SHARPEN, R::Full, P::Picture, C::Made, L"DemoDoc142", true,
     [](Img i, Fx) { Convolve(i, {-1, -1, -1, -1, 15, -1, -1, -1, -1}, 7, 0); }},
    {ID_HISTOGRAM_LOG, R::Full, P::Picture, C::Made, L"强烈曝光修正1", false, [](Img i, Fx) { i.HistogramLog(); }},
    {ID_HISTOGRAM_ROOT, R::Full, P::Picture, C::Made, L"强烈曝光修正2", false, [](Img i, Fx) { i.HistogramRoot(); }},
    {ID_HISTOGRAM_EQUALIZE, R::Full, P::Picture, C::Kept, L"运算补偿修正（推荐）", false,
     [](Img i, Fx) { i.HistogramEqualize(); }},
    {ID_HISTOGRAM_NORMALIZE, R::Full, P::Picture, C::Kept, L"微小规格化修正", false,
     [](Img i, Fx) { i.HistogramNormalize(); }},
    {ID_HISTOGRAM_STRETCH, R::Full, P::Picture, C::Made, L"微小拉长修正", false, [](Img i, Fx) { i.HistogramStretch(); }},
    {ID_IMAGE_DESATURATE, R::Full, P::Picture, C::Entries, L"DemoDoc150", true, [](Img i, Fx) { i.Colorize(0, 0); }},
    {ID_IMAGE_BROWN, R::Full, P::Picture, C::Entries, L"DemoDoc151", true, [](Img i, Fx) { i.Colorize(21, 64); }},
    // Hue 631 taken on the byte scale of the hue.
    {ID_IMAGE_LAKE_BLUE, R::Full, P::Picture, C::Entries, L"DemoDoc152", true,
     [](Img i, Fx) { i.Colorize(BYTE(631 & 0xFF), 64); }},
    {ID_IMAGE_PURPLE, R::Full, P::Picture, C::Entries, L"DemoDoc153", true, [](Img i, Fx) { i.Colorize(223, 64); }},
    {ID_IMAGE_COOL_YELLOWING, R::Full, P::Picture, C::Made, L"DemoDoc149", true,
     [](Img i, Fx f) { f.CoolYellowing(&i, &i); }},
    {ID_IMAGE_SEPIA, R::Full, P::Picture, C::Made, L"DemoDoc147", true, [](Img i, Fx f) { f.Sepia(&i, &i); }},
    {ID_IMAGE_SILVER, R::Full, P::Picture, C::Made, L"DemoDoc145", true,
     [](Img i, Fx f) { ApplyCurveStyle(i, f, kSilverCurves); }},
    {ID_IMAGE_INSTANT_FILM, R::Full, P::Picture, C::Made, L"DemoDoc146", true,
     [](Img i, Fx f) { ApplyCurveStyle(i, f, kInstantFilmCurves); }},
    {ID_IMAGE_MIDTONE_LIFT, R::Layer, P::Picture, C::Made, L"", false,
     [](Img i, Fx f) { f.LevelsMidtoneLift(&i, &i); }},
    {ID_IMAGE_LIGHTER, R::Layer, P::Picture, C::Entries, L"画面更光点", false, [](Img i, Fx) { i.Light(20, 0); }},
    {ID_IMAGE_DARKER, R::Layer, P::Picture, C::Entries, L"画面更暗点", false, [](Img i, Fx) { i.Light(-20, 0); }},
    {ID_IMAGE_MORE_CONTRAST, R::Layer, P::Picture, C::Entries, L"增加对比度", false, [](Img i, Fx) { i.Light(0, 25); }},
    {ID_IMAGE_LESS_CONTRAST, R::Layer, P::Picture, C::Entries, L"降低对比度", false, [](Img i, Fx) { i.Light(0, -25); }},
    {ID_IMAGE_BLUR, R::Layer, P::Picture, C::Made, L"普通模糊", false,
     [](Img i, Fx) { Convolve(i, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0); }},
    {ID_IMAGE_GAUSS_BLUR, R::Layer, P::Picture, C::Made, L"轻度高斯模糊", false,
     [](Img i, Fx) { Convolve(i, {1, 2, 1, 2, 4, 2, 1, 2, 1}, 16, 0); }},
    {ID_ALPHA_DELETE, R::FullOpaque, P::Alpha, C::Kept, L"去除透明度", false, [](Img i, Fx) { i.AlphaDelete(); }},
    {ID_ALPHA_STRIP, R::FullOpaque, P::AnyAlpha, C::Kept, L"混合底图透明值", false, [](Img i, Fx) { i.AlphaStrip(); }},
    {ID_ALPHA_INVERT, R::Layer, P::Alpha, C::Kept, L"转置透明度", false, [](Img i, Fx) { i.AlphaInvert(); }},
    {ID_ALPHA_PALETTE_TOGGLE, R::Layer, P::AlphaPalette, C::Kept, L"", false,
     [](Img i, Fx) { i.AlphaPaletteEnable(!i.AlphaPaletteIsEnabled()); }},
};

// Rows without apply have no other way and run in place at any depth. The negative has both: a
// 24-bit image without selection is changed in place, while an 8-bit one, or one with a selection,
// goes through a copy.
bool RunsInPlace(const DemoImageCommand& command, const CDibImage& image)
{
    if (!command.inPlace) return false;
    return !command.apply || (image.GetBpp() > 8 && !image.SelectionIsValid());
}

// Whether the command works on a true-colour copy: a palette cannot hold
// the change of a selected part alone.
bool OnTrueColour(const DemoImageCommand& command, const CDibImage& image)
{
    // Made commands can produce colours that the palette does not have, so they convert whether or
    // not there is a selection.
    if (command.colours == DemoColours::Made) return true;
    // Without a selection the palette entries themselves can change and the image stays indexed.
    // With one, a changed entry would also recolour pixels outside the selection that use it.
    return command.colours == DemoColours::Entries && image.IsIndexed() && image.SelectionIsValid();
}

// No picture fails every rule, which greys the command.
bool RuleHolds(DemoRule rule, const CDibImage* image)
{
    if (!image) return false;
    switch (rule) {
    case DemoRule::Picture: return true;
    case DemoRule::Alpha: return image->AlphaIsValid();
    case DemoRule::AlphaPalette: return image->AlphaPaletteIsValid();
    case DemoRule::AnyAlpha: return image->AlphaIsValid() || image->AlphaPaletteIsValid();
    }
    return false;
}

// Null when the document has no view; the effects then run with a null progress window.
HWND FirstViewWindow(const CDocument* doc)
{
    POSITION pos = doc->GetFirstViewPosition();
    CView* view = pos ? doc->GetNextView(pos) : nullptr;
    return view ? view->m_hWnd : nullptr;
}

}  // namespace

// The result points into the constant table, so it stays valid and must not be freed; null means
// the id is not an image command.
const DemoImageCommand* FindImageCommand(UINT id)
{
    for (const DemoImageCommand& command : kImageCommands)
        if (command.id == id) return &command;
    return nullptr;
}

BOOL CDemoDoc::RouteImageCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const DemoImageCommand* command = FindImageCommand(nID);
    if (command && nCode == CN_COMMAND) {
        // With pHandlerInfo set, the framework only asks who handles the command, so the target is
        // reported and nothing runs.
        if (pHandlerInfo) pHandlerInfo->pTarget = this;
        else RunImageCommand(*command);
        return TRUE;
    }
    // For this code pExtra carries the CCmdUI. CN_UPDATE_COMMAND_UI is an unsigned constant, hence
    // the cast of nCode.
    if (command && UINT(nCode) == CN_UPDATE_COMMAND_UI) {
        UpdateImageCommand(*command, static_cast<CCmdUI*>(pExtra));
        return TRUE;
    }
    // FALSE lets the caller route other ids and notification codes further.
    return FALSE;
}

void CDemoDoc::UpdateImageCommand(const DemoImageCommand& command, CCmdUI* pCmdUI)
{
    pCmdUI->Enable(RuleHolds(command.rule, GetBackgroundImage()));
}

void CDemoDoc::RunImageCommand(const DemoImageCommand& command)
{
    // Layer commands leave an open panel and the current tool alone; the other two roads need a
    // background picture and close both first.
    if (command.road != DemoRoad::Layer) {
        if (!GetBackgroundImage()) return;
        CloseEffectPanel();
        ClearTool();
    }
    CImageLayer* layer = ActiveImageLayer(this);
    if (!layer || !layer->GetImage()) return;
    // Keyed captions are looked up in the message texts; the others are already the text to show.
    const CString caption = command.keyed ? g_messageText.GetText(command.caption) : CString(command.caption);
    BOOL changed = FALSE;
    if (RunsInPlace(command, *layer->GetImage())) {
        const CDibImage& image = *layer->GetImage();
        ContentMap moved;
        // The size is taken before the change, because a quarter turn swaps the sides: a 640 x 480
        // image passes 640 and 480.
        if (command.moves) moved = command.moves(int(image.GetWidth()), int(image.GetHeight()));
        changed = layer->ChangeInPlace(caption, command.inPlace, command.undo, command.moves ? &moved : nullptr);
        if (changed) TellImageChanged(kHintRedraw);
    } else {
        const CDibImage* image = layer->GetImage();
        const bool trueColour = OnTrueColour(command, *image);
        // The layer's own image stays as it is while the effect runs on the copy, and
        // BackToPaletteOf can still take the old palette from it.
        std::unique_ptr<CDibImage> copy(trueColour ? TrueColourCopy(image) : CopyLayerImage(image));
        if (!copy) return;
        CEffectProcessor effects;
        effects.m_hProgressWnd = FirstViewWindow(this);
        command.apply(*copy, effects);
        // A selected part whose new colours are all in the palette keeps it.
        if (trueColour && command.colours == DemoColours::Entries) BackToPaletteOf(*copy, *image);
        // Ownership leaves with release(): nothing here frees the copy afterwards, whatever
        // CommitImage returns.
        changed = CommitImage(layer, caption, copy.release());
    }
    // Done only after a successful change: a layer at opacity 128 goes to 255, but keeps 128 if
    // the change was refused.
    if (changed && command.road == DemoRoad::FullOpaque && layer->GetOpacity() != 255) layer->SetOpacity(255, TRUE);
}

// Gives the layer a finished image under the caption. If the layer refuses it, FALSE comes back
// and neither views nor frame are told.
BOOL CDemoDoc::CommitImage(CImageLayer* layer, const CString& caption, CDibImage* image, int hint,
                           const ContentMap* moved)
{
    if (!layer->AdoptImage(caption, image, moved)) return FALSE;
    TellImageChanged(hint);
    return TRUE;
}

// Shared by in-place changes and adopted images, so that the views and the frame hear of both in
// the same way.
void CDemoDoc::TellImageChanged(int hint)
{
    UpdateAllViews(nullptr, hint);
    NotifyFrame(kChangeImage);
}

// Turns the picture's negative grey into its alpha plane: dark parts become
// opaque. Not an undo step, and the bars are not told.
void CDemoDoc::OnAlphaFromNegativeGrey()
{
    CDibImage* image = GetBackgroundImage();
    if (!image) return;
    // The grey is worked out on a separate copy, so the picture keeps its colours and only its
    // alpha plane is set.
    CDibImage* grey = new (std::nothrow) CDibImage(*image, true, false, false);
    if (grey && grey->IsValid()) {
        // Copies of 1 or 4 bits are raised to 8 first, so that the next steps work on at least 8
        // bits.
        if (grey->GetBpp() < 8) grey->IncreaseBpp(8);
        // Inverting makes dark parts opaque: black 0 becomes 255 and so alpha 255, white becomes
        // alpha 0.
        grey->Negative();
        grey->GrayScale();
        image->AlphaSet(*grey);
        // The picture was changed directly and not through AdoptImage or ChangeInPlace, so the
        // layer has to be refreshed here before the views redraw.
        ActiveImageLayer(this)->RefreshFromSource();
        UpdateAllViews(nullptr, kHintRedraw);
    }
    // Reached also when the copy failed; deleting a null pointer does nothing.
    delete grey;
}
