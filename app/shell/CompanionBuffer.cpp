/*
 * Derives the buffer folder from the Windows folder's first character and turns file names into
 * entries of full path and display name.
 */
#include "CompanionBuffer.h"

namespace {

// Starts at the colon, as the drive letter goes in front: "C:\Windows" gives
// "C:\winkvdll\ImgBuffer".
const wchar_t kBufferFolder[] = L":\\winkvdll\\ImgBuffer";

}  // namespace

CString CompanionBufferFolder(const CString& windowsFolder)
{
    return windowsFolder.IsEmpty() ? CString() : CString(windowsFolder[0]) + kBufferFolder;
}

CString CompanionPictureName(const CString& path)
{
    const CString file = path.Mid(path.ReverseFind(L'\\') + 1);
    const int dot = file.ReverseFind(L'.');
    // Only the last extension goes: "a.b.bmp" gives "a.b".
    return dot < 0 ? file : file.Left(dot);
}

std::vector<CompanionBufferEntry> CompanionBufferEntries(const CString& folder, const std::vector<CString>& files)
{
    std::vector<CompanionBufferEntry> entries;
    for (const CString& file : files) {
        if (int(entries.size()) == kCompanionListCapacity) break;
        const CString path = folder + L"\\" + file;
        entries.push_back({path, CompanionPictureName(path)});
    }
    return entries;
}
