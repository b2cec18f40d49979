// The layer drag's clipboard data: the registered format "SELIMG" and the
// block that names a document by process and serial (LayerDragData.h), and
// the drag itself, as the views and the picture pool start it.
#pragma once

#include "framework/win/AfxOle.h"

class CDemoDoc;

CLIPFORMAT LayerDragFormat();
// A movable block naming the document; null for no document or no memory.
HGLOBAL MakeLayerDragBlock(const CDemoDoc* doc);
// An OLE drag of the document with copy as the allowed effect, through the
// given drop source (the system's when null); the effect the target took.
DROPEFFECT DragDocumentAsLayer(const CDemoDoc* doc, COleDropSource* source);
