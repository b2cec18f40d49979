// CImageCache: the process-wide store of decoded pictures shared by path
// (skins, icons, materials); decoded once, freed when no holder is left.
#pragma once

#include "DibImage.h"
#include "framework/Afx.h"

class CImageCache {
public:
    CImageCache() = default;
    ~CImageCache();
    CImageCache(const CImageCache&) = delete;
    CImageCache& operator=(const CImageCache&) = delete;

    // The shared picture of `path` (relative paths are under the program
    // folder), with one more holder; null when it cannot be read. The cache
    // owns the picture: give it back with Release, never delete it. reload
    // reads the file again into the same picture object.
    CDibImage* Get(const CString& path, BOOL reload = FALSE);
    // One holder less. At zero the picture is freed at once with freeNow,
    // else at the next Trim. A path never taken is ignored.
    void Release(const CString& path, BOOL freeNow = FALSE);
    // Frees the pictures nobody holds any more.
    void Trim();
    // Frees every picture.
    void Clear();

    // For inspection (tests, diagnostics).
    int GetUsed() const { return m_used; }
    INT_PTR GetCount() const { return m_images.GetCount(); }
    // Holders of a cached path; -1 when it is not cached.
    int GetHolders(const CString& path) const;

    // Counted memory per cached picture.
    static constexpr int PICTURE_COST = 424;

private:
    CString FullPath(const CString& path) const;
    CDibImage* LoadPicture(const CString& fullPath) const;
    BOOL LoadInto(CDibImage* picture, const CString& fullPath) const;
    void FreeEntry(const CString& fullPath);

    int m_budget = 104857600;
    int m_used = 0;
    BOOL m_marked = FALSE;
    int m_trimRounds = 10;
    int m_trimRound = 0;
    COrderedMap<CString, CDibImage*, CStringAnsiLess> m_images;
    COrderedMap<CString, int, CStringAnsiLess> m_counts;
};

extern CImageCache g_imageCache;
