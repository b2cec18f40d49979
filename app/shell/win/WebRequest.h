// One HTTP GET through WinInet, step by step (session, connection, request,
// sending, status, body), with time-outs and a size cap, every handle closed
// by its owner: the file fetch of the version check and the picture download
// are made of it.
#pragma once

#include "app/shell/WebAddress.h"

#include <windows.h>
#include <wininet.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// How long a fetch may wait and how much it may take.
struct WebLimits {
    DWORD connectTimeoutMs = 30000;
    // A server that accepts and then says nothing ends the wait after this.
    DWORD receiveTimeoutMs = 30000;
    uint64_t maxBytes = 64u << 20;
};

struct InternetHandleCloser {
    void operator()(void* handle) const { ::InternetCloseHandle(handle); }
};
using InternetHandle = std::unique_ptr<void, InternetHandleCloser>;

// An internet session with the system's pre-configured access, no proxy,
// and the limits' time-outs (one connection attempt).
InternetHandle OpenWebSession(LPCTSTR agent, const WebLimits& limits);

class CWebRequest {
public:
    enum class ReadResult { Done, Failed, TooLarge, Stopped };
    // Gets each piece read; false stops the reading.
    using Sink = std::function<bool(const BYTE* data, DWORD size)>;

    explicit CWebRequest(const WebLimits& limits) : m_limits(limits) {}

    // The steps, each false on an internet error; WinInet's automatic
    // redirects are always off (the caller decides about a redirect).
    BOOL Connect(HINTERNET session, const WebAddress& address, DWORD_PTR context = 0);
    // acceptType: the one type of the Accept header, or none.
    BOOL OpenRequest(const WebAddress& address, DWORD flags, LPCTSTR acceptType = nullptr, DWORD_PTR context = 0);
    // Adds the header lines ("Name: value\r\n") that are not there yet.
    void AddHeader(LPCTSTR line);
    BOOL Send();

    int Status() const;
    // The response's header lines as received (UTF-8).
    std::string RawHeaders() const;
    // The announced length; -1 when there is none.
    int64_t ContentLength() const;
    // Reads the body in pieces of at most pieceSize bytes until the end;
    // TooLarge as soon as more than maxBytes arrived or were announced.
    ReadResult ReadBody(DWORD pieceSize, uint64_t maxBytes, const Sink& sink);
    // The request, then the connection.
    void Close();

private:
    WebLimits m_limits;
    InternetHandle m_connection;
    InternetHandle m_request;
};
