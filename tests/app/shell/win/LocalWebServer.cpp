/*
 * Answers HTTP requests on a loopback port with prepared responses, from a thread of its own. The
 * constructor binds, listens and starts the thread, which takes one connection at a time, logs the
 * request and sends the response set for its path, or a 404. The mutex guards the responses and
 * the request log, which callers and the thread share. Closing the listening socket is what ends
 * the thread, so the destructor does that before it joins.
 */
#include "LocalWebServer.h"

#include <ws2tcpip.h>

namespace {

struct WinsockSession {
    WinsockSession()
    {
        WSADATA data;
        ::WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~WinsockSession() { ::WSACleanup(); }
};

SOCKET BoundSocket(int& port)
{
    // Started once, on the first call and before any socket is made, and cleaned up at program
    // exit.
    static WinsockSession winsock;
    SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The port was left at 0, so the system chose a free one, and getsockname reads it back.
    int size = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    return s;
}

const char* Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    default: return "Status";
    }
}

void SendAll(SOCKET s, const std::string& data)
{
    // send may take only part of the data, so it repeats from where it stopped and gives up
    // silently on an error.
    for (size_t sent = 0; sent < data.size();) {
        const int n = ::send(s, data.data() + sent, int(data.size() - sent), 0);
        if (n <= 0) return;
        sent += size_t(n);
    }
}

}  // namespace

CLocalWebServer::CLocalWebServer()
{
    m_listener = BoundSocket(m_port);
    ::listen(m_listener, 8);
    m_thread = std::thread([this] { Serve(); });
}

CLocalWebServer::~CLocalWebServer()
{
    ::closesocket(m_listener);  // ends the accept loop
    m_thread.join();
    // Only after the join, since the thread may add to this list until it ends.
    for (SOCKET s : m_stalled) ::closesocket(s);
}

CLocalWebServer::Response CLocalWebServer::Reply(int status, const std::string& body, bool contentLength)
{
    Response r;
    r.status = status;
    r.body = body;
    r.contentLength = contentLength;
    return r;
}

CLocalWebServer::Response CLocalWebServer::RedirectTo(int status, const std::string& location)
{
    Response r;
    r.status = status;
    r.headers = "Location: " + location + "\r\n";
    return r;
}

CLocalWebServer::Response CLocalWebServer::Stalled()
{
    Response r;
    r.stall = true;
    return r;
}

// Binds a free port and closes it without listening, so a connection there should be refused
// unless something else takes the port.
int CLocalWebServer::ClosedPort()
{
    int port = 0;
    ::closesocket(BoundSocket(port));
    return port;
}

std::string CLocalWebServer::Address(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void CLocalWebServer::Set(const std::string& path, const Response& response)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responses[path] = response;
}

std::vector<CLocalWebServer::Request> CLocalWebServer::Requests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void CLocalWebServer::Serve()
{
    for (;;) {
        SOCKET client = ::accept(m_listener, nullptr, nullptr);
        if (client == INVALID_SOCKET) return;
        Answer(client);
    }
}

void CLocalWebServer::Answer(SOCKET client)
{
    std::string head;
    char buffer[1024];
    // The head may arrive in pieces, so the whole text so far is searched for the blank line.
    while (head.find("\r\n\r\n") == std::string::npos) {
        const int n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, size_t(n));
    }
    // In "GET /a HTTP/1.1" the first space is at 3, so the path starts at 4 and runs to the space
    // at 6.
    const size_t pathStart = head.find(' ') + 1;
    const std::string path = head.substr(pathStart, head.find(' ', pathStart) - pathStart);
    Response response;
    response.status = 404;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back({path, head.substr(0, head.find("\r\n\r\n"))});
        const auto found = m_responses.find(path);
        // Copied, so that the sending below runs without the lock.
        if (found != m_responses.end()) response = found->second;
        if (response.stall) {
            // Kept open and unanswered, so the client waits until the server is destroyed.
            m_stalled.push_back(client);
            return;
        }
    }
    std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    reply += response.headers;
    if (response.contentLength) reply += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    reply += "Connection: close\r\n\r\n";
    SendAll(client, reply + response.body);
    ::shutdown(client, SD_SEND);
    ::closesocket(client);
}
