/*
 * Deletes the selected floating layer or reports a finished edit; both redraw the views, then
 * notify the frame.
 */
#include "LayerActions.h"

#include "document/Layer.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"

bool DeleteSelectedFloatingLayer(CDemoDoc* doc)
{
    const CLayer* layer = doc ? doc->GetSelectedFloatingLayer() : nullptr;
    if (!layer) return false;
    // Chosen before the deletion, since the layer must not be read afterwards.
    const int change = layer->GetType() == kTextLayer ? kChangeTextLayerRemoved : kChangeLayersChanged;
    if (!doc->m_layers.DeleteSelectedLayer()) return false;
    doc->UpdateAllViews(nullptr, kHintRedraw);
    doc->NotifyFrame(change);
    return true;
}

void TellLayersEdited(CDemoDoc* doc)
{
    if (!doc) return;
    doc->UpdateAllViews(nullptr, kHintRedraw);
    doc->NotifyFrame(kChangeImage);
}
