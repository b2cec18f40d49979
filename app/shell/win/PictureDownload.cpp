/*
 * Fetches a web address into memory in a fixed order: parse, session, connect, request, send,
 * status, body. Between the steps the progress callback can end the download. Failures and cancels
 * return a fresh result, so bytes already collected are dropped.
 */
#include "PictureDownload.h"

namespace {

constexpr DWORD kRequestFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_KEEP_CONNECTION;
constexpr DWORD kPieceSize = 1024;

PictureDownload Failed(LPCTSTR key, int status = 0)
{
    PictureDownload result;
    result.errorKey = key;
    result.status = status;
    return result;
}

PictureDownload Cancelled()
{
    PictureDownload result;
    result.cancelled = true;
    return result;
}

}  // namespace

// The progress function is called without a test, and an empty std::function throws when called.
PictureDownload DownloadPicture(LPCTSTR agent, const CString& address, const WebLimits& limits,
                                const DownloadProgress& progress)
{
    WebAddress parsed;
    if (!ParseWebAddress(address, parsed)) return Failed(L"DlgURL7");
    InternetHandle session = OpenWebSession(agent, limits);
    if (!session) return Failed(L"DlgURL2");
    if (!progress(0, -1)) return Cancelled();
    CWebRequest request(limits);
    if (!request.Connect(session.get(), parsed)) return Failed(L"DlgURL3");
    if (!progress(0, -1)) return Cancelled();
    if (!request.OpenRequest(parsed, kRequestFlags, L"*/*")) return Failed(L"DlgURL4");
    if (!progress(0, -1)) return Cancelled();
    // The connection is made when the request is sent.
    if (!request.Send()) return Failed(L"DlgURL3");
    const int status = request.Status();
    // A 204 passes, while a 304 or 404 fails and hands its number on for the message.
    if (status < 200 || status > 299) return Failed(L"DlgURL8", status);

    PictureDownload result;
    result.status = status;
    const int64_t announced = request.ContentLength();
    if (!progress(0, announced)) return Cancelled();
    // The piece is stored before progress is told, so the count includes it: two pieces of 1024
    // bytes report 1024, then 2048. The callback's false is the user's cancel and comes back as
    // Stopped.
    switch (request.ReadBody(kPieceSize, limits.maxBytes, [&](const BYTE* data, DWORD size) {
        result.bytes.insert(result.bytes.end(), data, data + size);
        return progress(result.bytes.size(), announced);
    })) {
    case CWebRequest::ReadResult::Done:
        return result;
    case CWebRequest::ReadResult::TooLarge:
        return Failed(L"DlgURL9", status);
    case CWebRequest::ReadResult::Stopped:
        return Cancelled();
    default:
        return Failed(L"DlgURL5", status);
    }
}
