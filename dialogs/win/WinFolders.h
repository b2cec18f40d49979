// The real disk behind the folder picker's path check and the batch
// conversion: folders by their attributes, listings by FindFirstFile, and
// copies written to a temporary file that replaces the old one only once
// it is complete.
#pragma once

#include "dialogs/BatchJpegConversion.h"
#include "dialogs/FolderPath.h"
#include "imagectrls/win/WinFolderLister.h"

class CWinPathFolders : public PathFolders {
public:
    bool IsFolder(const CString& path) override;
    bool IsFile(const CString& path) override;
    void CreateFolder(const CString& path) override;
};

class CWinConversionFiles : public ConversionFiles {
public:
    // Files of more than `limit` bytes are refused.
    explicit CWinConversionFiles(size_t limit = kMaxConversionFileBytes) : m_limit(limit) {}

    bool List(const CString& folder, std::vector<FolderEntry>& entries) override;
    // Reads a file on a disk in pieces until the end, never holding more
    // than one byte past the limit: the size the system gives is only a
    // hint, since a file may grow while it is read. A device or pipe is
    // refused unread.
    FileRead Read(const CString& path, std::vector<BYTE>& bytes) override;
    bool WriteReplacing(const CString& path, const std::vector<BYTE>& bytes) override;

private:
    CWinFolderLister m_lister;
    size_t m_limit;
};
