/*
 * Keeps a displayed picture and an untouched backup of it, so that an adjustment can be tried
 * repeatedly and withdrawn. Preview and Restore do nothing until SetImage has succeeded. Commit
 * takes its source from the document's active image layer instead, and touches the displayed
 * picture only when it fails.
 */
#include "LivePreview.h"

#include "document/ImageCopy.h"
#include "document/ImageLayer.h"
#include "document/win/DemoDoc.h"
#include "imagelib/DibImage.h"
#include "imagelib/TrueColour.h"


CLivePreview::CLivePreview() = default;
CLivePreview::~CLivePreview() = default;

bool CLivePreview::SetImage(CDibImage* image)
{
    m_image = image;
    // The old backup goes first, so a failure below leaves Ready() false and Restore idle.
    m_backup.reset();
    if (!image) return false;
    // A palette copy would show each adjusted colour as the palette's
    // nearest: the preview shows what OK commits, in true colour as shown.
    if (image->IsIndexed() && !ToTrueColourAsShown(*image)) return false;
    // Copied after the conversion, so the backup has the format the views are showing.
    m_backup.reset(CopyLayerImage(image));
    return m_backup != nullptr;
}

HWND CLivePreview::ProgressWindow() const
{
    if (!m_document) return nullptr;
    POSITION pos = m_document->GetFirstViewPosition();
    CView* view = pos ? m_document->GetNextView(pos) : nullptr;
    return view ? view->GetSafeHwnd() : nullptr;
}

void CLivePreview::Restore()
{
    if (Ready()) m_image->Copy(*m_backup, true, true, true);
}

void CLivePreview::Redraw()
{
    if (m_document) m_document->UpdateAllViews(nullptr, 0);
}

void CLivePreview::Preview(const std::function<void(CDibImage&)>& adjust)
{
    if (!Ready()) return;
    // Adjustments start from the backup and so do not add up: +10 followed by +20 shows +20, not
    // +30.
    Restore();
    adjust(*m_image);
    Redraw();
}

bool CLivePreview::Commit(const CString& caption,
                          const std::function<void(const CDibImage& source, CDibImage& copy)>& adjust)
{
    if (!m_document) return true;
    CImageLayer* layer = ActiveImageLayer(m_document);
    // A palette picture is adjusted as true colour, as its preview was.
    std::unique_ptr<CDibImage> trueColour;
    const CDibImage* source = TrueColourSource(layer ? layer->GetImage() : nullptr, trueColour);
    std::unique_ptr<CDibImage> copy(CopyLayerImage(source));
    if (copy) {
        adjust(*source, *copy);
        if (m_document->CommitImage(layer, caption, copy.release(), 0)) return true;
    }
    Restore();
    Redraw();
    return false;
}
