#include "ThumbnailCache.h"

#include "document/ImageLoader.h"
#include "imagelib/DibImageJPG.h"

#include <algorithm>

CThumbnailCache g_thumbnailCache;

namespace {

const int kJpegType = 3;

// The picture of one frame, or null when it does not decode. A JPEG is read
// at the least scale that still fills the box it is kept in: most of a big
// photo's decoding and shrinking is skipped.
std::unique_ptr<CDibImage> LoadFrame(const CString& path, int type, int frame)
{
    auto picture = std::make_unique<CDibImage>();
    if (type == kJpegType) {
        FilePtr file = OpenForReading(path);
        CDibImageJPG jpeg;
        if (!file || !jpeg.DecodeReduced(file.get(), CThumbnailCache::kKeptBox) || !jpeg.IsValid()) return nullptr;
        picture->Transfer(jpeg);
        return picture;
    }
    if (!LoadImageFile(picture.get(), path, type, frame) || !picture->IsValid()) return nullptr;
    return picture;
}

// Shrinks a picture larger than the kept box into it (area averaging).
void ShrinkToBox(CDibImage& picture, DWORD box)
{
    const DWORD w = picture.GetWidth(), h = picture.GetHeight();
    if (w <= box && h <= box) return;
    const double scale = std::min(double(box) / w, double(box) / h);
    const LONG nw = std::max<LONG>(1, LONG(w * scale)), nh = std::max<LONG>(1, LONG(h * scale));
    picture.Resample(nw, nh, 3);
}

}  // namespace

int GetImageTypeFromExt(const CString& path) { return path.IsEmpty() ? 0 : ImageTypeFromExtension(path); }

CDibImage* CThumbnailCache::GetThumbnail(const CString& path)
{
    if (path.IsEmpty()) return nullptr;
    const std::string key = path.ToUtf8();
    auto it = m_entries.find(key);
    if (it != m_entries.end()) {
        it->second.holders++;
        return it->second.picture.get();
    }
    const int type = GetImageTypeFromExt(path);
    std::unique_ptr<CDibImage> picture = LoadFrame(path, type, 0);
    if (!picture) return nullptr;
    const LONG frames = picture->GetNumFrames();
    if (frames > 1) {
        std::unique_ptr<CDibImage> last = LoadFrame(path, type, frames - 1);
        if (last && (last->GetWidth() > picture->GetWidth() || last->GetHeight() > picture->GetHeight()))
            picture = std::move(last);
    }
    ShrinkToBox(*picture, kKeptBox);
    Entry& e = m_entries[key];
    e.picture = std::move(picture);
    e.holders = 1;
    return e.picture.get();
}

CDibImage* CThumbnailCache::Find(const CString& path)
{
    auto it = m_entries.find(path.ToUtf8());
    if (it == m_entries.end()) return nullptr;
    it->second.holders++;
    return it->second.picture.get();
}

void CThumbnailCache::ReleaseThumbnail(const CString& path, BOOL freeNow)
{
    auto it = m_entries.find(path.ToUtf8());
    if (path.IsEmpty() || it == m_entries.end()) return;
    it->second.holders--;
    if (freeNow && it->second.holders <= 0) m_entries.erase(it);
}

void CThumbnailCache::Trim()
{
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = it->second.holders <= 0 ? m_entries.erase(it) : std::next(it);
}

int CThumbnailCache::Holders(const CString& path) const
{
    auto it = m_entries.find(path.ToUtf8());
    return it == m_entries.end() ? -1 : it->second.holders;
}
