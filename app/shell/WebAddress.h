// The web address rules that need no network: splitting an address into
// server, object and port, the redirect target a response names (trimmed and
// resolved against the server that sent it), the remote names the file
// fetch refuses, and the content length a response announces.
#pragma once

#include "framework/Afx.h"

#include <cstdint>
#include <string>

struct WebAddress {
    CString server;
    CString object = L"/";  // path and query, always starting with "/"
    int port = 80;
    bool secure = false;    // "https"
};

// "http://server[:port][/object]" or "https://..."; the scheme is required
// and the port must be 1..65535. False for anything else.
bool ParseWebAddress(const CString& address, WebAddress& out);

// The address a redirect's "Location" header names, from the raw response
// headers (lines ending in "\r\n"): surrounding blanks and the line end
// removed, a relative target ("/x", "x", "//host/x") resolved against the
// address that answered. False without a usable location.
bool RedirectTarget(const std::string& rawHeaders, const WebAddress& from, WebAddress& target);

// Whether the file fetch refuses to save a remote name: one whose last three
// characters are "exe", "com", "dll", "bat", "sys" or "inf".
bool IsRefusedRemoteName(const CString& remoteName);

// The decimal value of a Content-Length header; -1 when absent or not a
// number.
int64_t ParseContentLength(const CString& text);
