// The picture download against the tests' own web server: the bytes of a 2xx
// answer with and without a length, error answers, a redirect, the size cap,
// a stalled server, a closed port, a bad address and a cancel.
#include "LocalWebServer.h"
#include "app/shell/win/PictureDownload.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Server = CLocalWebServer;

// Each row gets its own server, which answers /a.gif with that row's response. A failed download
// must give an error key and no bytes, yet still report the HTTP status it received: the oversized
// rows expect 200 beside DlgURL9, and the stalled row expects 0.
TEST(PictureDownloadTest, OnlyA2xxAnswerWithinTheCapGivesItsBytes)
{
    // The short text is 20 bytes, under the cap of 100 set below, and the long one is 300, over
    // it.
    const std::string picture = "GIF89a picture bytes", big(300, 'x');
    struct Case {
        const char* name;
        Server::Response response;
        const char* path;
        const wchar_t* errorKey;
        int status;
        std::string bytes;
        int64_t announced;  // the length the progress last heard of
    } cases[] = {
        {"200", Server::Reply(200, picture), "/a.gif", L"", 200, picture, int64_t(picture.size())},
        {"no content length", Server::Reply(200, picture, false), "/a.gif", L"", 200, picture, -1},
        {"404 page", Server::Reply(404, "<html>not here</html>"), "/a.gif", L"DlgURL8", 404, "", 0},
        {"500 page", Server::Reply(500, "<html>broken</html>"), "/a.gif", L"DlgURL8", 500, "", 0},
        {"redirect", Server::RedirectTo(302, "/b.gif"), "/a.gif", L"DlgURL8", 302, "", 0},
        {"larger than the cap", Server::Reply(200, big), "/a.gif", L"DlgURL9", 200, "", 0},
        {"larger than the cap without a length", Server::Reply(200, big, false), "/a.gif", L"DlgURL9", 200, "", 0},
        {"stalled", Server::Stalled(), "/a.gif", L"DlgURL3", 0, "", 0},
    };
    // The short receive timeout lets the stalled row end in about half a second.
    WebLimits limits;
    limits.receiveTimeoutMs = 500;
    limits.maxBytes = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLocalWebServer server;
        server.Set("/a.gif", c.response);
        int64_t announced = 0;
        // The callback keeps the length from its latest call, -1 when the answer carried none, and
        // returns true so that the download goes on.
        const PictureDownload result = DownloadPicture(
            L"Tulvane", CString::FromUtf8(server.Address(c.path).c_str()), limits, [&](uint64_t, int64_t length) {
                announced = length;
                return true;
            });
        EXPECT_EQ(CString(c.errorKey), result.errorKey);
        EXPECT_EQ(c.status, result.status);
        EXPECT_FALSE(result.cancelled);
        EXPECT_EQ(c.bytes, std::string(result.bytes.begin(), result.bytes.end()));
        // Rows with an error key hold 0 as a filler for the announced length, so it is compared
        // only where the download succeeds.
        if (c.errorKey[0] == 0) {
            EXPECT_EQ(c.announced, announced);
        }
    }
}

// Neither address yields an HTTP answer. The one without a scheme gives DlgURL7, while the closed
// port gives DlgURL3, the same key as a stalled server.
TEST(PictureDownloadTest, ABadAddressOrAClosedPortIsNamed)
{
    const auto go = [](const CString& address) {
        return DownloadPicture(L"Tulvane", address, WebLimits(), [](uint64_t, int64_t) { return true; });
    };
    EXPECT_EQ(CString(L"DlgURL7"), go(L"www.example.test/a.jpg").errorKey);
    CString closed;
    closed.Format(L"http://127.0.0.1:%d/a.jpg", CLocalWebServer::ClosedPort());
    EXPECT_EQ(CString(L"DlgURL3"), go(closed).errorKey);
}

TEST(PictureDownloadTest, TheProgressCanCancelBetweenPieces)
{
    CLocalWebServer server;
    server.Set("/a.gif", Server::Reply(200, std::string(5000, 'p')));
    // The callback returns false as soon as it is told of any received bytes. The cancel is then
    // reported by its flag alone, with the error key left empty.
    const PictureDownload result = DownloadPicture(L"Tulvane", CString::FromUtf8(server.Address("/a.gif").c_str()),
                                                   WebLimits(), [](uint64_t received, int64_t) { return received == 0; });
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.errorKey.IsEmpty());
}

}  // namespace
