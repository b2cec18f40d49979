// A skin picture taken from the shared image cache by path for the length
// of one paint, and given back at the end of the scope. An empty path or an
// unreadable file gives no picture.
#pragma once

#include "document/ImageCache.h"

class CCachedPicture {
public:
    explicit CCachedPicture(const CString& path) : m_path(path)
    {
        if (!m_path.IsEmpty()) m_picture = g_imageCache.Get(m_path);
    }
    ~CCachedPicture()
    {
        if (m_picture) g_imageCache.Release(m_path);
    }
    CCachedPicture(const CCachedPicture&) = delete;
    CCachedPicture& operator=(const CCachedPicture&) = delete;

    // Null unless the picture holds pixels.
    CDibImage* Get() const { return m_picture && m_picture->IsValid() ? m_picture : nullptr; }

private:
    CString m_path;
    CDibImage* m_picture = nullptr;
};
