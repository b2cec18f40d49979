// The picture a preview control shows: either a copy the control owns or the
// caller's own picture, borrowed. The two are kept apart, so switching
// between them never writes into the caller's picture, and only the copy is
// ever freed (with the holder).
#pragma once

#include "imagelib/DibImage.h"

#include <memory>

// How a caller hands a picture over.
enum PreviewPictureMode { kPictureCopy = 0, kPictureBorrow = 1 };

class CPreviewPicture {
public:
    // kPictureCopy: copies the picture (pixels, selection, alpha) into the
    // holder's own copy, made on first use, and shows that copy.
    // kPictureBorrow: shows the caller's picture itself.
    // A null picture or any other mode changes nothing; true when the
    // shown picture was set.
    bool Set(CDibImage* picture, int mode);
    // Shows nothing again; the own copy is freed.
    void Clear()
    {
        m_shown = nullptr;
        m_own.reset();
    }

    // The picture shown; null before the first Set.
    CDibImage* Get() const { return m_shown; }
    bool IsBorrowed() const { return m_shown && m_shown != m_own.get(); }
    // The shown picture's size; 0 x 0 without one.
    int Width() const { return m_shown ? int(m_shown->GetWidth()) : 0; }
    int Height() const { return m_shown ? int(m_shown->GetHeight()) : 0; }

private:
    std::unique_ptr<CDibImage> m_own;
    CDibImage* m_shown = nullptr;
};
