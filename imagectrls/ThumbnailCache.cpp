#include "ThumbnailCache.h"

#include "document/ImageLoader.h"
#include "imagelib/DibImageJPG.h"
#include "imagelib/WorkerPool.h"

#include <algorithm>
#include <set>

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

// A file's picture as the cache keeps it, or null when it does not decode.
// Of a file with several frames the larger of its first and last frame.
std::unique_ptr<CDibImage> DecodeThumbnail(const CString& path)
{
    const int type = GetImageTypeFromExt(path);
    std::unique_ptr<CDibImage> picture = LoadFrame(path, type, 0);
    if (!picture) return nullptr;
    const LONG frames = picture->GetNumFrames();
    if (frames > 1) {
        std::unique_ptr<CDibImage> last = LoadFrame(path, type, frames - 1);
        if (last && (last->GetWidth() > picture->GetWidth() || last->GetHeight() > picture->GetHeight()))
            picture = std::move(last);
    }
    ShrinkToBox(*picture, CThumbnailCache::kKeptBox);
    return picture;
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
    std::unique_ptr<CDibImage> picture = DecodeThumbnail(path);
    if (!picture) return nullptr;
    Entry& e = m_entries[key];
    e.picture = std::move(picture);
    e.holders = 1;
    return e.picture.get();
}

std::vector<CString> CThumbnailCache::DecodeMissing(const std::vector<CString>& paths)
{
    std::vector<CString> missing;
    std::set<std::string> keys;
    for (const CString& path : paths) {
        const std::string key = path.ToUtf8();
        if (!path.IsEmpty() && !m_entries.count(key) && keys.insert(key).second) missing.push_back(path);
    }
    std::vector<std::unique_ptr<CDibImage>> pictures(missing.size());
    {
        workerpool::JobGroup group;
        for (size_t i = 0; i < missing.size(); i++)
            group.Run([&pictures, &missing, i] { pictures[i] = DecodeThumbnail(missing[i]); });
        group.Wait();
    }
    std::vector<CString> failed;
    for (size_t i = 0; i < missing.size(); i++) {
        if (pictures[i])
            m_entries[missing[i].ToUtf8()].picture = std::move(pictures[i]);
        else
            failed.push_back(missing[i]);
    }
    return failed;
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
