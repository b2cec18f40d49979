// The main window's version check against the tests' web server: each
// answer of the server and each installed version file gives its message,
// and a newer version opens the upgrade page.
#include "LocalWebServer.h"
#include "ShellTestApp.h"
#include "app/AppFolder.h"
#include "app/win/LangText.h"

#include <gtest/gtest.h>

namespace {

// Sends the main window its menu commands and checks the message boxes and opened pages collected
// in g_shellApp. For the version check, the outcome is set up through three inputs: the installed
// version file, a file left by an earlier check, and the answer of a local web server whose port
// is handed over in g_shellApp.m_webPort. The application object and its folder are shared by the
// cases, so each one clears the records and deletes both files before it writes its own.
class VersionCheckTest : public ShellTest {};

CString Joined(LPCTSTR first, LPCTSTR second)
{
    return g_messageText.GetText(first) + L"\n" + g_messageText.GetText(second);
}

TEST_F(VersionCheckTest, EachAnswerGivesItsMessage)
{
    struct Case {
        const char* name;
        int status;           // the server's answer; 0: nothing listens
        const char* body;
        const char* earlier;  // a version file of an earlier check, or null
        const char* installed;  // null: no installed version file
        CString message;
        UINT icon;
        bool upgradePage;
    } cases[] = {
        {"newer", 200, "106\r\n", nullptr, "105", Joined(L"MainFrame131", L"MainFrame132"), MB_ICONINFORMATION, true},
        {"same", 200, "106", nullptr, "106", g_messageText.GetText(L"MainFrame14"), MB_ICONINFORMATION, false},
        {"empty server file", 200, "", nullptr, "105", g_messageText.GetText(L"MainFrame14"), MB_ICONINFORMATION,
         false},
        {"no version file on the server", 404, "", nullptr, "105", Joined(L"MainFrame111", L"MainFrame112"),
         MB_ICONSTOP, false},
        {"server error compares the earlier file", 500, "", "107", "105", Joined(L"MainFrame131", L"MainFrame132"),
         MB_ICONINFORMATION, true},
        {"server unreachable", 0, "", nullptr, "105", g_messageText.GetText(L"MainFrame10"), MB_ICONSTOP, false},
        {"no installed version", 200, "106", nullptr, nullptr, g_messageText.GetText(L"MainFrame12"), MB_ICONSTOP,
         false},
    };
    const CString remoteFile = g_strAppFolder + L"\\qzversion.txt", installedFile = g_strAppFolder + L"\\vertxt.ver";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case would find two messages and fail the count below.
        g_shellApp.Clear();
        ::DeleteFileW(remoteFile);
        ::DeleteFileW(installedFile);
        // With the 500 answer this file is what gets compared: 107 against the installed 105 gives
        // the upgrade message.
        if (c.earlier) WriteBytes(remoteFile, c.earlier);
        if (c.installed) WriteBytes(installedFile, c.installed);
        CLocalWebServer server;
        server.Set("/qzversion.txt", CLocalWebServer::Reply(c.status, c.body));
        // For status 0 the server still runs, but the program is pointed at a closed port and
        // never reaches it.
        g_shellApp.m_webPort = c.status ? server.Port() : CLocalWebServer::ClosedPort();

        Frame()->SendMessage(WM_COMMAND, ID_FRAME_VERSION_CHECK);

        // Must stop the test on failure, because the next lines index the first message.
        ASSERT_EQ(1u, g_shellApp.m_messages.size());
        EXPECT_EQ(c.message, g_shellApp.m_messages[0].text);
        // The type also carries the button flags, so only the icon bits are compared.
        EXPECT_EQ(c.icon, g_shellApp.m_messages[0].type & MB_ICONMASK);
        EXPECT_EQ(c.upgradePage, !g_shellApp.m_pages.empty());
    }
    ::DeleteFileW(remoteFile);
    ::DeleteFileW(installedFile);
}

TEST_F(VersionCheckTest, SupportPageAndQuickGuideGoToTheShell)
{
    Frame()->SendMessage(WM_COMMAND, ID_FRAME_QUICK_GUIDE);
    Frame()->SendMessage(WM_COMMAND, ID_FRAME_SUPPORT_PAGE);
    ASSERT_EQ(2u, g_shellApp.m_pages.size());
    EXPECT_EQ(g_strAppFolder + L"\\quickhelp\\quickhelp.htm", g_shellApp.m_pages[0]);
    // Find returns 0 only if the address starts with the prefix; a missing prefix gives -1.
    EXPECT_EQ(0, g_shellApp.m_pages[1].Find(L"http://"));
}

}  // namespace
