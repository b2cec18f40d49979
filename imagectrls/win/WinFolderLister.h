// The file system's folder listing for the material scan.
#pragma once

#include "imagectrls/MaterialScan.h"

class CWinFolderLister : public FolderLister {
public:
    bool List(const CString& folder, std::vector<FolderEntry>& entries) override;
};
