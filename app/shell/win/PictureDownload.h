// The picture download: the bytes at a web address, fetched into memory
// through WinInet with time-outs and a size cap, only from an answer of the
// 2xx family; each failure named by its message key.
#pragma once

#include "WebRequest.h"

#include <functional>
#include <vector>

struct PictureDownload {
    std::vector<BYTE> bytes;
    CString errorKey;  // empty on success and on a cancel
    int status = 0;    // the server's answer, when there was one
    bool cancelled = false;
};

// Before each step and after each piece it is told the bytes so far and the
// announced length (-1 when none); false cancels the download.
using DownloadProgress = std::function<bool(uint64_t received, int64_t announced)>;

PictureDownload DownloadPicture(LPCTSTR agent, const CString& address, const WebLimits& limits,
                                const DownloadProgress& progress);
