// Merging floating layers into the background, and flattening the stack.
#include "LayerStack.h"

#include "DibImage.h"
#include "EffectProcessor.h"
#include "ImageCopy.h"
#include "ImageLayer.h"
#include "TrueColour.h"
#ifdef _WIN32
#include "win/TextLayer.h"
#endif

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace {

const wchar_t kCaptionMerge[] = L"融合图层";

// Blend modes 1..24 by the layer bar's list; any other index is "正常".
void BlendOnto(int mode, const CDibImage& top, CDibImage* bottom, const RECT& bounds)
{
    CEffectProcessor processor;
    processor.BlendLayers(mode, &top, bottom, bottom, bounds.left, bounds.top);
}

// The layer drawn onto image as the merge and the flattening see it. The
// image is in true colour while the layers are drawn: a layer keeps its
// colours, as the view shows it over a palette picture, and the picture
// goes back to its palette only when they brought no colour of their own.
void PaintLayer(CLayer* layer, int mode, bool giveAlpha, CDibImage* image)
{
    if (layer->GetType() == kImageLayer) {
        auto* imageLayer = static_cast<CImageLayer*>(layer);
        RECT bounds;
        imageLayer->GetBounds(&bounds);
        CDibImage target;
        if (!imageLayer->RenderTo(&target)) return;
        if (giveAlpha && !target.AlphaIsValid()) {
            target.AlphaCreate();
            target.AlphaSet(BYTE(255));
        }
        BlendOnto(mode, target, image, bounds);
    }
#ifdef _WIN32
    else if (layer->GetType() == kTextLayer) {
        static_cast<CTextLayer*>(layer)->DrawInto(image);
    }
#endif
}

// Whether picture is drawn into target at its own size, as the merge lays
// it.
bool FillsOwnRect(const CDibImage* picture, const RECT& target)
{
    return picture && picture->IsValid() && LONG(picture->GetWidth()) == target.right - target.left &&
           LONG(picture->GetHeight()) == target.bottom - target.top;
}

}  // namespace

BOOL CLayerStack::ComposeShown(const RECT& area, CDibImage* out, RECT* placed)
{
    CLayer* background = GetBackgroundLayer();
    if (!out || !placed || !background || background->GetType() != kImageLayer || !background->IsVisible())
        return FALSE;
    auto* base = static_cast<CImageLayer*>(background);
    RECT target;
    if (!base->UpdateDisplay(&target)) return FALSE;
    CDibImage* shown = base->GetDisplayImage();
    if (!FillsOwnRect(shown, target)) return FALSE;
    const RECT part = {std::max(area.left, target.left), std::max(area.top, target.top),
                       std::min(area.right, target.right), std::min(area.bottom, target.bottom)};
    if (part.left >= part.right || part.top >= part.bottom) return FALSE;
    // In true colour, as the merge composes.
    if (!shown->Crop(part.left - target.left, part.top - target.top, part.right - target.left,
                     part.bottom - target.top, out) ||
        !ToTrueColourAsShown(*out))
        return FALSE;
    POSITION pos = m_layers.GetHeadPosition();
    m_layers.GetNext(pos);
    while (pos) {
        CLayer* layer = static_cast<CLayer*>(m_layers.GetNext(pos));
        if (!layer->IsVisible()) continue;
        if (layer->GetType() == kImageLayer) {
            auto* imageLayer = static_cast<CImageLayer*>(layer);
            RECT at;
            if (!imageLayer->UpdateDisplay(&at)) continue;
            const CDibImage* picture = imageLayer->GetDisplayImage();
            if (!FillsOwnRect(picture, at)) return FALSE;
            const RECT onOut = {at.left - part.left, at.top - part.top, at.right - part.left, at.bottom - part.top};
            BlendOnto(0, *picture, out, onOut);
        }
#ifdef _WIN32
        else if (layer->GetType() == kTextLayer) {
            static_cast<CTextLayer*>(layer)->DrawShownInto(out, part.left, part.top);
        }
#endif
    }
    *placed = part;
    return TRUE;
}

BOOL CLayerStack::MergeSelectedLayers(int mode) { return MergeLayers(mode, TRUE); }

BOOL CLayerStack::MergeAllLayers(int mode) { return MergeLayers(mode, FALSE); }

BOOL CLayerStack::MergeLayers(int mode, BOOL selectedOnly)
{
    CLayer* background = GetBackgroundLayer();
    if (!background || background->GetType() != kImageLayer) return FALSE;
    auto* base = static_cast<CImageLayer*>(background);
    // Every merged layer is painted first and the background takes the
    // result once, in one record that holds the layers taken: one undo or
    // redo takes the whole command, and the full history drops it whole.
    std::vector<TakenLayer> taken;
    try {
        taken.reserve(size_t(m_nLayerCount));
    } catch (const std::bad_alloc&) {
        m_strLastError = kLayerOutOfMemoryText;
        return FALSE;
    }
    int index = 1;
    POSITION pos = m_layers.GetHeadPosition();
    m_layers.GetNext(pos);
    while (pos) {
        CLayer* layer = static_cast<CLayer*>(m_layers.GetNext(pos));
        if (!selectedOnly || layer->IsSelected()) taken.push_back(TakenLayer{layer, index});
        ++index;
    }
    if (taken.empty()) return FALSE;
    // Without memory for the picture or the step, the layers stay unmerged
    // and the background as it was.
    CDibImage* bottom = CopyLayerImage(base->GetImage());
    if (bottom && selectedOnly && !bottom->AlphaIsValid()) {
        bottom->AlphaCreate();
        bottom->AlphaSet(BYTE(255));
    }
    if (!bottom || !ToTrueColourAsShown(*bottom)) {
        delete bottom;
        m_strLastError = kLayerOutOfMemoryText;
        return FALSE;
    }
    for (const TakenLayer& layer : taken) PaintLayer(layer.layer, mode, selectedOnly != FALSE, bottom);
    BackToPaletteOf(*bottom, *base->GetImage());
    // A change that pushed no record of its own has none to hold the layers
    // taken: they stay.
    CLayerUndoRecord* record = nullptr;
    if (!base->AdoptImage(kCaptionMerge, bottom, nullptr, &record) || !record) return FALSE;
    record->m_taken = std::move(taken);
    PutTakenLayers(*record, true);
    return TRUE;
}

BOOL CLayerStack::Flatten(CDibImage* out, BOOL visibleOnly)
{
    CLayer* background = GetBackgroundLayer();
    if (!out || !background || background->GetType() != kImageLayer) return FALSE;
    const CDibImage& picture = *static_cast<CImageLayer*>(background)->GetImage();
    out->Copy(picture);
    if (!out->IsValid()) return FALSE;
    bool converted = false;
    POSITION pos = m_layers.GetHeadPosition();
    m_layers.GetNext(pos);
    while (pos) {
        CLayer* layer = static_cast<CLayer*>(m_layers.GetNext(pos));
        if (visibleOnly && !layer->IsVisible()) continue;
        if (!converted && !ToTrueColourAsShown(*out)) return FALSE;
        converted = true;
        PaintLayer(layer, 0, false, out);
    }
    if (converted) BackToPaletteOf(*out, picture);
    return TRUE;
}
