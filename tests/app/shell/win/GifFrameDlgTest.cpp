// The GIF animation maker in its dialog: inserting the chosen open picture
// (into a full list, a message), choosing a frame shows its delay and its
// picture, typing a delay sets it, deleting keeps the others'; OK asks for
// the name and writes the frames in list order with their delays and the
// loop and transparency choices, and stays open when there is nothing to
// write or the prompt is cancelled.
#include "ShellTestApp.h"
#include "app/shell/FilePromptRules.h"
#include "app/shell/win/GifFrameDlg.h"
#include "tests/app/shell/LinedAnimation.h"
#include "document/win/DemoDoc.h"
#include "imagelib/DibImageGIF.h"
#include "imagelib/DibIOFile.h"
#include "ProgressShown.h"
#include "TestFiles.h"

#include <string>

namespace {

class GifFrameDlgTest : public ShellTest {
protected:
    void Command(CGifFrameDlg& dlg, int id, int code)
    {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), LPARAM(dlg.GetDlgItem(id)->m_hWnd));
    }
    CString DelayText(CGifFrameDlg& dlg)
    {
        CString text;
        dlg.GetDlgItemText(IDC_GIF_DELAY, text);
        return text;
    }
    // Two open photos: 30 x 20 red and 60 x 40 blue, each with a white corner.
    void OpenTwo()
    {
        for (int i = 0; i < 2; ++i) {
            CDibImage picture(DWORD(30 * (i + 1)), DWORD(20 * (i + 1)), 24);
            picture.Clear(0);
            for (LONG y = 0; y < LONG(picture.GetHeight()); ++y)
                for (LONG x = 0; x < LONG(picture.GetWidth()); ++x)
                    picture.SetPixelColor(x, y, i ? RGBQUAD{220, 40, 30, 0} : RGBQUAD{30, 40, 220, 0});
            picture.SetPixelColor(0, LONG(picture.GetHeight()) - 1, RGBQUAD{255, 255, 255, 0});
            docs[i] = OpenPicture(picture);
            ASSERT_NE(nullptr, docs[i]);
        }
    }
    CDemoDoc* docs[2] = {nullptr, nullptr};
};

TEST_F(GifFrameDlgTest, FramesAreInsertedChosenTimedAndDeleted)
{
    OpenTwo();
    CGifFrameDlg dlg;
    dlg.AddOpenPicture(L"一.jpg", docs[0]);
    dlg.AddOpenPicture(L"二.jpg", docs[1]);
    ASSERT_TRUE(dlg.Create(IDD_GIFANIMATION));
    CListBox* open = static_cast<CListBox*>(dlg.GetDlgItem(IDC_GIF_OPEN_PICTURES));
    CListBox* frames = static_cast<CListBox*>(dlg.GetDlgItem(IDC_GIF_FRAMES));
    CEffectPreviewWnd* preview = static_cast<CEffectPreviewWnd*>(dlg.GetDlgItem(IDC_GIF_PREVIEW));
    EXPECT_EQ(docs[0]->GetBackgroundDisplayImage(), preview->GetImage());

    open->SetCurSel(1);
    Command(dlg, IDC_GIF_OPEN_PICTURES, LBN_SELCHANGE);
    for (int i = 0; i < 3; ++i) Command(dlg, IDC_GIF_INSERT, BN_CLICKED);
    open->SetCurSel(0);
    Command(dlg, IDC_GIF_INSERT, BN_CLICKED);
    ASSERT_EQ(4, frames->GetCount());
    CString title;
    frames->GetText(3, title);
    EXPECT_EQ(CString(L"一.jpg"), title);
    EXPECT_EQ(CString(L"1"), DelayText(dlg));

    EXPECT_EQ(docs[1]->GetBackgroundDisplayImage(), preview->GetImage());
    frames->SetCurSel(3);
    Command(dlg, IDC_GIF_FRAMES, LBN_SELCHANGE);
    EXPECT_EQ(docs[0]->GetBackgroundDisplayImage(), preview->GetImage());
    frames->SetCurSel(1);
    Command(dlg, IDC_GIF_FRAMES, LBN_SELCHANGE);
    EXPECT_EQ(docs[1]->GetBackgroundDisplayImage(), preview->GetImage());
    dlg.SetDlgItemText(IDC_GIF_DELAY, L"50");
    EXPECT_EQ(50, dlg.Frames().Frames()[1].delay);
    frames->SetCurSel(2);
    Command(dlg, IDC_GIF_FRAMES, LBN_SELCHANGE);
    EXPECT_EQ(CString(L"1"), DelayText(dlg));

    frames->SetCurSel(0);
    Command(dlg, IDC_GIF_FRAMES, LBN_SELCHANGE);
    Command(dlg, IDC_GIF_DELETE, BN_CLICKED);
    ASSERT_EQ(3, frames->GetCount());
    EXPECT_EQ(50, dlg.Frames().Frames()[0].delay);
    EXPECT_EQ(CString(L"0"), DelayText(dlg));
    // Without a chosen frame, delete and the delay edit change nothing.
    Command(dlg, IDC_GIF_DELETE, BN_CLICKED);
    dlg.SetDlgItemText(IDC_GIF_DELAY, L"70");
    EXPECT_EQ(3, frames->GetCount());
    EXPECT_EQ(50, dlg.Frames().Frames()[0].delay);
    dlg.DestroyWindow();
}

// The file as the project's own reader and the bytes show it: frames,
// delays, sizes, the looping extension and whether each frame's top-left
// pixel, whose colour the maker keys, shows see-through.
struct WrittenGif {
    int frames = 0;
    std::vector<DWORD> delays;
    std::vector<std::pair<DWORD, DWORD>> sizes;
    std::vector<bool> topLeftSeeThrough;
    std::vector<bool> keyed;  // a frame's control block names a transparent index
    bool loops = false;
};

WrittenGif ReadGif(const std::string& path)
{
    WrittenGif read;
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(path);
    read.loops = std::string(bytes.begin(), bytes.end()).find("NETSCAPE2.0") != std::string::npos;
    // Each frame's graphic control block: 21 F9 04, its flags, a delay, the
    // index; the first flag bit says the index is transparent.
    for (size_t i = 0; i + 4 < bytes.size(); ++i)
        if (bytes[i] == 0x21 && bytes[i + 1] == 0xF9 && bytes[i + 2] == 4) read.keyed.push_back(bytes[i + 3] & 1);
    for (int f = 0; read.frames == 0 || f < read.frames; ++f) {
        CDibIOFile file;
        if (!file.Open(path.c_str(), "rb")) break;
        CDibImageGIF gif;
        gif.SetFrame(f);
        if (!gif.Decode(&file)) break;
        read.frames = gif.GetNumFrames();
        read.delays.push_back(gif.GetFrameDelay());
        read.sizes.push_back({gif.GetWidth(), gif.GetHeight()});
        read.topLeftSeeThrough.push_back(gif.IsTransparent(0, LONG(gif.GetHeight()) - 1));
    }
    return read;
}

TEST_F(GifFrameDlgTest, OkWritesTheFramesInListOrderWithTheirDelaysAndChoices)
{
    OpenTwo();
    testsupport::TempDir dir;
    struct Case {
        const char* name;
        int loop, transparent;  // combo rows: loop 是, 否; transparency 否, 是
    };
    for (const Case& c : {Case{"loops, opaque", 0, 0}, Case{"once, keyed", 1, 1}}) {
        SCOPED_TRACE(c.name);
        CGifFrameDlg dlg;
        dlg.AddOpenPicture(L"一.png", docs[0]);
        dlg.AddOpenPicture(L"二.png", docs[1]);
        ASSERT_TRUE(dlg.Create(IDD_GIFANIMATION));
        CListBox* open = static_cast<CListBox*>(dlg.GetDlgItem(IDC_GIF_OPEN_PICTURES));
        for (int pick : {1, 0, 1}) {
            open->SetCurSel(pick);
            Command(dlg, IDC_GIF_INSERT, BN_CLICKED);
            dlg.SetDlgItemText(IDC_GIF_DELAY, std::to_wstring(10 + 40 * pick).c_str());
        }
        static_cast<CComboBox*>(dlg.GetDlgItem(IDC_GIF_LOOP))->SetCurSel(c.loop);
        static_cast<CComboBox*>(dlg.GetDlgItem(IDC_GIF_TRANSPARENT))->SetCurSel(c.transparent);

        const std::string path = dir.File(std::string("anim ") + c.name + ".gif");
        g_shellApp.m_promptAnswers.push_back({CString::FromUtf8(path), InitialFilterIndex(2, FALSE)});
        Command(dlg, IDOK, BN_CLICKED);
        ASSERT_EQ(CString::FromUtf8(path), dlg.WrittenPath());
        const WrittenGif read = ReadGif(path);
        EXPECT_EQ(3, read.frames);
        EXPECT_EQ((std::vector<DWORD>{50, 10, 50}), read.delays);
        // The first frame's 60 x 40 sets every frame's size.
        for (const auto& size : read.sizes) EXPECT_EQ((std::pair<DWORD, DWORD>{60, 40}), size);
        EXPECT_EQ(c.loop == 0, read.loops);
        EXPECT_EQ(std::vector<bool>(3, c.transparent == 1), read.keyed);
        // A photo's corner is no key: keyed, the frames filling the screen
        // have no pixel see-through.
        for (bool seeThrough : read.topLeftSeeThrough) EXPECT_FALSE(seeThrough);
        dlg.DestroyWindow();
    }
}

// Before, the save of a large frame kept the dialog frozen, without a
// word of how far it had come: the bottom bar shows the frames made and
// written, rising to full, and nothing waits for its paint.
TEST_F(GifFrameDlgTest, OkShowsHowFarTheWriteHasComeAndKeepsTheDialogPainted)
{
    CDibImage picture(600, 400, 24);
    for (LONG y = 0; y < 400; ++y)
        for (LONG x = 0; x < 600; ++x) picture.SetPixelColor(x, y, RGBQUAD{BYTE(x), BYTE(y), BYTE(x ^ y), 0});
    CDemoDoc* doc = OpenPicture(picture);
    ASSERT_NE(nullptr, doc);
    CGifFrameDlg dlg;
    dlg.AddOpenPicture(L"大.png", doc);
    ASSERT_TRUE(dlg.Create(IDD_GIFANIMATION));
    for (int i = 0; i < 2; ++i) Command(dlg, IDC_GIF_INSERT, BN_CLICKED);
    dlg.ShowWindow(SW_SHOW);
    testsupport::TempDir dir;
    const std::string path = dir.File("large.gif");
    g_shellApp.m_promptAnswers.push_back({CString::FromUtf8(path), InitialFilterIndex(2, FALSE)});
    Frame()->m_progress.clear();
    testsupport::PumpPending();
    // As the prompt leaves it: waiting for its paint.
    dlg.InvalidateRect(nullptr);
    ASSERT_TRUE(::GetUpdateRect(dlg.m_hWnd, nullptr, FALSE));
    Command(dlg, IDOK, BN_CLICKED);
    ASSERT_EQ(CString::FromUtf8(path), dlg.WrittenPath());
    EXPECT_FALSE(::GetUpdateRect(dlg.m_hWnd, nullptr, FALSE)) << "the dialog waited for its paint through the save";
    // Steps of making and of writing between the start and the end.
    EXPECT_TRUE(testsupport::RisesToFullThenHides(Frame()->m_progress, 6));
    dlg.DestroyWindow();
}

// The lined animation opened as a file, every frame a picture of its own
// (the program asks first; the answer is OK), its pictures inserted in
// order and written keyed: the project's reader finds the first frame
// showing its line alone, and each later one its line on its opaque
// ground. Before, the first came out inside out, and the later ones lost
// their ground.
TEST_F(GifFrameDlgTest, KeyedFramesOfAnOpenedAnimationShowWhatTheirPicturesShow)
{
    using namespace linedanimation;
    const std::string source = ProgramFolder() + "\\lines.gif";
    testsupport::WriteFileBytes(source, File());
    ASSERT_NE(nullptr, g_shellApp.OpenDocumentFile(CString::FromUtf8(source.c_str())));
    testsupport::PumpPending();
    CDemoDoc* opened[kFrames] = {};
    for (POSITION pos = g_shellApp.DocTemplate()->GetFirstDocPosition(); pos;) {
        CDemoDoc* doc = DYNAMIC_DOWNCAST(CDemoDoc, g_shellApp.DocTemplate()->GetNextDoc(pos));
        for (int f = 0; doc && f < kFrames; ++f) {
            CString title = L"lines.gif";
            if (f > 0) title.Format(L"[%d] lines.gif", f + 1);
            if (doc->GetTitle() == title) opened[f] = doc;
        }
    }
    CGifFrameDlg dlg;
    for (int f = 0; f < kFrames; ++f) {
        ASSERT_NE(nullptr, opened[f]) << f;
        dlg.AddOpenPicture(opened[f]->GetTitle(), opened[f]);
    }
    ASSERT_TRUE(dlg.Create(IDD_GIFANIMATION));
    CListBox* open = static_cast<CListBox*>(dlg.GetDlgItem(IDC_GIF_OPEN_PICTURES));
    for (int f = 0; f < kFrames; ++f) {
        open->SetCurSel(f);
        Command(dlg, IDC_GIF_INSERT, BN_CLICKED);
    }
    static_cast<CComboBox*>(dlg.GetDlgItem(IDC_GIF_TRANSPARENT))->SetCurSel(1);
    testsupport::TempDir dir;
    const std::string path = dir.File("keyed lines.gif");
    g_shellApp.m_promptAnswers.push_back({CString::FromUtf8(path), InitialFilterIndex(2, FALSE)});
    Command(dlg, IDOK, BN_CLICKED);
    ASSERT_EQ(CString::FromUtf8(path), dlg.WrittenPath());
    dlg.DestroyWindow();
    for (int f = 0; f < kFrames; ++f) {
        SCOPED_TRACE(f);
        CDibIOFile file;
        ASSERT_TRUE(file.Open(path.c_str(), "rb"));
        CDibImageGIF gif;
        gif.SetFrame(f);
        ASSERT_TRUE(gif.Decode(&file));
        ASSERT_EQ(DWORD(kWidth), gif.GetWidth());
        ASSERT_EQ(DWORD(kHeight), gif.GetHeight());
        for (LONG y = 0; y < kHeight; ++y)
            for (LONG x = 0; x < kWidth; ++x) {
                const LONG row = kHeight - 1 - y;
                ASSERT_EQ(y != f && f == 0, gif.IsTransparent(x, row)) << x << "," << y << " from the top";
                const RGBQUAD c = gif.GetPixelColor(x, row), want = y == f ? LineColour() : GroundColour();
                if (y == f || f > 0) {
                    ASSERT_TRUE(c.rgbRed == want.rgbRed && c.rgbGreen == want.rgbGreen && c.rgbBlue == want.rgbBlue)
                        << x << "," << y << ": " << int(c.rgbRed) << "," << int(c.rgbGreen) << "," << int(c.rgbBlue);
                }
            }
    }
}

TEST_F(GifFrameDlgTest, OkWithoutFramesOrWithTheNameRefusedWritesNothingAndStaysOpen)
{
    OpenTwo();
    CGifFrameDlg dlg;
    dlg.AddOpenPicture(L"一.png", docs[0]);
    ASSERT_TRUE(dlg.Create(IDD_GIFANIMATION));
    g_shellApp.m_messages.clear();
    Command(dlg, IDOK, BN_CLICKED);
    ASSERT_EQ(1u, g_shellApp.m_messages.size());
    EXPECT_TRUE(g_shellApp.m_promptRuns.empty());

    Command(dlg, IDC_GIF_INSERT, BN_CLICKED);
    g_shellApp.m_promptAnswers.push_back({CString(), 0});
    Command(dlg, IDOK, BN_CLICKED);
    EXPECT_EQ(1u, g_shellApp.m_promptRuns.size());
    EXPECT_TRUE(dlg.WrittenPath().IsEmpty());
    dlg.DestroyWindow();
}

// Before, the 101st insert was refused without a word.
TEST_F(GifFrameDlgTest, AnInsertIntoAFullListSaysSoAndAddsNothing)
{
    OpenTwo();
    CGifFrameDlg dlg;
    dlg.AddOpenPicture(L"一.png", docs[0]);
    ASSERT_TRUE(dlg.Create(IDD_GIFANIMATION));
    CListBox* frames = static_cast<CListBox*>(dlg.GetDlgItem(IDC_GIF_FRAMES));
    g_shellApp.m_messages.clear();
    for (int i = 0; i < CGifFrameList::kMaxFrames; ++i) Command(dlg, IDC_GIF_INSERT, BN_CLICKED);
    ASSERT_EQ(100, frames->GetCount());
    EXPECT_TRUE(g_shellApp.m_messages.empty());
    Command(dlg, IDC_GIF_INSERT, BN_CLICKED);
    ASSERT_EQ(1u, g_shellApp.m_messages.size());
    EXPECT_EQ(CString(L"GIF动画最多只能有100帧，不能再插入。"), g_shellApp.m_messages[0].text);
    EXPECT_EQ(100, frames->GetCount());
    EXPECT_EQ(99, frames->GetCurSel());
    dlg.DestroyWindow();
}

TEST_F(GifFrameDlgTest, WithoutOpenPicturesNothingIsInserted)
{
    CGifFrameDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_GIFANIMATION));
    Command(dlg, IDC_GIF_INSERT, BN_CLICKED);
    EXPECT_TRUE(dlg.Frames().Frames().empty());
    dlg.DestroyWindow();
}

}  // namespace
