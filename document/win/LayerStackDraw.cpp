// Painting the stack into the view, and the windows side of the stack: text
// layers and the EXIF question.
#include "LayerStack.h"

#include "DemoDocShell.h"
#include "DibImage.h"
#include "DrawImage.h"
#include "ImageLayer.h"
#include "TextLayer.h"
#include "TextObject.h"
#include "app/win/LangText.h"
#include "framework/win/AfxGdi.h"

namespace {

// Whether the background can hold pixels of partial alpha, onto which the
// merge lays a layer by adding the two alphas: drawn layer by layer, the
// view would lay it over what the screen shows of the background instead.
bool HoldsPartialAlpha(CLayer* background)
{
    if (!background || background->GetType() != kImageLayer) return false;
    const auto* layer = static_cast<CImageLayer*>(background);
    const CDibImage* source = layer->GetImage();
    return source && (source->AlphaIsValid() || source->AlphaPaletteIsEnabled() || layer->GetShownOpacity() != 255);
}

}  // namespace

void CLayerStack::DrawLayers(CDC* dc)
{
    if (!dc || m_layers.IsEmpty()) return;
    // Moved from where the DC has it: a scrolled view's DC keeps its scroll
    // offset under the canvas origin.
    POINT saved;
    ::OffsetViewportOrgEx(dc->GetSafeHdc(), m_rcCanvas.left, m_rcCanvas.top, &saved);
    RECT clip;
    GetDisplayRect(&clip);
    ::OffsetRect(&clip, -clip.left, -clip.top);
    // Over such a background the stack is composed as the merge composes it
    // and drawn once, so that the screen shows what a merge commits.
    RECT box, area, placed;
    CDibImage composed;
    if (m_nLayerCount > 1 && HoldsPartialAlpha(GetBackgroundLayer()) && ::GetClipBox(dc->GetSafeHdc(), &box) != ERROR &&
        ::IntersectRect(&area, &clip, &box) && ComposeShown(area, &composed, &placed)) {
        DrawImageInto(dc->GetSafeHdc(), &composed, placed);
    } else {
        for (POSITION pos = m_layers.GetHeadPosition(); pos;) {
            CLayer* layer = static_cast<CLayer*>(m_layers.GetNext(pos));
            if (layer->IsVisible()) layer->Draw(dc, clip);
        }
    }
    m_dwDrawnLayerTick = m_dwLayerTick;
    m_dwDrawnChangeTick = m_dwChangeTick;
    ::SetViewportOrgEx(dc->GetSafeHdc(), saved.x, saved.y, nullptr);
}

CLayer* CLayerStack::AddTextLayer(CTextObject* text)
{
    if (!text) return nullptr;
    CTextLayer* layer = new CTextLayer(m_nNextLayerId, text);
    if (!layer->GetTextObject()) {
        delete layer;
        return nullptr;
    }
    AddObjectRef(layer->GetTextObject());
    AppendLayer(layer);
    return layer;
}

// The question of the document's open road: OK turns the picture upright.
BOOL AskExifRotationInMessageBox(int /*orientation*/)
{
    return GetAppShell().MessageBox(g_messageText.GetText(L"DemoDoc3"), MB_OKCANCEL | MB_ICONQUESTION,
                                    g_messageText.GetText(L"DemoDoc4")) == IDOK;
}
