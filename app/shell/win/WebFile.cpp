/*
 * Fetches one named file into a folder in three stages: it checks the name before any network use,
 * sends the GET and perhaps a second one for a redirect, and then streams a 200 body into a
 * temporary file that takes the target's place at the end. One CWebRequest serves both GETs, so
 * whatever is needed from the first answer must be read before the second is sent. CPendingFile
 * owns the temporary file and closes it on every way out.
 */
#include "WebFile.h"

#include "framework/AfxWholeFile.h"

namespace {

const wchar_t kAcceptHeader[] =
    L"Accept: audio/x-aiff, audio/basic, audio/midi, audio/mpeg, audio/wav, image/jpeg, image/gif, image/jpg, "
    L"image/png, image/mng, image/bmp, text/plain, text/html, text/htm\r\n";
const wchar_t kAgentHeader[] = L"User-Agent: GetWebFile/1.0\r\n";
constexpr DWORD kRequestFlags = INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_DONT_CACHE;
constexpr DWORD kPieceSize = 1999;

// Other codes, such as 307, are not followed and go back to the caller as the final status.
bool IsRedirect(int status) { return status == 301 || status == 302 || status == 303; }

// A plain name: nothing that could leave the folder.
bool IsPlainName(const CString& name) { return !name.IsEmpty() && name.FindOneOf(L"\\/:") < 0 && name != L".."; }

// A file written beside its target as it arrives and put in its place only
// when complete.
class CPendingFile {
public:
    explicit CPendingFile(const CString& target) : m_beside(target)
    {
        // TRUNCATE_EXISTING opens a file but does not create one, so it must already exist at this
        // path; otherwise IsOpen reports false.
        if (!m_beside.Path().IsEmpty())
            m_file = ::CreateFileW(m_beside.Path(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    // Closed before the file beside it goes.
    ~CPendingFile() { Finish(); }
    CPendingFile(const CPendingFile&) = delete;
    CPendingFile& operator=(const CPendingFile&) = delete;

    bool IsOpen() const { return m_file != INVALID_HANDLE_VALUE; }
    bool Write(const BYTE* data, DWORD size)
    {
        DWORD written = 0;
        // A short write, as on a full disk, counts as a failure and stops the download.
        return ::WriteFile(m_file, data, size, &written, nullptr) && written == size;
    }
    bool Replace(const CString& target)
    {
        // The file was opened without sharing, so it has to be closed before it can be renamed.
        Finish();
        return m_beside.Replace(target);
    }

private:
    void Finish()
    {
        if (IsOpen()) ::CloseHandle(m_file);
        // Marks the file as closed, so the destructor's call after Replace does not close the
        // handle twice.
        m_file = INVALID_HANDLE_VALUE;
    }

    CTempFileBeside m_beside;
    HANDLE m_file = INVALID_HANDLE_VALUE;
};

// Sends a GET for the address on a fresh connection; false on an internet error.
bool SendGet(CWebRequest& request, HINTERNET session, const WebAddress& address, bool withAgent)
{
    // Connect drops the previous request and connection, which lets the redirect go to another
    // server.
    if (!request.Connect(session, address, 1) || !request.OpenRequest(address, kRequestFlags, nullptr, 1)) return false;
    request.AddHeader(kAcceptHeader);
    if (withAgent) request.AddHeader(kAgentHeader);
    return request.Send() != FALSE;
}

}  // namespace

int FetchWebFile(LPCTSTR agent, LPCTSTR server, int port, LPCTSTR remoteName, const CString& folder,
                 const WebLimits& limits)
{
    const CString name = remoteName;
    if (IsRefusedRemoteName(name) || !IsPlainName(name)) return 0;
    InternetHandle session = OpenWebSession(agent, limits);
    if (!session) return 0;

    WebAddress address;
    address.server = server;
    address.port = port;
    address.object = L"/" + name;
    CWebRequest request(limits);
    if (!SendGet(request, session.get(), address, true)) return 0;
    int status = request.Status();
    if (IsRedirect(status)) {
        // Only this one redirect is followed.
        WebAddress target;
        // The headers belong to the first answer and are gone once SendGet connects again.
        if (!RedirectTarget(request.RawHeaders(), address, target)) return 0;
        if (!SendGet(request, session.get(), target, false)) return 0;
        status = request.Status();
    }
    // A second redirect ends here too: a 302 that leads to another 302 returns 302, and no file is
    // touched.
    if (status != 200) return status;

    const CString target = folder + L"\\" + name;
    CPendingFile file(target);
    if (!file.IsOpen()) return 0;
    // The piece size sets how much is read at a time; the size of the file is limited by maxBytes.
    const auto read = request.ReadBody(kPieceSize, limits.maxBytes,
                                       [&file](const BYTE* data, DWORD size) { return file.Write(data, size); });
    if (read != CWebRequest::ReadResult::Done || !file.Replace(target)) return 0;
    return status;
}
