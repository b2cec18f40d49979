// Saving through the frame's routing and the document's save road: when the
// prompt is shown and with what, the file written in the chosen format, the
// name and modified state afterwards, the changed state following the undo
// history, failures that keep the old file, the decoration save and the
// save commands' enable rules.
#include "ProgressShown.h"
#include "DemoDocTestApp.h"

#include "TestFiles.h"
#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "app/win/WindowsFolders.h"
#include "document/Layer.h"
#include "document/win/DemoDocCommandIds.h"
#include "effects/OptimalPalette.h"
#include "imagelib/DibImageGIF.h"
#include "imagelib/DibMemFile.h"
#include "imagelib/WorkerPool.h"
#include "Utf8Text.h"
#include "win/TestWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::Wide;

// Records each save prompt and answers it as the user would: OK with the
// chosen name and format, storing a JPEG choice's quality into the picture.
class CPromptShell : public CRecordingShell {
public:
    struct Prompt {
        CString name;
        UINT titleId;
        DWORD flags;
        BOOL open;
        int type;
        const CDibImage* picture;  // shown while no file is chosen
    };
    std::vector<Prompt> m_prompts;
    BOOL m_confirm = TRUE;
    CString m_chosenName;
    int m_chosenType = 1;
    BYTE m_jpegQuality = 95;
    CDemoDoc* m_activeDoc = nullptr;

    BOOL PromptFileName(CString& name, UINT titleId, DWORD flags, BOOL open, int* type) override
    {
        m_prompts.push_back({name, titleId, flags, open, type ? *type : -99, m_pPromptPicture});
        if (!m_confirm) return FALSE;
        name = m_chosenName;
        if (type) *type = m_chosenType;
        m_nPromptJpegQuality = m_jpegQuality;
        return TRUE;
    }
};

// The fixture with the format id it was read as.
CDibImage Typed(DWORD type, const CDibImage& pixels = MakeFixture())
{
    CDibImage typed(pixels.GetWidth(), pixels.GetHeight(), 24, type);
    for (DWORD y = 0; y < pixels.GetHeight(); ++y) std::memcpy(typed.GetBits(y), pixels.GetBits(y), pixels.GetEffWidth());
    if (pixels.AlphaIsValid()) typed.AlphaCopy(pixels);
    return typed;
}

bool SamePixelColour(const CDibImage& a, const CDibImage& b, LONG x, LONG y)
{
    const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
    return p.rgbRed == q.rgbRed && p.rgbGreen == q.rgbGreen && p.rgbBlue == q.rgbBlue;
}

CDibImage LoadFile(const CString& path)
{
    CDibImage loaded;
    EXPECT_TRUE(loaded.Load(path, 0)) << path.ToUtf8() << ": " << loaded.GetLastError();
    return loaded;
}

std::vector<uint8_t> Encoded(CDibImage picture, DWORD type)
{
    BYTE* buffer = nullptr;
    LONG size = 0;
    EXPECT_TRUE(picture.Encode(buffer, size, type)) << picture.GetLastError();
    std::vector<uint8_t> bytes(buffer, buffer + size);
    free(buffer);
    return bytes;
}

class DemoDocSaveTest : public DemoDocTest {
protected:
    void SetUp() override
    {
        DemoDocTest::SetUp();
        SetAppShell(&m_prompt);
    }
    // A document on the picture; made active, as the prompt's quality goes
    // to the active document.
    CDemoDoc* Doc(const CDibImage& picture)
    {
        CDemoDoc* doc = NewDoc(&picture);
        m_prompt.m_activeDoc = doc;
        return doc;
    }
    // The picture written as the named file and opened from it.
    CDemoDoc* OpenFile(const std::string& name, DWORD type, CDibImage picture)
    {
        EXPECT_TRUE(picture.Save(m_dir.File(name).c_str(), type));
        CDemoDoc* doc = DYNAMIC_DOWNCAST(CDemoDoc, Template()->OpenDocumentFile(Wide(m_dir.File(name))));
        m_prompt.m_activeDoc = doc;
        return doc;
    }
    void Choose(const std::string& name, int type)
    {
        m_prompt.m_chosenName = Wide(m_dir.File(name));
        m_prompt.m_chosenType = type;
    }
    // The document's view, painted and then made to wait for a paint, as
    // under a prompt that has just closed; null when it does not wait.
    static CView* WaitingView(CDemoDoc* doc)
    {
        POSITION pos = doc->GetFirstViewPosition();
        CView* view = doc->GetNextView(pos);
        if (!view) return nullptr;
        testsupport::PumpPending();
        view->InvalidateRect(nullptr);
        return ::GetUpdateRect(view->m_hWnd, nullptr, FALSE) ? view : nullptr;
    }
    std::vector<std::string> FolderContents() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    CPromptShell m_prompt;
    testsupport::TempDir m_dir;
};

TEST_F(DemoDocSaveTest, SaveAsOffersTheTitleWithTheFormatsExtension)
{
    const CString safeName = g_messageText.GetText(L"DemoDoc11");
    const struct {
        const wchar_t* title;
        DWORD type;
        CString offered;
    } cases[] = {
        {L"晚霞", 3, L"晚霞.jpg"},
        {L"scan", 6, L"scan.tif"},
        {L"[2] anim.gif", 2, L"[2] anim.gif"},  // has its extension already
        {L"plain", 0, L"plain"},                 // an unknown format adds none
        {L"a;b", 3, safeName + L".jpg"},
        {L"50%", 1, safeName + L".bmp"},
        {L"x#y", 0, safeName},
        {L"up/down", 4, safeName + L".png"},
        {L"back\\slash", 4, safeName + L".png"},
    };
    m_prompt.m_confirm = FALSE;
    for (const auto& c : cases) {
        CDemoDoc* doc = Doc(Typed(c.type));
        doc->SetTitle(c.title);
        m_prompt.m_prompts.clear();
        Send(ID_FILE_SAVE_AS_PICTURE);
        ASSERT_EQ(1u, m_prompt.m_prompts.size()) << CString(c.title).ToUtf8();
        const CPromptShell::Prompt& p = m_prompt.m_prompts[0];
        EXPECT_EQ(c.offered, p.name) << CString(c.title).ToUtf8();
        EXPECT_EQ(0xF001u, p.titleId);
        EXPECT_EQ(DWORD(0x804), p.flags);
        EXPECT_FALSE(p.open);
        EXPECT_EQ(int(c.type), p.type);
        EXPECT_EQ(doc->GetBackgroundImage(), p.picture);
        EXPECT_EQ(nullptr, m_prompt.m_pPromptPicture);  // only while the prompt shows
        // Cancelled: nothing written, the name kept.
        EXPECT_EQ(CString(c.title), doc->GetTitle());
        EXPECT_TRUE(doc->GetPathName().IsEmpty());
        doc->OnCloseDocument();
    }
    EXPECT_TRUE(FolderContents().empty());
}

TEST_F(DemoDocSaveTest, SaveAsWritesTheChosenFormatAndTakesItsName)
{
    const CDibImage fixture = MakeFixture();
    const struct {
        std::string name;
        int type;
    } cases[] = {{"out.bmp", 1}, {"out.png", 4}, {"out.tga", 7}};
    for (const auto& c : cases) {
        CDemoDoc* doc = Doc(Typed(3));
        Send(ID_IMAGE_FLIP);
        const CDibImage flipped(*doc->GetBackgroundImage());
        Choose(c.name, c.type);
        Send(ID_FILE_SAVE_AS_PICTURE);
        const CString path = Wide(m_dir.File(c.name));
        const CDibImage written = LoadFile(path);
        EXPECT_EQ(DWORD(c.type), written.GetType()) << c.name;
        EXPECT_TRUE(SamePixelsAndAlpha(flipped, written)) << c.name;
        EXPECT_FALSE(SamePixelsAndAlpha(fixture, written)) << c.name;
        EXPECT_EQ(path, doc->GetPathName()) << c.name;
        EXPECT_EQ(Wide(c.name), doc->GetTitle()) << c.name;
        EXPECT_EQ(2, doc->m_layers.GetHistoryCount()) << c.name;  // saving records nothing
        EXPECT_TRUE(m_prompt.m_messages.empty()) << c.name;
        doc->OnCloseDocument();
    }
}

// A photo whose rows the PNG writer takes in several pieces, one after
// another on one thread: the bottom bar shows the share of rows written as it
// grows, full at the end, and is hidden after; the view, waiting for a paint
// when the save began (as under a closing prompt), is painted before the save
// returns, though no message is handled meanwhile.
TEST_F(DemoDocSaveTest, APngSaveShowsItsProgressAndPaintsWhatWaits)
{
    CDibImage photo(900, 700, 24, 3);
    for (DWORD y = 0; y < photo.GetHeight(); ++y)
        for (DWORD i = 0; i < photo.GetEffWidth(); ++i) photo.GetBits(y)[i] = BYTE((i * 7 + y * 13) ^ (i * y));
    CView* view = WaitingView(Doc(photo));
    ASSERT_NE(nullptr, view);
    s_link.m_progress.clear();
    workerpool::ScopedThreads oneThread(1);
    Choose("big.png", 4);
    Send(ID_FILE_SAVE_AS_PICTURE);
    EXPECT_FALSE(::GetUpdateRect(view->m_hWnd, nullptr, FALSE)) << "the view waited for its paint through the save";

    // A step between the start and the end.
    EXPECT_TRUE(testsupport::RisesToFullThenHides(s_link.m_progress, 4));
    EXPECT_TRUE(SamePixelsAndAlpha(photo, LoadFile(Wide(m_dir.File("big.png")))));
}

// A photo of more colours than a GIF holds, saved as or over a file in each
// format whose writer (or the colour reduction before it) takes it row by
// row: the bottom bar grows in steps and is hidden after, the colours
// reduced for a GIF showing their own steps before a byte of the file is
// written; the view, waiting for a paint as under the closed prompt, is
// painted while the work goes on, though no message is handled.
TEST_F(DemoDocSaveTest, EveryLargeSaveShowsItsProgressAndPaintsWhatWaits)
{
    const CDibImage photo = MakeFixture(900, 700);
    const struct {
        std::string name;
        int type;
        bool reduced;  // colours reduced to a palette before writing
        UINT command;
    } cases[] = {
        {"big.gif", 2, true, ID_FILE_SAVE_AS_PICTURE},
        {"big.gif", 2, true, ID_FILE_SAVE_CURRENT},  // Ctrl+S of a photo named as a GIF
        {"big.jpg", 3, false, ID_FILE_SAVE_AS_PICTURE},
        {"big.tif", 6, false, ID_FILE_SAVE_AS_PICTURE},
    };
    for (const auto& c : cases) {
        CDemoDoc* doc = Doc(Typed(DWORD(c.type), photo));
        if (c.command == ID_FILE_SAVE_CURRENT) doc->SetPathName(Wide(m_dir.File(c.name)));
        CView* view = WaitingView(doc);
        ASSERT_NE(nullptr, view) << c.name;
        s_link.m_progress.clear();
        // At each step: whether anything is in the folder yet (the file is
        // written beside its name first), and whether the view still waits.
        int beforeTheFile = 0, viewWaited = 0;
        s_link.m_onProgress = [&] {
            beforeTheFile += FolderContents().empty();
            viewWaited += ::GetUpdateRect(view->m_hWnd, nullptr, FALSE);
        };
        Choose(c.name, c.type);
        m_prompt.m_prompts.clear();
        Send(c.command);
        s_link.m_onProgress = nullptr;
        EXPECT_EQ(c.command == ID_FILE_SAVE_AS_PICTURE, m_prompt.m_prompts.size() == 1) << c.name;

        EXPECT_TRUE(GrewAndWasHidden(s_link.m_progress, 40)) << c.name;
        EXPECT_EQ(0, viewWaited) << c.name << ": steps shown while the view waited for its paint";
        EXPECT_FALSE(::GetUpdateRect(view->m_hWnd, nullptr, FALSE)) << c.name;
        if (c.reduced)
            EXPECT_GE(beforeTheFile, 20) << c.name << ": steps of the colour reduction";
        else
            EXPECT_EQ(0, beforeTheFile) << c.name;
        const CDibImage written = LoadFile(Wide(m_dir.File(c.name)));
        EXPECT_EQ(photo.GetWidth(), written.GetWidth()) << c.name;
        EXPECT_TRUE(m_prompt.m_messages.empty()) << c.name;
        doc->OnCloseDocument();
        std::filesystem::remove(m_dir.File(c.name));
    }
}

TEST_F(DemoDocSaveTest, ATrueColourPictureSavedAsGifIsOneFrameWithItsOwnPalette)
{
    // More colours than a GIF holds, in a picture wider than the old tiles.
    CDibImage photo(120, 90, 24);
    for (LONG y = 0; y < 90; ++y)
        for (LONG x = 0; x < 120; ++x)
            photo.SetPixelColor(x, y, RGBQUAD{BYTE(x * 2), BYTE(y * 2), BYTE((x * y) & 255), 0});
    CDemoDoc* doc = Doc(Typed(3, photo));
    Choose("sheet.gif", 2);
    Send(ID_FILE_SAVE_AS_PICTURE);
    EXPECT_TRUE(m_prompt.m_messages.empty());

    CDibImage expected(photo);
    ASSERT_TRUE(ReduceToOptimalPalette(expected, true));
    const std::vector<uint8_t> file = testsupport::ReadFileBytes(m_dir.File("sheet.gif"));
    ASSERT_FALSE(file.empty());
    CDibImageGIF written;
    CDibMemFile in(const_cast<BYTE*>(file.data()), DWORD(file.size()));
    ASSERT_TRUE(written.Decode(&in));
    EXPECT_EQ(1, written.GetNumFrames());
    EXPECT_EQ(8, written.GetBpp());
    EXPECT_TRUE(SamePixelsAndAlpha(expected, written));
    // The document keeps its true colours.
    EXPECT_EQ(24, doc->GetBackgroundImage()->GetBpp());
    doc->OnCloseDocument();
}

TEST_F(DemoDocSaveTest, JpegIsWrittenWithTheQualityThePromptStored)
{
    const CDibImage fixture = MakeFixture(40, 30);
    for (BYTE quality : {BYTE(30), BYTE(95)}) {
        CDemoDoc* doc = Doc(Typed(1, fixture));
        m_prompt.m_jpegQuality = quality;
        Choose("q.jpg", 3);
        Send(ID_FILE_SAVE_AS_PICTURE);
        CDibImage expected(fixture);
        expected.SetJpegQuality(quality);
        EXPECT_EQ(Encoded(expected, 3), testsupport::ReadFileBytes(m_dir.File("q.jpg"))) << int(quality);
        doc->OnCloseDocument();
    }
}

TEST_F(DemoDocSaveTest, CtrlSWritesBackToItsOwnWritableFileWithoutAPrompt)
{
    const std::string own = m_dir.File("own.png");
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = OpenFile("own.png", 4, fixture);
    ASSERT_NE(nullptr, doc);
    Send(ID_IMAGE_MIRROR);
    Send(ID_FILE_SAVE_CURRENT);
    EXPECT_TRUE(m_prompt.m_prompts.empty());
    EXPECT_TRUE(SamePixelsAndAlpha(*doc->GetBackgroundImage(), LoadFile(Wide(own))));
    EXPECT_FALSE(SamePixelsAndAlpha(fixture, LoadFile(Wide(own))));
    EXPECT_EQ(std::vector<std::string>{"own.png"}, FolderContents());
}

TEST_F(DemoDocSaveTest, ThePhotoIsChangedWhileItsHistoryIsAwayFromTheOpenedOrSavedPoint)
{
    CDemoDoc* doc = OpenFile("own.png", 4, MakeFixture());
    ASSERT_NE(nullptr, doc);
    CDemoDoc* pasted = Doc(Typed(3));  // a new picture, never saved
    const struct {
        CDemoDoc* doc;
        UINT command;
        bool changed;  // afterwards
    } steps[] = {
        {doc, 0, false},                            // as opened
        {doc, ID_IMAGE_MIRROR, true},
        {doc, ID_EDIT_UNDO_STEP, false},            // back to where it was opened
        {doc, ID_EDIT_REDO_STEP, true},
        {doc, ID_IMAGE_FLIP, true},
        {doc, ID_FILE_SAVE_CURRENT, false},
        {doc, ID_EDIT_UNDO_STEP, true},             // away from the saved point
        {doc, ID_EDIT_REDO_STEP, false},
        {doc, ID_EDIT_UNDO_STEP, true},
        {doc, ID_IMAGE_MIRROR, true},               // the saved point is gone for good
        {doc, ID_EDIT_UNDO_STEP, true},
        {pasted, 0, false},
        {pasted, ID_IMAGE_MIRROR, true},
        {pasted, ID_EDIT_UNDO_STEP, false},
    };
    int row = 0;
    for (const auto& s : steps) {
        m_prompt.m_activeDoc = s.doc;
        if (s.command) {
            POSITION pos = s.doc->GetFirstViewPosition();
            s.doc->GetNextView(pos)->GetParentFrame()->ActivateFrame();
            Send(s.command);
        }
        EXPECT_EQ(s.changed, bool(s.doc->IsModified())) << "row " << row;
        ++row;
    }
    EXPECT_TRUE(m_prompt.m_prompts.empty());
}

TEST_F(DemoDocSaveTest, APictureWithoutAWritableFormatOrPathAlwaysGetsThePrompt)
{
    // Read as WMF: prompted even with a name, starting from the path name.
    CDemoDoc* metafile = Doc(Typed(10));
    metafile->SetPathName(Wide(m_dir.File("drawing.wmf")));
    Choose("drawing.png", 4);
    Send(ID_FILE_SAVE_CURRENT);
    ASSERT_EQ(1u, m_prompt.m_prompts.size());
    EXPECT_EQ(Wide(m_dir.File("drawing.wmf")), m_prompt.m_prompts[0].name);
    EXPECT_EQ(10, m_prompt.m_prompts[0].type);
    EXPECT_EQ(0xF001u, m_prompt.m_prompts[0].titleId);
    EXPECT_TRUE(SamePixelsAndAlpha(*metafile->GetBackgroundImage(), LoadFile(Wide(m_dir.File("drawing.png")))));
    EXPECT_EQ(Wide(m_dir.File("drawing.png")), metafile->GetPathName());
    metafile->OnCloseDocument();

    // No file of its own yet (a new picture, a further frame).
    m_prompt.m_prompts.clear();
    CDemoDoc* fresh = Doc(Typed(4));
    fresh->SetTitle(L"[2] anim");
    Choose("frame2.png", 4);
    Send(ID_FILE_SAVE_CURRENT);
    ASSERT_EQ(1u, m_prompt.m_prompts.size());
    EXPECT_EQ(CString(L"[2] anim.png"), m_prompt.m_prompts[0].name);
    EXPECT_EQ(CString(L"frame2.png"), fresh->GetTitle());
}

TEST_F(DemoDocSaveTest, SavingACopyKeepsTheDocumentsNameAndModifiedState)
{
    const std::string own = m_dir.File("own.bmp");
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = OpenFile("own.bmp", 1, fixture);
    ASSERT_NE(nullptr, doc);
    for (BOOL modified : {TRUE, FALSE}) {
        doc->SetModifiedFlag(modified);
        m_prompt.m_prompts.clear();
        Choose(modified ? "copy1.png" : "copy2.png", 4);
        EXPECT_TRUE(doc->DoSave(nullptr, FALSE));
        ASSERT_EQ(1u, m_prompt.m_prompts.size());
        EXPECT_EQ(0xF004u, m_prompt.m_prompts[0].titleId);
        EXPECT_EQ(Wide(own), m_prompt.m_prompts[0].name);
        EXPECT_EQ(Wide(own), doc->GetPathName());
        EXPECT_EQ(CString(L"own.bmp"), doc->GetTitle());
        EXPECT_EQ(modified, doc->IsModified());
        EXPECT_TRUE(SamePixelsAndAlpha(fixture, LoadFile(m_prompt.m_chosenName)));
    }
    // Without a path of its own a copy starts from no name at all.
    CDemoDoc* fresh = Doc(Typed(3));
    m_prompt.m_prompts.clear();
    m_prompt.m_confirm = FALSE;
    EXPECT_FALSE(fresh->DoSave(nullptr, FALSE));
    ASSERT_EQ(1u, m_prompt.m_prompts.size());
    EXPECT_EQ(CString(L".jpg"), m_prompt.m_prompts[0].name);
}

TEST_F(DemoDocSaveTest, TheAllFormatsRowSavesInThePicturesOwnFormatWithItsExtension)
{
    const struct {
        DWORD imageType;
        const char* written;
        DWORD writtenType;
    } cases[] = {{4, "noext.png", 4}, {10, "noext.jpg", 3}, {0, "noext.jpg", 3}};
    for (const auto& c : cases) {
        CDemoDoc* doc = Doc(Typed(c.imageType));
        Choose("noext", -1);
        Send(ID_FILE_SAVE_AS_PICTURE);
        const CString path = Wide(m_dir.File(c.written));
        EXPECT_EQ(path, doc->GetPathName()) << c.written;
        EXPECT_EQ(c.writtenType, LoadFile(path).GetType()) << c.written;
        EXPECT_EQ(std::vector<std::string>{c.written}, FolderContents());
        ::DeleteFileW(path);
        doc->OnCloseDocument();
    }
}

TEST_F(DemoDocSaveTest, AFailedSaveKeepsTheFileItWouldReplaceAndLeavesNothingBehind)
{
    const std::vector<uint8_t> old = {'o', 'l', 'd', ' ', 'b', 'y', 't', 'e', 's'};
    ASSERT_TRUE(testsupport::WriteFileBytes(m_dir.File("keep.wbmp"), old));
    // Wider than a WBMP holds; told in the program's words, not the codec's.
    CDemoDoc* doc = Doc(Typed(3, MakeFixture(256, 5)));
    doc->SetTitle(L"picture");
    for (const char* target : {"keep.wbmp", "new.wbmp"}) {
        m_prompt.m_messages.clear();
        Choose(target, 9);
        EXPECT_FALSE(doc->DoSave(nullptr, TRUE)) << target;
        ASSERT_EQ(1u, m_prompt.m_messages.size()) << target;
        EXPECT_EQ(CString(L"没有保存\nWBMP 至多 255×255，此图 256×5"), m_prompt.m_messages[0].text) << target;
        EXPECT_EQ(UINT(MB_OK), m_prompt.m_messages[0].type);
        EXPECT_EQ(old, testsupport::ReadFileBytes(m_dir.File("keep.wbmp"))) << target;
        EXPECT_EQ(std::vector<std::string>{"keep.wbmp"}, FolderContents()) << target;
        EXPECT_TRUE(doc->GetPathName().IsEmpty()) << target;
        EXPECT_EQ(CString(L"picture"), doc->GetTitle()) << target;
    }

}

// Each format's writer with a limit refuses a picture one pixel past it,
// with both sizes; only a file that cannot be written blames the folder or
// the disk.
TEST_F(DemoDocSaveTest, ARefusedSaveNamesItsRealCause)
{
    const struct {
        const char* name;
        int type;
        DWORD width, height;
        CString message;
    } cases[] = {
        {"photo.ico", 5, 600, 400, L"没有保存\nICO 至多 255×255，此图 600×400"},
        {"tall.ico", 5, 3, 256, L"没有保存\nICO 至多 255×255，此图 3×256"},
        {"wide.wbmp", 9, 256, 5, L"没有保存\nWBMP 至多 255×255，此图 256×5"},
        {"wide.gif", 2, 65536, 1, L"没有保存\nGIF 至多 65535×65535，此图 65536×1"},
        {"wide.jpg", 3, 65501, 1, L"没有保存\nJPG 至多 65500×65500，此图 65501×1"},
        {"wide.png", 4, 1000001, 1, L"没有保存\nPNG 至多 1000000×1000000，此图 1000001×1"},
        {"wide.tga", 7, 65536, 1, L"没有保存\nTGA 至多 65535×65535，此图 65536×1"},
        {"wide.pcx", 8, 65535, 1, L"没有保存\nPCX 至多 65534×65534，此图 65535×1"},
        {"absent\\x.png", 4, 5, 5, L"没有保存\n写不进文件"},
        // A device's name is no file: nothing goes to the device, and the
        // save says so.
        {"NUL.PNG", 4, 5, 5, L"没有保存\n" + FileNameFaultText(CheckFileName(L"NUL.PNG"))},
        {"CON.JPG", 3, 5, 5, L"没有保存\n" + FileNameFaultText(CheckFileName(L"CON.JPG"))},
    };
    for (const auto& c : cases) {
        CDemoDoc* doc = Doc(Typed(3, MakeFixture(c.width, c.height)));
        m_prompt.m_messages.clear();
        Choose(c.name, c.type);
        EXPECT_FALSE(doc->DoSave(nullptr, TRUE)) << c.name;
        ASSERT_EQ(1u, m_prompt.m_messages.size()) << c.name;
        EXPECT_EQ(c.message, m_prompt.m_messages[0].text) << c.name;
        EXPECT_FALSE(HasEnglishWord(m_prompt.m_messages[0].text)) << c.name;
        EXPECT_TRUE(FolderContents().empty()) << c.name;
        doc->OnCloseDocument();
    }
}

TEST_F(DemoDocSaveTest, AColourPhotoIsSavedInTheFormAFormatHolds)
{
    const CDibImage photo = MakeFixture(9, 6);
    CDibImage grey(photo);
    ASSERT_TRUE(grey.GrayScale());
    const struct {
        const char* name;
        int type;
        DWORD bpp;                // read back
        const CDibImage* pixels;  // the picture read back, when it is exact
    } cases[] = {
        {"dithered.wbmp", 9, 1, nullptr},
        {"grey.pgx", 13, 8, &grey},
        {"lossless.tif", 6, 24, &photo},
        {"stream.j2k", 12, 24, nullptr},
    };
    for (const auto& c : cases) {
        CDemoDoc* doc = Doc(Typed(3, photo));
        Choose(c.name, c.type);
        Send(ID_FILE_SAVE_AS_PICTURE);
        EXPECT_TRUE(m_prompt.m_messages.empty()) << c.name;
        const CString path = Wide(m_dir.File(c.name));
        const CDibImage written = LoadFile(path);
        EXPECT_EQ(c.bpp, written.GetBpp()) << c.name;
        if (c.pixels) {
            EXPECT_TRUE(SamePixelsAndAlpha(*c.pixels, written)) << c.name;
        }
        // The document keeps its true colours.
        EXPECT_EQ(24, doc->GetBackgroundImage()->GetBpp()) << c.name;
        doc->OnCloseDocument();
    }
    // A code stream, not the JP2 container.
    const std::vector<uint8_t> stream = testsupport::ReadFileBytes(m_dir.File("stream.j2k"));
    ASSERT_GE(stream.size(), 4u);
    EXPECT_EQ((std::vector<uint8_t>{0xFF, 0x4F, 0xFF, 0x51}), std::vector<uint8_t>(stream.begin(), stream.begin() + 4));
}

TEST_F(DemoDocSaveTest, APalettePngsTransparentEntryStaysTransparentInTheGif)
{
    CDibImage palette(6, 4, 8);
    for (int i = 0; i < 4; ++i) palette.SetPaletteColor(BYTE(i), BYTE(60 * i), BYTE(200 - 40 * i), 90, 0);
    for (LONG y = 0; y < 4; ++y)
        for (LONG x = 0; x < 6; ++x) palette.SetPixelIndex(x, y, BYTE((x + y) % 4));
    palette.SetTransIndex(2);
    CDemoDoc* doc = OpenFile("glass.png", 4, palette);
    ASSERT_NE(nullptr, doc);
    Choose("glass.gif", 2);
    Send(ID_FILE_SAVE_AS_PICTURE);
    EXPECT_TRUE(m_prompt.m_messages.empty());
    const CDibImage written = LoadFile(Wide(m_dir.File("glass.gif")));
    ASSERT_GE(written.GetTransIndex(), 0) << "the GIF has no transparent entry";
    for (LONG y = 0; y < 4; ++y)
        for (LONG x = 0; x < 6; ++x) {
            const bool clear = palette.GetPixelIndex(x, y) == 2;
            EXPECT_EQ(clear, written.GetPixelIndex(x, y) == BYTE(written.GetTransIndex())) << x << ", " << y;
            if (!clear) {
                EXPECT_TRUE(SamePixelColour(palette, written, x, y)) << x << ", " << y;
            }
        }
    doc->OnCloseDocument();
}

TEST_F(DemoDocSaveTest, VisibleFloatingLayersAreMergedIntoTheSavedPictureOnly)
{
    CDemoDoc* doc = Doc(Typed(4, MakeFixture(9, 7)));
    CDibImage patch(3, 2, 24);
    for (LONG y = 0; y < 2; ++y)
        for (LONG x = 0; x < 3; ++x) patch.SetPixelColor(x, y, RGBQUAD{0, 0, 255, 0});
    ASSERT_NE(nullptr, doc->AddImageLayer(&patch));
    const CDibImage background(*doc->GetBackgroundImage());
    CDibImage merged;
    ASSERT_TRUE(doc->m_layers.Flatten(&merged));
    ASSERT_FALSE(SamePixelsAndAlpha(background, merged));

    Choose("merged.png", 4);
    Send(ID_FILE_SAVE_AS_PICTURE);
    CDibImage written = LoadFile(Wide(m_dir.File("merged.png")));
    if (!merged.AlphaIsValid()) written.AlphaDelete();
    EXPECT_TRUE(SamePixelsAndAlpha(merged, written));
    EXPECT_EQ(2, doc->m_layers.GetLayerCount());
    EXPECT_TRUE(SamePixelsAndAlpha(background, *doc->GetBackgroundImage()));

    // A hidden layer is not part of the picture the user sees.
    doc->m_layers.GetLayerAt(1)->SetVisible(FALSE);
    Choose("hidden.png", 4);
    Send(ID_FILE_SAVE_AS_PICTURE);
    CDibImage withHidden = LoadFile(Wide(m_dir.File("hidden.png")));
    if (!background.AlphaIsValid()) withHidden.AlphaDelete();
    EXPECT_TRUE(SamePixelsAndAlpha(background, withHidden));
}

TEST_F(DemoDocSaveTest, EnableRulesOfTheSaveCommands)
{
    // Save (57603) is never offered; the others need a picture.
    const struct {
        UINT id;
        bool withPicture;
    } cases[] = {
        {ID_FILE_SAVE_DISABLED, false},
        {ID_FILE_SAVE_AS_PICTURE, true},
        {ID_FILE_SAVE_CURRENT, true},
        {ID_FILE_SAVE_DECORATION, true},
    };
    CDemoDoc* empty = NewDoc(nullptr);
    for (const auto& c : cases) EXPECT_FALSE(StateOf(c.id).enabled) << c.id;
    Send(ID_FILE_SAVE_AS_PICTURE);
    EXPECT_FALSE(empty->DoSave(nullptr, TRUE));
    EXPECT_TRUE(m_prompt.m_prompts.empty());

    Doc(Typed(3));
    for (const auto& c : cases) EXPECT_EQ(c.withPicture, StateOf(c.id).enabled) << c.id;
    Send(ID_FILE_SAVE_DISABLED);
    EXPECT_TRUE(m_prompt.m_prompts.empty());
    EXPECT_TRUE(FolderContents().empty());
}

// The per-user folder on the Windows drive; the decorations the test wrote
// are removed again.
class DemoDocDecorationTest : public DemoDocSaveTest {
protected:
    void SetUp() override
    {
        DemoDocSaveTest::SetUp();
        m_savedWindowsFolder = g_strWindowsFolder;
        wchar_t windows[MAX_PATH] = {0};
        ASSERT_GT(::GetWindowsDirectoryW(windows, MAX_PATH), 0u);
        g_strWindowsFolder = windows;
        m_folder = UserFolder() + L"\\tools\\我的装饰物";
        m_before = Decorations();
    }
    void TearDown() override
    {
        for (const CString& file : Added()) ::DeleteFileW(m_folder + L"\\" + file);
        g_strWindowsFolder = m_savedWindowsFolder;
        DemoDocSaveTest::TearDown();
    }
    std::vector<CString> Decorations() const
    {
        std::vector<CString> names;
        WIN32_FIND_DATAW found;
        HANDLE search = ::FindFirstFileW(m_folder + L"\\*.png", &found);
        if (search == INVALID_HANDLE_VALUE) return names;
        do names.push_back(found.cFileName);
        while (::FindNextFileW(search, &found));
        ::FindClose(search);
        return names;
    }
    std::vector<CString> Added() const
    {
        std::vector<CString> added;
        for (const CString& name : Decorations())
            if (std::find(m_before.begin(), m_before.end(), name) == m_before.end()) added.push_back(name);
        return added;
    }
    CString m_savedWindowsFolder, m_folder;
    std::vector<CString> m_before;
};

TEST_F(DemoDocDecorationTest, TheDecorationIsANewPngWithItsTransparency)
{
    const CDibImage glass = MakeAlphaFixture();
    CDemoDoc* doc = Doc(Typed(3, glass));
    ASSERT_TRUE(doc->GetBackgroundImage()->AlphaIsValid());
    Send(ID_FILE_SAVE_DECORATION);
    Send(ID_FILE_SAVE_DECORATION);
    const std::vector<CString> added = Added();
    ASSERT_EQ(2u, added.size());
    ASSERT_EQ(2u, m_prompt.m_messages.size());
    for (size_t i = 0; i < added.size(); ++i) {
        const CDibImage written = LoadFile(m_folder + L"\\" + added[i]);
        EXPECT_EQ(4u, written.GetType());
        EXPECT_TRUE(SamePixelsAndAlpha(glass, written)) << added[i].ToUtf8();
        EXPECT_TRUE(m_prompt.m_messages[0].text == L"已保存到“我的装饰物”：" + added[i] ||
                    m_prompt.m_messages[1].text == L"已保存到“我的装饰物”：" + added[i])
            << added[i].ToUtf8();
    }
    EXPECT_TRUE(m_prompt.m_prompts.empty());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DemoDocDecorationTest, AUserFolderThatCannotBeMadeWritesNothing)
{
    g_strWindowsFolder = L"Q:\\no such drive";
    Doc(MakeAlphaFixture());
    Send(ID_FILE_SAVE_DECORATION);
    EXPECT_TRUE(Added().empty());
    ASSERT_EQ(1u, m_prompt.m_messages.size());
    EXPECT_EQ(CString(L"没有保存"), m_prompt.m_messages[0].text);
}

}  // namespace
