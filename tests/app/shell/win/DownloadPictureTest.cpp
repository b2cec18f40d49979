// The picture download: the dialog against the tests' web server, and the
// command that turns the downloaded bytes into documents (decoded first; a
// multi-frame picture's further frames on request).
#include "LocalWebServer.h"
#include "ShellTestApp.h"
#include "app/shell/win/DwnUrlDlg.h"
#include "app/win/LangText.h"
#include "win/TestWindow.h"

#include <string>
#include <vector>

namespace {

// Drives the picture download in two halves, without a real network address. The first test runs
// the dialog against a local web server and checks which bytes it keeps. The second skips the
// dialog, queues an address with its bytes in g_shellApp, runs the command and looks at the
// documents then open. Both share g_shellApp, so each case resets it before acting.
class DownloadPictureTest : public ShellTest {
protected:
    static std::vector<CDemoDoc*> OpenDocuments()
    {
        // In the order the template lists them, which the title checks rely on when they compare
        // by index.
        std::vector<CDemoDoc*> docs;
        CDocTemplate* docTemplate = g_shellApp.DocTemplate();
        for (POSITION pos = docTemplate->GetFirstDocPosition(); pos;)
            docs.push_back(static_cast<CDemoDoc*>(docTemplate->GetNextDoc(pos)));
        return docs;
    }
    static std::string FixtureBytes(const char* name)
    {
        const auto bytes = testsupport::ReadFileBytes(testsupport::FixturePath(std::string("imagelib/") + name));
        // Built from the byte range, so zero bytes inside a picture do not cut the string short.
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(DownloadPictureTest, TheDialogKeepsTheBytesOfAPictureAndTellsAnErrorPage)
{
    CLocalWebServer server;
    const std::string picture = "picture bytes";
    server.Set("/a.jpg", CLocalWebServer::Reply(200, picture));
    server.Set("/missing.jpg", CLocalWebServer::Reply(404, "<html>not found</html>"));
    struct Case {
        const char* path;
        int result;
        std::string bytes;
        bool told;
    } cases[] = {{"/a.jpg", IDOK, picture, false}, {"/missing.jpg", IDCANCEL, "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        g_shellApp.Clear();
        CDwnUrlDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_DWNURL));
        dlg.SetDlgItemText(IDC_DWNURL_ADDRESS, CString::FromUtf8(server.Address(c.path).c_str()));
        // SendMessage returns only after the handler has run, so the result and bytes can be read
        // on the next lines.
        dlg.SendMessage(WM_COMMAND, IDOK);
        EXPECT_EQ(c.result, dlg.GetModalResult());
        EXPECT_EQ(c.bytes, std::string(dlg.m_bytes.begin(), dlg.m_bytes.end()));
        // Fatal on a mismatch, because the text check below indexes the first message.
        ASSERT_EQ(c.told ? 1u : 0u, g_shellApp.m_messages.size());
        if (c.told) {
            EXPECT_NE(-1, g_shellApp.m_messages[0].text.Find(L"404"));
        }
        dlg.DestroyWindow();
    }
}

TEST_F(DownloadPictureTest, DownloadedBytesBecomeDocumentsOnlyWhenTheyDecode)
{
    const std::string gif = FixtureBytes("gif_anim_local.gif");
    CDibImage probe;
    std::vector<BYTE> gifBytes(gif.begin(), gif.end());
    ASSERT_TRUE(probe.Decode(gifBytes.data(), DWORD(gifBytes.size()), 2));
    const int frames = int(probe.GetNumFrames());
    // With a single frame, the answers IDOK and IDCANCEL would give the same number of documents.
    ASSERT_GT(frames, 1);
    const CString gifAddress = L"http://127.0.0.1/anim.gif";
    CString second;
    second.Format(L"[2] %s", LPCTSTR(gifAddress));

    struct Case {
        const char* name;
        CString address;
        std::string bytes;
        int answer;  // to the frames question
        std::vector<CString> titles;
        bool toldUndecodable;
    } cases[] = {
        {"all frames", gifAddress, gif, IDOK, {gifAddress, second}, false},
        {"first frame only", gifAddress, gif, IDCANCEL, {gifAddress}, false},
        {"an error page named .jpg", L"http://127.0.0.1/a.jpg", "<html>error</html>", IDOK, {}, true},
        {"no extension: the format from the bytes", L"http://127.0.0.1/picture", gif, IDCANCEL,
         {L"http://127.0.0.1/picture"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_shellApp.Clear();
        // Leftover documents of the previous case would be counted in this one.
        g_shellApp.CloseAllDocuments(FALSE);
        g_shellApp.m_downloads.push_back({c.address, c.bytes});
        g_shellApp.m_messageAnswers.push_back(c.answer);
        g_shellApp.OnDownloadPicture();
        testsupport::PumpPending();

        const auto docs = OpenDocuments();
        // IDOK on a decodable picture gives one document per frame, though only the first two
        // titles are listed. Otherwise the titles give the count: one after IDCANCEL, none for the
        // error page even though its queued answer is IDOK.
        const size_t expected = c.answer == IDOK && !c.toldUndecodable ? size_t(frames) : c.titles.size();
        ASSERT_EQ(expected, docs.size());
        for (size_t i = 0; i < c.titles.size(); ++i) EXPECT_EQ(c.titles[i], docs[i]->GetTitle()) << i;
        for (CDemoDoc* doc : docs) EXPECT_NE(nullptr, doc->GetBackgroundImage());
        // Compares the text instead of counting messages, since the frames question may be
        // recorded too.
        const bool told = !g_shellApp.m_messages.empty() &&
                          g_shellApp.m_messages[0].text == g_messageText.GetText(L"DlgURL10");
        EXPECT_EQ(c.toldUndecodable, told);
    }
}

}  // namespace
