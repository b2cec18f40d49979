// Filling the material model from a folder tree: every sub-folder is a group
// named (and given a group button) by the "Info" section of its "info.ini",
// every file whose extension the filter names is an item of its folder's
// group. The file system and the INI files are reached through the two
// interfaces below, so the scan runs the same over a real tree or a made-up
// one.
#pragma once

#include "MaterialModel.h"

#include <cstddef>
#include <vector>

struct FolderEntry {
    CString name;
    DWORD attributes = 0;  // the file system's attribute bits; 0x10 a folder
};

class FolderLister {
public:
    virtual ~FolderLister() = default;
    // The entries of `folder` (ending in a backslash) in the file system's
    // order, "." and ".." included; false when it cannot be listed.
    virtual bool List(const CString& folder, std::vector<FolderEntry>& entries) = 0;
};

// The "Info" section of a material folder's "info.ini".
struct MaterialInfo {
    CString name;          // empty when missing
    bool hasButtonId = false;
    int buttonId = 0;
};

class MaterialInfoReader {
public:
    virtual ~MaterialInfoReader() = default;
    // What the file at `path` says; an empty record when it is missing.
    virtual MaterialInfo Read(const CString& path) = 0;
};

// Reads "info.ini" files from disk through ParseMaterialInfo.
class FileMaterialInfoReader : public MaterialInfoReader {
public:
    MaterialInfo Read(const CString& path) override;
};

// The "Info" section of an INI text: UTF-16LE with its byte-order mark, or
// UTF-8 (with or without one). Section and key names ignore case; values
// are trimmed, one pair of surrounding quotes removed, at most 1023
// characters; "btnID" is the leading decimal number of its value.
MaterialInfo ParseMaterialInfo(const BYTE* data, size_t size);

// The lower-cased extension of a file name (after its last "."), empty when
// it has none.
CString FileExtension(const CString& fileName);
// Whether the filter names the extension as a whole word ("png" in
// "*.png;*.jpg", not "ng"), or holds "*.*".
bool FilterTakes(const CString& filter, const CString& extension);

// Sub-folders deeper than this below the scanned folder are not entered, and
// one scan lists at most this many folders.
const int kMaxMaterialFolderDepth = 16;
const int kMaxMaterialFolders = 1024;

// Adds the tree under `folder` to the model without clearing it: files
// directly in `folder` join group `group`.
void ScanMaterialFolder(MaterialModel& model, const CString& group, const CString& folder, const CString& filter,
                        FolderLister& lister, MaterialInfoReader& info);
// Clears the model, scans, sorts the groups, and selects item id 0 with the
// path of the first item in display order.
void LoadMaterialFolder(MaterialModel& model, const CString& group, const CString& folder, const CString& filter,
                        FolderLister& lister, MaterialInfoReader& info);
