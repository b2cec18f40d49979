/*
 * Wraps WinINet for plain GET requests: a session with time limits, then a connection, a request,
 * its answer and its body. The calls must come in that order, and a step whose handle is missing
 * reports failure or an empty result instead of calling WinINet. Connect starts afresh, so one
 * object can serve several requests in turn, but the answer to the earlier one is lost.
 */
#include "WebRequest.h"

#include <vector>

InternetHandle OpenWebSession(LPCTSTR agent, const WebLimits& limits)
{
    InternetHandle session(::InternetOpenW(agent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session) return session;
    const struct {
        DWORD option, value;
    } settings[] = {
        {INTERNET_OPTION_CONNECT_TIMEOUT, limits.connectTimeoutMs},
        {INTERNET_OPTION_CONNECT_BACKOFF, 1000},
        {INTERNET_OPTION_CONNECT_RETRIES, 1},
        {INTERNET_OPTION_SEND_TIMEOUT, limits.receiveTimeoutMs},
        {INTERNET_OPTION_RECEIVE_TIMEOUT, limits.receiveTimeoutMs},
        {INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, limits.receiveTimeoutMs},
    };
    for (const auto& s : settings) {
        // The option call takes a pointer to writable data, hence the copy. Its result is not
        // checked, so a refused option leaves that setting as it was.
        DWORD value = s.value;
        ::InternetSetOptionW(session.get(), s.option, &value, sizeof value);
    }
    return session;
}

BOOL CWebRequest::Connect(HINTERNET session, const WebAddress& address, DWORD_PTR context)
{
    // Without this a request of the old connection would outlive it and still answer Status or
    // ReadBody.
    Close();
    m_connection.reset(::InternetConnectW(session, address.server, INTERNET_PORT(address.port), nullptr, nullptr,
                                          INTERNET_SERVICE_HTTP, 0, context));
    return m_connection != nullptr;
}

BOOL CWebRequest::OpenRequest(const WebAddress& address, DWORD flags, LPCTSTR acceptType, DWORD_PTR context)
{
    if (!m_connection) return FALSE;
    // Keeps WinINet from following redirects itself, so the caller sees the 3xx status and
    // decides.
    flags |= INTERNET_FLAG_NO_AUTO_REDIRECT;
    if (address.secure) flags |= INTERNET_FLAG_SECURE;
    // WinINet expects a list that ends with a null pointer.
    LPCWSTR acceptTypes[] = {acceptType, nullptr};
    m_request.reset(::HttpOpenRequestW(m_connection.get(), L"GET", address.object, nullptr, nullptr,
                                       acceptType ? acceptTypes : nullptr, flags, context));
    if (!m_request) return FALSE;
    // The session's waits again: Windows passes them on to its requests,
    // Wine takes them from the request only.
    for (DWORD option : {INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT}) {
        DWORD value = m_limits.receiveTimeoutMs;
        ::InternetSetOptionW(m_request.get(), option, &value, sizeof value);
    }
    return TRUE;
}

void CWebRequest::AddHeader(LPCTSTR line)
{
    // A length of -1 makes WinINet measure the zero-terminated line. With the add-if-new flag a
    // header that is already there is kept.
    if (m_request) ::HttpAddRequestHeadersW(m_request.get(), line, DWORD(-1), HTTP_ADDREQ_FLAG_ADD_IF_NEW);
}

// TRUE means an answer came, whatever its status; a 404 is also TRUE here.
BOOL CWebRequest::Send() { return m_request && ::HttpSendRequestW(m_request.get(), nullptr, 0, nullptr, 0); }

int CWebRequest::Status() const
{
    DWORD status = 0, size = sizeof status;
    if (!m_request || !::HttpQueryInfoW(m_request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status,
                                        &size, nullptr))
        return 0;
    return int(status);
}

std::string CWebRequest::RawHeaders() const
{
    if (!m_request) return {};
    // The first query has no buffer and fails by design, leaving the needed size in bytes.
    DWORD size = 0;
    ::HttpQueryInfoW(m_request.get(), HTTP_QUERY_RAW_HEADERS_CRLF, nullptr, &size, nullptr);
    if (size == 0) return {};
    // Bytes become characters with one spare: 200 bytes give 101 elements, and the spare one stays
    // zero as a terminator.
    std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
    if (!::HttpQueryInfoW(m_request.get(), HTTP_QUERY_RAW_HEADERS_CRLF, text.data(), &size, nullptr)) return {};
    return CString(text.data()).ToUtf8();
}

int64_t CWebRequest::ContentLength() const
{
    wchar_t text[32] = {0};
    DWORD size = sizeof text;
    // Read as text because the numeric form of the query holds 32 bits, too few for a length of 4
    // GB or more.
    if (!m_request || !::HttpQueryInfoW(m_request.get(), HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr)) return -1;
    return ParseContentLength(text);
}

CWebRequest::ReadResult CWebRequest::ReadBody(DWORD pieceSize, uint64_t maxBytes, const Sink& sink)
{
    if (!m_request) return ReadResult::Failed;
    const int64_t announced = ContentLength();
    // An early refusal before anything is read. A missing or zero length passes, and the loop
    // below enforces the cap by counting.
    if (announced > 0 && uint64_t(announced) > maxBytes) return ReadResult::TooLarge;
    std::vector<BYTE> piece(pieceSize);
    for (uint64_t total = 0;;) {
        DWORD read = 0;
        if (!::InternetReadFile(m_request.get(), piece.data(), pieceSize, &read)) return ReadResult::Failed;
        // A successful read of zero bytes is how WinINet reports the end of the body.
        if (read == 0) return ReadResult::Done;
        total += read;
        // Tested before the piece is handed on, so the sink gets no more than maxBytes. With a cap
        // of 5000 and full pieces of 1999 the totals are 1999, 3998 and 5997: the third is refused
        // after the sink has had 3998. A body of exactly the cap passes.
        if (total > maxBytes) return ReadResult::TooLarge;
        if (!sink(piece.data(), read)) return ReadResult::Stopped;
    }
}

void CWebRequest::Close()
{
    // The request was opened from the connection, so it is closed first.
    m_request.reset();
    m_connection.reset();
}
