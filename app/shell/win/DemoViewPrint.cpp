// Printing from the view: the print layout dialog gets the flattened
// picture with transparent parts made white, and the document's title.
#include "DemoView.h"

#include "document/LayerDragData.h"
#include "document/win/DemoDocToolDialogs.h"
#include "imagelib/DibImage.h"

void CDemoView::OnFilePrintLayout()
{
    CDemoDoc* doc = GetDocument();
    if (!doc || !doc->GetBackgroundImage()) return;
    CDibImage picture;
    if (!doc->m_layers.Flatten(&picture)) return;
    if (picture.AlphaIsValid()) {
        picture.SetTransColor(RGBQUAD{255, 255, 255, 0});
        picture.AlphaStrip();
    }
    PrintSourceRecord record;
    record.image = &picture;
    CopyTitleField(doc->GetTitle(), record.title, kPrintTitleChars);
    GetToolDialogProvider().RunPrintLayout(record);
}
