// Painting the stack into the view, and the windows side of the stack: text
// layers and the EXIF question.
#include "LayerStack.h"

#include "DemoDocShell.h"
#include "Layer.h"
#include "TextLayer.h"
#include "TextObject.h"
#include "app/win/LangText.h"
#include "framework/win/AfxGdi.h"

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
    for (POSITION pos = m_layers.GetHeadPosition(); pos;) {
        CLayer* layer = static_cast<CLayer*>(m_layers.GetNext(pos));
        if (layer->IsVisible()) layer->Draw(dc, clip);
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
