// The shared picture store: one decoded picture per full path, counted holders.
#include "ImageCache.h"
#include "ImageLoader.h"
#include "app/AppFolder.h"
#include "imagelib/DibFormat.h"

#include <memory>

CImageCache g_imageCache;

CImageCache::~CImageCache()
{
    Clear();
}

CString CImageCache::FullPath(const CString& path) const
{
    if (path.Find(L':') >= 0) return path;
    if (path[0] == L'/' || path[0] == L'\\') return g_strAppFolder + path;
    return g_strAppFolder + L"\\" + path;
}

// Loads the file into `picture`; of a file with several frames the last one is
// kept when it is larger in either side (animations whose first frame is a
// small placeholder).
BOOL CImageCache::LoadInto(CDibImage* picture, const CString& fullPath) const
{
    picture->SetFrame(0);  // a reload reads like a first load, from the first frame
    if (!LoadImageFile(picture, fullPath, 0, 0)) return FALSE;
    LONG frames = picture->GetNumFrames();
    if (frames > 1) {
        // Read as the first frame was: by its name's check, in the format found.
        CDibImage last;
        if (LoadImageFile(&last, fullPath, int(picture->GetType()), int(frames - 1)) &&
            (last.GetWidth() > picture->GetWidth() || last.GetHeight() > picture->GetHeight()))
            picture->Transfer(last);
    }
    return picture->IsValid();
}

CDibImage* CImageCache::LoadPicture(const CString& fullPath) const
{
    std::unique_ptr<CDibImage> picture(new CDibImage);
    if (!LoadInto(picture.get(), fullPath)) return NULL;
    return picture.release();
}

void CImageCache::FreeEntry(const CString& fullPath)
{
    CDibImage* picture = NULL;
    if (m_images.Lookup(fullPath, picture) && picture) {
        delete picture;
        m_used -= PICTURE_COST;
    }
    m_images.RemoveKey(fullPath);
    m_counts.RemoveKey(fullPath);
}

CDibImage* CImageCache::Get(const CString& path, BOOL reload)
{
    if (path.IsEmpty()) return NULL;
    const CString full = FullPath(path);

    CDibImage* picture = NULL;
    if (!m_images.Lookup(full, picture)) {
        picture = LoadPicture(full);
        if (!picture) return NULL;
        m_used += PICTURE_COST;
        if (m_used > m_budget && (m_trimRound == 0 || m_trimRound >= m_trimRounds)) Trim();
        m_images.SetAt(full, picture);
        m_counts.SetAt(full, 1);
        return picture;
    }
    if (!picture) {
        m_images.RemoveKey(full);
        m_counts.RemoveKey(full);
        return NULL;
    }

    int count = 0;
    m_counts.Lookup(full, count);
    m_counts.SetAt(full, count + 1);
    // A picture left empty by a failed reload is read again for its holders.
    if (!reload && picture->IsValid()) return picture;

    picture->Destroy();
    if (!LoadInto(picture, full)) {
        Release(path, TRUE);
        return NULL;
    }
    return picture;
}

void CImageCache::Release(const CString& path, BOOL freeNow)
{
    if (path.IsEmpty()) return;
    const CString full = FullPath(path);

    CDibImage* picture = NULL;
    int count = 0;
    if (!m_images.Lookup(full, picture) || !picture || !m_counts.Lookup(full, count)) {
        FreeEntry(full);
        return;
    }
    m_counts.SetAt(full, --count);
    if (count > 0) return;
    m_marked = TRUE;
    if (freeNow) FreeEntry(full);
}

void CImageCache::Trim()
{
    if (!m_marked) return;
    if (++m_trimRound > m_trimRounds) m_trimRound = 1;

    CStringArray unheld;
    for (const auto& entry : m_counts)
        if (entry.second <= 0) unheld.Add(entry.first);
    for (INT_PTR i = 0; i < unheld.GetSize(); ++i) {
        CDibImage* picture = NULL;
        if (m_images.Lookup(unheld[i], picture) && picture) m_trimRound = 0;
        FreeEntry(unheld[i]);
    }
    if (m_trimRound == 0) m_marked = FALSE;
}

void CImageCache::Clear()
{
    for (const auto& entry : m_images) delete entry.second;
    m_images.RemoveAll();
    m_counts.RemoveAll();
    m_used = 0;
    m_marked = FALSE;
}

int CImageCache::GetHolders(const CString& path) const
{
    if (path.IsEmpty()) return -1;
    CDibImage* picture = NULL;
    int count = 0;
    if (!m_images.Lookup(FullPath(path), picture)) return -1;
    m_counts.Lookup(FullPath(path), count);
    return count;
}
