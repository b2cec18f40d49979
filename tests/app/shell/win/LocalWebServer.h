// A small HTTP server of the tests on 127.0.0.1 (a port the system picks):
// each path answers with its canned response, or never (a stalled server);
// every connection is answered once and closed. It records the requests.
#pragma once

#include <winsock2.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CLocalWebServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        std::string headers;         // extra lines, each ending in "\r\n"
        bool contentLength = true;   // without it the body ends with the connection
        bool stall = false;          // reads the request and never answers
    };
    // The usual answers.
    static Response Reply(int status, const std::string& body, bool contentLength = true);
    static Response RedirectTo(int status, const std::string& location);
    static Response Stalled();

    struct Request {
        std::string path;
        std::string head;  // request line and headers
    };

    CLocalWebServer();
    ~CLocalWebServer();
    CLocalWebServer(const CLocalWebServer&) = delete;
    CLocalWebServer& operator=(const CLocalWebServer&) = delete;

    int Port() const { return m_port; }
    std::string Address(const std::string& path) const;
    // Paths without a response answer 404.
    void Set(const std::string& path, const Response& response);
    std::vector<Request> Requests();

    // A port on 127.0.0.1 where nothing listens.
    static int ClosedPort();

private:
    void Serve();
    void Answer(SOCKET client);

    SOCKET m_listener = INVALID_SOCKET;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::map<std::string, Response> m_responses;
    std::vector<Request> m_requests;
    std::vector<SOCKET> m_stalled;  // closed when the server stops
};
