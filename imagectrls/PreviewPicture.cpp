/*
 * Shows the holder's own copy or the caller's picture, which must then outlive its showing; the
 * own copy is not copied onto itself.
 */
#include "PreviewPicture.h"

bool CPreviewPicture::Set(CDibImage* picture, int mode)
{
    if (!picture) return false;
    if (mode == kPictureCopy) {
        if (picture != m_own.get()) {
            if (!m_own) m_own = std::make_unique<CDibImage>();
            m_own->Copy(*picture);
        }
        m_shown = m_own.get();
        return true;
    }
    if (mode == kPictureBorrow) {
        m_shown = picture;
        return true;
    }
    return false;
}
