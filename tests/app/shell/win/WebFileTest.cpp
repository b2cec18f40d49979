// The file fetch against the tests' own web server: what each answer saves
// and returns, the one redirect, the size cap, a stalled server, a closed
// port and the names that are never fetched.
#include "LocalWebServer.h"
#include "ShellTestApp.h"
#include "app/shell/win/WebFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {


// Calls FetchWebFile against a local server and checks three things: the returned status, the
// content of the target file and the requests the server received. The target starts out with this
// old content, so a fetch that should save nothing is recognised by the text being unchanged. Only
// a final answer of 200 whose body fits the limits is expected to replace it. Each case gets its
// own folder and server, so no file or request carries over to the next.
const char kOld[] = "105\n";

// Returns the names in the order the system lists them, unsorted. A folder that can't be searched
// gives an empty list, the same as an empty folder.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE find = ::FindFirstFileW(CString::FromUtf8((folder + "\\*").c_str()), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const CString name = found.cFileName;
        // A folder's listing includes these two entries, which would otherwise make an empty
        // folder look filled.
        if (name != L"." && name != L"..") names.push_back(name.ToUtf8());
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    return names;
}

// The status is what FetchWebFile returns, which can differ from what the server sent: a 200 with
// too long a body is expected to return 0. A case whose serve function sets nothing counts on the
// server answering 404 for unknown paths.
struct FetchCase {
    const char* name;
    std::function<void(CLocalWebServer&)> serve;
    const wchar_t* remoteName;
    int status;
    const char* saved;  // what the target file holds afterwards
    bool requested;     // whether the server heard of it
};

TEST(WebFileTest, EachAnswerSavesAndReturnsWhatItShould)
{
    // 100 bytes, over the cap of 64 set below. The lambdas hold it by reference, so it has to
    // outlive the table.
    const std::string big(100, 'x');
    const FetchCase cases[] = {
        {"200 replaces the file", [](CLocalWebServer& s) { s.Set("/qzversion.txt", CLocalWebServer::Reply(200, "106\n")); },
         L"qzversion.txt", 200, "106\n", true},
        {"404 keeps the older file", [](CLocalWebServer&) {}, L"qzversion.txt", 404, kOld, true},
        {"500 keeps the older file", [](CLocalWebServer& s) { s.Set("/qzversion.txt", CLocalWebServer::Reply(500, "oops")); },
         L"qzversion.txt", 500, kOld, true},
        {"401 is returned", [](CLocalWebServer& s) { s.Set("/qzversion.txt", CLocalWebServer::Reply(401, "")); }, L"qzversion.txt",
         401, kOld, true},
        {"no content length", [](CLocalWebServer& s) { s.Set("/qzversion.txt", CLocalWebServer::Reply(200, "107\n", false)); },
         L"qzversion.txt", 200, "107\n", true},
        {"302 with a line end to a full address",
         [](CLocalWebServer& s) {
             // The full address comes from the running server, which is why the answers are set by
             // a function called once the server exists.
             s.Set("/qzversion.txt", CLocalWebServer::RedirectTo(302, s.Address("/moved/v.txt")));
             s.Set("/moved/v.txt", CLocalWebServer::Reply(200, "108\n"));
         },
         L"qzversion.txt", 200, "108\n", true},
        {"301 to a relative address",
         [](CLocalWebServer& s) {
             s.Set("/qzversion.txt", CLocalWebServer::RedirectTo(301, "/moved/v.txt"));
             s.Set("/moved/v.txt", CLocalWebServer::Reply(200, "109\n"));
         },
         L"qzversion.txt", 200, "109\n", true},
        {"a redirect to a redirect returns the second",
         [](CLocalWebServer& s) {
             // Only the first redirect is followed: the 302 leads to /a, and its 303 is returned
             // as the result. If /b were fetched too, the file would hold 110 and the status would
             // be 200.
             s.Set("/qzversion.txt", CLocalWebServer::RedirectTo(302, "/a"));
             s.Set("/a", CLocalWebServer::RedirectTo(303, "/b"));
             s.Set("/b", CLocalWebServer::Reply(200, "110\n"));
         },
         L"qzversion.txt", 303, kOld, true},
        {"a redirect to a missing file",
         [](CLocalWebServer& s) { s.Set("/qzversion.txt", CLocalWebServer::RedirectTo(302, "/gone")); }, L"qzversion.txt", 404, kOld,
         true},
        {"a redirect without a location", [](CLocalWebServer& s) { s.Set("/qzversion.txt", CLocalWebServer::Reply(302, "")); },
         L"qzversion.txt", 0, kOld, true},
        {"a body over the announced cap", [&big](CLocalWebServer& s) { s.Set("/qzversion.txt", CLocalWebServer::Reply(200, big)); },
         L"qzversion.txt", 0, kOld, true},
        {"a body over the cap without a length",
         [&big](CLocalWebServer& s) { s.Set("/qzversion.txt", CLocalWebServer::Reply(200, big, false)); }, L"qzversion.txt", 0, kOld,
         true},
        {"a stalled server", [](CLocalWebServer& s) { s.Set("/qzversion.txt", CLocalWebServer::Stalled()); }, L"qzversion.txt", 0,
         kOld, true},
        {"a program is never fetched", [](CLocalWebServer&) {}, L"setup.exe", 0, kOld, false},
        {"a name outside the folder is never fetched", [](CLocalWebServer&) {}, L"..\\qzversion.txt", 0, kOld,
         false},
    };
    WebLimits limits;
    // Bounds the wait in the stalled server case, which is expected to end with 0.
    limits.receiveTimeoutMs = 500;
    // Lets the four-byte version texts through and stops the 100-byte body, with or without an
    // announced length.
    limits.maxBytes = 64;
    for (const FetchCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir folder;
        const std::string target = folder.File("qzversion.txt");
        WriteBytes(CString::FromUtf8(target.c_str()), kOld);
        CLocalWebServer server;
        c.serve(server);

        EXPECT_EQ(c.status, FetchWebFile(L"Tulvane", L"127.0.0.1", server.Port(), c.remoteName,
                                         CString::FromUtf8(folder.Path().c_str()), limits));
        EXPECT_EQ(c.saved, ReadBytes(CString::FromUtf8(target.c_str())));
        // No half-written file is left behind.
        EXPECT_EQ(std::vector<std::string>{"qzversion.txt"}, FilesIn(folder.Path()));
        const auto requests = server.Requests();
        // Stops the test on a mismatch, so front() below is never called on an empty list.
        ASSERT_EQ(c.requested, !requests.empty());
        if (c.requested) {
            // Redirected cases make further requests to other paths, so only the first one is sure
            // to name the version file.
            EXPECT_EQ("/qzversion.txt", requests.front().path);
            EXPECT_NE(std::string::npos, requests.front().head.find("Accept: audio/x-aiff"));
        }
    }
}

TEST(WebFileTest, AClosedPortReturnsNothing)
{
    testsupport::TempDir folder;
    WebLimits limits;
    // Bounds the wait should the connection not be refused at once.
    limits.connectTimeoutMs = 2000;
    EXPECT_EQ(0, FetchWebFile(L"Tulvane", L"127.0.0.1", CLocalWebServer::ClosedPort(), L"qzversion.txt",
                              CString::FromUtf8(folder.Path().c_str()), limits));
    // No old file is written here, so anything found, even a partial download, was left by the
    // failed fetch.
    EXPECT_TRUE(FilesIn(folder.Path()).empty());
}

}  // namespace
