// What the layer page and its list do to a document, each telling the views
// and the bars as the document's own commands do (with the history bit, so
// that the history page follows).
#pragma once

class CDemoDoc;

// Deletes the top-most selected floating layer; FALSE when none was.
bool DeleteSelectedFloatingLayer(CDemoDoc* doc);
// The views redrawn and the bars told that the picture changed.
void TellLayersEdited(CDemoDoc* doc);
