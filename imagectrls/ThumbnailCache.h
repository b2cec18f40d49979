// The thumbnail grids' own picture cache, shared by every grid of the
// process: pictures decoded straight from their files (format by extension),
// kept no larger than a thumbnail needs, counted by holder, and freed when a
// grid trims them.
#pragma once

#include "imagelib/DibImage.h"
#include "framework/Afx.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CThumbnailCache {
public:
    // Pictures larger than this box are kept shrunk into it, proportions
    // kept: a grid draws them at most 92 x 92, and a cache of full-size
    // photos would hold 72 MB for each 6000 x 4000 one.
    static constexpr DWORD kKeptBox = 192;

    // The picture of `path` with one more holder; null for an empty path or
    // a file that does not decode (nothing of it is kept). Of a file with
    // several frames the larger of its first and last frame is kept.
    CDibImage* GetThumbnail(const CString& path);
    // Decodes the pictures of `paths` not cached yet, several files at once
    // on the worker pool, and caches them with no holder; returns the paths
    // that did not decode (nothing of them is kept).
    std::vector<CString> DecodeMissing(const std::vector<CString>& paths);
    // The picture of `path` with one more holder when it is cached, else
    // null; never decodes.
    CDibImage* Find(const CString& path);
    // One holder less; with freeNow the picture goes at zero holders.
    void ReleaseThumbnail(const CString& path, BOOL freeNow);
    // Frees every picture nobody holds.
    void Trim();

    int Holders(const CString& path) const;
    int Count() const { return int(m_entries.size()); }

private:
    struct Entry {
        std::unique_ptr<CDibImage> picture;
        int holders = 0;
    };
    std::map<std::string, Entry> m_entries;  // by the path's UTF-8 bytes
};

extern CThumbnailCache g_thumbnailCache;

// The format id of a path's extension, 0 for an empty path.
int GetImageTypeFromExt(const CString& path);
