#include "BatchJpegConversion.h"

#include "DecodeBudget.h"
#include "PictureHeader.h"
#include "document/PictureForFormat.h"
#include "imagelib/DibFormat.h"
#include "imagelib/DibImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <set>

struct BatchJpegConversion::Item {
    int index;        // place in the listing
    CString name;
    int type;         // format id by extension
    CString copyName;
};

namespace {

CString WithSlash(const CString& folder)
{
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == L'\\') return folder;
    return folder + L"\\";
}

CString InFolder(const CString& folder, const CString& name) { return WithSlash(folder) + name; }

CString FolderKey(CString folder)
{
    folder.TrimRight(L'\\');
    return folder.MakeLower();
}

CString NameKey(CString name) { return name.MakeLower(); }

// The folder's entries but "." and "..", in listing order; false when it
// cannot be listed.
bool ListFolder(FolderLister& files, const CString& folder, std::vector<FolderEntry>& listing)
{
    const bool listed = files.List(WithSlash(folder), listing);
    listing.erase(std::remove_if(listing.begin(), listing.end(),
                                 [](const FolderEntry& e) { return e.name == L"." || e.name == L".."; }),
                  listing.end());
    return listed;
}

// The lower-case names of a folder's entries.
std::set<CString> NameKeys(FolderLister& files, const CString& folder)
{
    std::vector<FolderEntry> listing;
    ListFolder(files, folder, listing);
    std::set<CString> keys;
    for (const FolderEntry& entry : listing) keys.insert(NameKey(entry.name));
    return keys;
}

bool IsConvertible(const FolderEntry& entry) { return !(entry.attributes & 0x10) && ConvertibleType(entry.name); }

// What a decoded picture of this claimed size takes, with its reduced copy
// and the file's bytes, held until it is decoded; a picture whose header is
// not read is taken to be a large photo.
size_t DecodeShare(const std::vector<BYTE>& bytes, int type)
{
    const uint64_t kUnknownPicture = uint64_t(96) << 20;
    PictureSize claimed;
    const uint64_t pixels = PeekPictureSize(bytes.data(), bytes.size(), type, claimed)
                                ? uint64_t(claimed.width) * claimed.height * 4
                                : kUnknownPicture;
    const uint64_t share = pixels + bytes.size();
    return share > SIZE_MAX ? SIZE_MAX : (size_t)share;
}

// Whether the library refused the picture for its size.
bool RefusedForSize(CDibImage& image) { return strstr(image.GetLastError(), "DIBIMAGE_MAX_MEMORY") != nullptr; }

// The picture made ready for the JPEG coder, which takes only true colour
// or grey.
bool ReadyForJpeg(CDibImage& image)
{
    if (image.IsIndexed() && !image.IsGrayScale()) return image.IncreaseBpp(24);
    return true;
}

}  // namespace

int ExistingCopies(FolderLister& files, const BatchJpegRequest& request)
{
    if (FolderKey(request.source) == FolderKey(request.destination)) return 0;
    std::vector<FolderEntry> listing;
    ListFolder(files, request.source, listing);
    const std::set<CString> present = NameKeys(files, request.destination);
    std::set<CString> taken;
    for (const FolderEntry& entry : listing) {
        const CString key = NameKey(JpegCopyName(entry.name));
        if (IsConvertible(entry) && present.count(key)) taken.insert(key);
    }
    return (int)taken.size();
}

namespace {

// Gives each chain whose copy would replace a file of the destination the
// first numbered name that neither a file there nor another copy has.
template <class Chains>
void KeepExisting(FolderLister& files, const CString& destination, Chains& chains,
                  const std::map<CString, size_t>& chainOf)
{
    std::set<CString> taken = NameKeys(files, destination);
    const std::set<CString> present = taken;
    for (const auto& chain : chainOf) taken.insert(chain.first);
    for (const auto& chain : chainOf) {
        if (!present.count(chain.first)) continue;
        const CString copyName = chains[chain.second].front().copyName;
        CString numbered;
        for (int n = 2; taken.count(NameKey(numbered = NumberedCopyName(copyName, n))); ++n) {
        }
        taken.insert(NameKey(numbered));
        for (auto& item : chains[chain.second]) item.copyName = numbered;
    }
}

}  // namespace

BatchJpegConversion::BatchJpegConversion(ConversionFiles& files, JobRunner& runner, size_t decodeBudget)
    : m_files(files), m_runner(runner), m_budget(decodeBudget)
{
}

bool BatchJpegConversion::ConvertOne(const Item& item, const BatchJpegRequest& request, DecodeBudget& budget,
                                     ConversionFault& fault)
{
    std::vector<BYTE> bytes;
    const FileRead read = m_files.Read(InFolder(request.source, item.name), bytes);
    if (read != FILE_READ) {
        fault = read == FILE_TOO_LARGE ? FAULT_TOO_LARGE : FAULT_UNREADABLE;
        return false;
    }
    std::vector<BYTE> jpeg;
    {
        DecodeBudget::Share share(budget, DecodeShare(bytes, item.type));
        CDibImage picture;
        // A decoder that had to stop short leaves its text though it kept
        // the rows it had: that is no whole picture either.
        const bool decoded = !bytes.empty() && picture.Decode(bytes.data(), (DWORD)bytes.size(), (DWORD)item.type);
        if (!decoded || !picture.IsValid() || picture.GetLastError()[0]) {
            fault = RefusedForSize(picture) ? FAULT_TOO_LARGE : FAULT_DAMAGED;
            return false;
        }
        std::vector<BYTE>().swap(bytes);
        // The copy holds no see-through pixels: it shows the picture drawn
        // onto white, as a save as JPEG does, never the colours they hide.
        CDibImage onWhite;
        CDibImage* shown = ShownOnWhite(picture, onWhite);
        if (!shown) {
            fault = FAULT_TOO_LARGE;
            return false;
        }
        if (shown != &picture) picture.Destroy();
        CDibImage& copy = *shown;
        const PictureSize size = ReducedSize(copy.GetWidth(), copy.GetHeight(), request.maxWidth, request.maxHeight);
        if ((size.width != copy.GetWidth() || size.height != copy.GetHeight()) &&
            !copy.Resample((LONG)size.width, (LONG)size.height, 0)) {
            fault = FAULT_TOO_LARGE;
            return false;
        }
        BYTE* encoded = nullptr;
        LONG length = 0;
        copy.SetJpegQuality(95);
        if (!ReadyForJpeg(copy) || !copy.Encode(encoded, length, kDibJpeg)) {
            free(encoded);
            fault = FAULT_NOT_SAVED;
            return false;
        }
        jpeg.assign(encoded, encoded + length);
        free(encoded);
    }
    if (!m_files.WriteReplacing(InFolder(request.destination, item.copyName), jpeg)) {
        fault = FAULT_NOT_SAVED;
        return false;
    }
    return true;
}

ConversionReport BatchJpegConversion::Run(const BatchJpegRequest& request)
{
    ConversionReport report;
    m_stop = false;
    m_finished = 0;
    m_entries = 0;

    std::vector<FolderEntry> listing;
    report.listed = ListFolder(m_files, request.source, listing);
    report.entries = (int)listing.size();
    m_entries = report.entries;

    // Pictures that share a copy's name form one chain, converted in listing
    // order by one worker, so the later one wins as it would one by one. In
    // the source folder itself, a copy never replaces a listed file.
    const bool sameFolder = FolderKey(request.source) == FolderKey(request.destination);
    std::map<CString, bool> listedNames;
    if (sameFolder)
        for (const FolderEntry& entry : listing) listedNames[NameKey(entry.name)] = true;
    std::vector<std::vector<Item>> chains;
    std::map<CString, size_t> chainOf;
    // One byte per entry, so that workers write their own entries only.
    enum Outcome : char { PASSED, CONVERTED, FAILED };
    std::vector<Outcome> outcomes(listing.size(), PASSED);
    std::vector<ConversionFault> faults(listing.size(), FAULT_DAMAGED);
    for (size_t i = 0; i < listing.size(); ++i) {
        const FolderEntry& entry = listing[i];
        const int type = IsConvertible(entry) ? ConvertibleType(entry.name) : 0;
        if (type == 0) {
            ++m_finished;
            continue;
        }
        Item item{(int)i, entry.name, type, JpegCopyName(entry.name)};
        const CString key = NameKey(item.copyName);
        if (listedNames.count(key)) {
            outcomes[i] = FAILED;
            faults[i] = FAULT_SOURCE_FILE;
            ++m_finished;
            continue;
        }
        auto found = chainOf.find(key);
        if (found == chainOf.end()) {
            found = chainOf.emplace(key, chains.size()).first;
            chains.emplace_back();
        }
        chains[found->second].push_back(item);
    }

    if (request.keepExisting && !sameFolder) KeepExisting(m_files, request.destination, chains, chainOf);

    DecodeBudget budget(m_budget);
    m_runner.RunJobs(chains.size(), [&](size_t c) {
        for (const Item& item : chains[c]) {
            if (m_stop) return;
            ConversionFault fault = FAULT_DAMAGED;
            bool converted = false;
            try {
                converted = ConvertOne(item, request, budget, fault);
            } catch (const std::bad_alloc&) {
                fault = FAULT_TOO_LARGE;  // the file itself did not fit in memory
            }
            if (converted) {
                outcomes[item.index] = CONVERTED;
            } else {
                outcomes[item.index] = FAILED;
                faults[item.index] = fault;
            }
            ++m_finished;
        }
    });

    for (size_t i = 0; i < listing.size(); ++i) {
        if (outcomes[i] == CONVERTED) ++report.converted;
        if (outcomes[i] == FAILED) report.problems.push_back(ConversionProblem{listing[i].name, faults[i]});
    }
    report.stopped = m_finished < report.entries;
    return report;
}
