// The web address rules: splitting addresses, redirect targets with their
// line ends and relative forms, refused remote names and content lengths.
#include "app/shell/WebAddress.h"

#include <gtest/gtest.h>

namespace {

// Checks the text rules applied to web addresses, redirect headers, remote file names and content
// lengths. An address is split into server, object and port; a redirect is then resolved against
// such a split address, so relative targets can borrow the server, port and folder that answered.
// Most tests are tables, and a case marked as refused is checked for the refusal alone, not for
// what the output holds.
TEST(WebAddressTest, AddressesSplitIntoServerObjectAndPort)
{
    // A missing port becomes 80 or 443 by scheme, and a missing path becomes "/", also in front of
    // a bare query. The fragment after # is dropped but the query stays. Ports must lie within 1
    // to 65535, so 0 and 65536 are both refused.
    struct Case {
        const wchar_t* address;
        bool ok;
        const wchar_t* server = L"";
        const wchar_t* object = L"";
        int port = 0;
    } cases[] = {
        {L"http://example.test/pics/a.jpg", true, L"example.test", L"/pics/a.jpg", 80},
        {L"HTTP://example.test", true, L"example.test", L"/", 80},
        {L"http://127.0.0.1:8080/a.png?size=2#top", true, L"127.0.0.1", L"/a.png?size=2", 8080},
        {L"https://example.test/a.gif", true, L"example.test", L"/a.gif", 443},
        {L"  http://example.test/a.jpg \r\n", true, L"example.test", L"/a.jpg", 80},
        {L"http://example.test?q=1", true, L"example.test", L"/?q=1", 80},
        {L"example.test/a.jpg", false},
        {L"ftp://example.test/a.jpg", false},
        {L"http://", false},
        {L"http://:80/a", false},
        {L"http://example.test:0/a", false},
        {L"http://example.test:65536/a", false},
        {L"http://example.test:8x/a", false},
        {L"http://user@example.test/a", false},
        {L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.address).ToUtf8());
        WebAddress address;
        ASSERT_EQ(c.ok, ParseWebAddress(c.address, address));
        if (!c.ok) continue;
        EXPECT_EQ(CString(c.server), address.server);
        EXPECT_EQ(CString(c.object), address.object);
        EXPECT_EQ(c.port, address.port);
    }
}

TEST(WebAddressTest, RedirectTargetsAreTrimmedAndResolvedAgainstTheServerThatAnswered)
{
    WebAddress from;
    // The folder, query and port 8080 here all matter below: "new.txt" replaces what follows the
    // last slash and drops the query, giving /dir/new.txt on port 8080, while a target starting
    // with one slash keeps just the server and port.
    ASSERT_TRUE(ParseWebAddress(L"http://first.test:8080/dir/old.txt?x=1", from));
    // The header name matches in any letter case but must be the whole name, so X-Location doesn't
    // count. Lines may end in a bare line feed, and a target starting with two slashes brings its
    // own server and port.
    struct Case {
        const char* headers;
        bool ok;
        const wchar_t* server = L"";
        const wchar_t* object = L"";
        int port = 0;
    } cases[] = {
        {"HTTP/1.1 302 Found\r\nLocation: http://second.test/new.txt\r\n\r\n", true, L"second.test", L"/new.txt", 80},
        {"HTTP/1.1 301 Moved\r\nContent-Length: 0\r\nlocation:   /other/new.txt  \r\n", true, L"first.test",
         L"/other/new.txt", 8080},
        {"HTTP/1.1 302 Found\r\nLocation: new.txt\r\n", true, L"first.test", L"/dir/new.txt", 8080},
        {"HTTP/1.1 302 Found\r\nLocation: //third.test:81/n.txt\r\n", true, L"third.test", L"/n.txt", 81},
        {"HTTP/1.1 303 See Other\nLocation: http://second.test/last\n", true, L"second.test", L"/last", 80},
        {"HTTP/1.1 302 Found\r\nX-Location: http://no.test/\r\n", false},
        {"HTTP/1.1 302 Found\r\nLocation: \r\n", false},
        {"HTTP/1.1 302 Found\r\nLocation: ftp://second.test/a\r\n", false},
        {"HTTP/1.1 302 Found\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headers);
        WebAddress target;
        ASSERT_EQ(c.ok, RedirectTarget(c.headers, from, target));
        if (!c.ok) continue;
        EXPECT_EQ(CString(c.server), target.server);
        EXPECT_EQ(CString(c.object), target.object);
        EXPECT_EQ(c.port, target.port);
    }
}

TEST(WebAddressTest, ProgramsAndSystemFilesAreRefusedByTheirLastThreeLetters)
{
    // No dot is needed: "qzexe" is refused by its ending alone.
    for (const wchar_t* name : {L"setup.exe", L"a.com", L"x.dll", L"run.bat", L"drv.sys", L"setup.inf", L"qzexe"})
        EXPECT_TRUE(IsRefusedRemoteName(name)) << CString(name).ToUtf8();
    for (const wchar_t* name : {L"qzversion.txt", L"setup.EXE", L"ex", L"", L"picture.jpg"})
        EXPECT_FALSE(IsRefusedRemoteName(name)) << CString(name).ToUtf8();
}

TEST(WebAddressTest, ContentLengthIsADecimalNumberOrUnknown)
{
    EXPECT_EQ(1234, ParseContentLength(L"1234"));
    EXPECT_EQ(0, ParseContentLength(L" 0 "));
    // This value doesn't fit in 32 bits, so the result has to be a 64-bit number.
    EXPECT_EQ(5000000000LL, ParseContentLength(L"5000000000"));
    EXPECT_EQ(-1, ParseContentLength(L""));
    EXPECT_EQ(-1, ParseContentLength(L"12a"));
    EXPECT_EQ(-1, ParseContentLength(L"-5"));
    // A number too large for the result counts as unknown, -1, which stays distinct from a real
    // length of 0.
    EXPECT_EQ(-1, ParseContentLength(L"9999999999999999999999"));
}

}  // namespace
