// Drawing an image layer's display copy into the view.
#include "ImageLayer.h"

#include "DibImage.h"
#include "win/DrawImage.h"
#include "framework/win/AfxGdi.h"

void CImageLayer::Draw(CDC* dc, RECT clip)
{
    if (!dc) return;
    if (m_bFixedRect) {
        // A fixed layer is stretched to m_rcFixed and skips both UpdateDisplay and the clip test.
        if (CDibImage* display = GetDisplayImage())
            display->Draw(dc->GetSafeHdc(), m_rcFixed.left, m_rcFixed.top, m_rcFixed.right - m_rcFixed.left,
                          m_rcFixed.bottom - m_rcFixed.top);
        return;
    }
    RECT target;
    if (!UpdateDisplay(&target)) return;
    // Right and bottom edges are exclusive: a target spanning 100 to 200 shares no pixel with a
    // clip ending at 100.
    if (target.left >= clip.right || target.right <= clip.left || target.top >= clip.bottom ||
        target.bottom <= clip.top)
        return;
    DrawImageInto(dc->GetSafeHdc(), m_pDisplay, target);
}
