// The channel mixer's presets and monochrome switches, the character
// picture's text file, and the dialogs that work across the open photos:
// channel composition and copy to a new or another window. Last, every
// dialog made and destroyed again leaves no GDI object behind.
#include "DialogTestApp.h"

#include "HiddenColours.h"
#include "TestFiles.h"
#include "dialogs/win/ColorBalanceDlg.h"
#include "dialogs/win/ColorDepthDlgs.h"
#include "dialogs/win/ColorLevelDlg.h"
#include "dialogs/win/CombineDlg.h"
#include "dialogs/win/CopyToDocDlg.h"
#include "dialogs/win/CurveDlg.h"
#include "dialogs/win/ImageToTextDlg.h"
#include "dialogs/win/MixChannelDlg.h"
#include "dialogs/win/OpacityDlg.h"
#include "dialogs/win/ResampleDlg.h"
#include "dialogs/win/RotateDlg.h"
#include "dialogs/win/StrokeToolDlg.h"
#include "document/ImageLayer.h"
#include "effects/EffectProcessor.h"
#include "res/resource.h"
#include "skin/LinkLabelLogic.h"

#include "win/GdiCanvas.h"
#include "win/TestWindow.h"

#include <fstream>
#include <functional>
#include <iterator>

namespace dialogtest {
namespace {

// The dialogs are made with Create and not run modally, so a test can go on sending messages and
// reading controls after OK. GetModalResult is -1 for as long as the dialog has not been ended.
class WorkingDlgTest : public DialogTest {};

// The picture a mixer setting should give, made by calling the effect directly, to hold against
// the dialog's preview. Each row has the weights of red, green and blue and then the constant.
// Mode 1 reads the first row alone, so callers may give just that one; the language fills the
// others with zeros.
CDibImage Mixed(const CDibImage& picture, int mode, const int (&rows)[3][4])
{
    CDibImage out(picture, true, true, true);
    CEffectProcessor processor;
    if (mode == 1) {
        processor.ChannelMixer(&picture, &picture, &out, 1, 0, rows[0][0], rows[0][1], rows[0][2], rows[0][3]);
        return out;
    }
    // One pass for each output channel. The passes all start from the unmixed picture, so a later
    // channel is not computed from an already mixed one, while out is handed back in to keep what
    // earlier passes made.
    for (int o = 0; o < 3; ++o)
        processor.ChannelMixer(&picture, &out, &out, 2, o + 1, rows[o][0], rows[o][1], rows[o][2], rows[o][3]);
    return out;
}

TEST_F(WorkingDlgTest, MixerPresetsMonochromeAndCustomValues)
{
    const CDibImage picture = MakePicture();
    CDemoDoc* doc = NewDoc(picture);
    CDibImage* display = doc->GetActiveRenderedImage();
    CMixChannelDlg dlg;
    dlg.SetDocument(doc);
    ASSERT_TRUE(dlg.SetImage(display));
    ASSERT_TRUE(dlg.Create(IDD_MIXCHANNEL));
    const auto slider = [&](int id) { return CString(TextOf(dlg, id)); };
    EXPECT_EQ(CString(L"100"), slider(IDC_MIX_RED_EDIT));

    // This preset is a monochrome one: picking it ticks the box and cuts the output list to a
    // single entry. Its weights add up to 100 (-70 + 200 - 30), the same as a channel left
    // unmixed.
    Select(dlg, IDC_MIX_PRESET, 6);
    EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(IDC_MIX_MONOCHROME));
    EXPECT_EQ(1, int(::SendDlgItemMessageW(dlg.m_hWnd, IDC_MIX_OUTPUT, CB_GETCOUNT, 0, 0)));
    EXPECT_EQ(CString(L"-70"), slider(IDC_MIX_RED_EDIT));
    EXPECT_TRUE(SamePixels(Mixed(picture, 1, {{-70, 200, -30, 0}}), *display));

    // Unticked: the grey look stays until a weight changes; the red output
    // then shows the preset's weights.
    Click(dlg, IDC_MIX_MONOCHROME);
    EXPECT_EQ(3, int(::SendDlgItemMessageW(dlg.m_hWnd, IDC_MIX_OUTPUT, CB_GETCOUNT, 0, 0)));
    EXPECT_EQ(kMixCustomPreset, int(::SendDlgItemMessageW(dlg.m_hWnd, IDC_MIX_PRESET, CB_GETCURSEL, 0, 0)));
    EXPECT_TRUE(SamePixels(Mixed(picture, 1, {{-70, 200, -30, 0}}), *display));
    Type(dlg, IDC_MIX_CONSTANT_EDIT, L"500");  // beyond the slider: its end
    // The typed 500 is held at 200 in the table itself, not just in what the edit shows.
    EXPECT_EQ(200, dlg.GetTable().row[kMixRed][3]);
    // The three outputs each took over the grey weights when the box was unticked. The constant
    // was typed while red was the selected output, so it appears in the first row alone.
    const int colour[3][4] = {{-70, 200, -30, 200}, {-70, 200, -30, 0}, {-70, 200, -30, 0}};
    EXPECT_TRUE(SamePixels(Mixed(picture, 2, colour), *display));
    // Emptied to type a new weight: the weight waits, and the edit left
    // empty shows it again.
    Type(dlg, IDC_MIX_RED_EDIT, L"");
    EXPECT_EQ(-70, dlg.GetTable().row[kMixRed][0]);
    EXPECT_TRUE(SamePixels(Mixed(picture, 2, colour), *display));
    Leave(dlg, IDC_MIX_RED_EDIT);
    EXPECT_EQ(CString(L"-70"), slider(IDC_MIX_RED_EDIT));

    // A drag previews only on release, and selects the custom entry.
    Select(dlg, IDC_MIX_PRESET, 0);
    // Preset 0 gives the untouched picture back, which makes it the base against which the drag
    // below is judged.
    EXPECT_TRUE(SamePixels(picture, *display));
    // The slider's messages are sent directly, so the state between moving and releasing can be
    // checked without a real drag.
    dlg.SendMessage(WM_SLIDER_MOVING, IDC_MIX_GREEN, 50);
    EXPECT_TRUE(SamePixels(picture, *display));
    EXPECT_EQ(0, int(::SendDlgItemMessageW(dlg.m_hWnd, IDC_MIX_PRESET, CB_GETCURSEL, 0, 0)));
    dlg.SendMessage(WM_SLIDER_RELEASED, IDC_MIX_GREEN, 50);
    EXPECT_EQ(kMixCustomPreset, int(::SendDlgItemMessageW(dlg.m_hWnd, IDC_MIX_PRESET, CB_GETCURSEL, 0, 0)));
    // Red is still the selected output, so the green slider's 50 lands in the first row. With 100
    // meaning unchanged, a pixel of (100, 80, 20) gets a red of 100 + 40 = 140 and keeps its green
    // and blue.
    const int greened[3][4] = {{100, 50, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0}};
    EXPECT_TRUE(SamePixels(Mixed(picture, 2, greened), *display));

    // OK has to do more than leave the preview standing: the document gets a new latest caption,
    // and the mix is found in the background layer's own image.
    dlg.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(CString(L"通道混合"), LatestCaption(doc));
    EXPECT_TRUE(SamePixels(Mixed(picture, 2, greened), *Background(doc)->GetImage()));
    dlg.DestroyWindow();
}

TEST_F(WorkingDlgTest, MixerMonochromeTickMixesFortyFortyTwentyAndCancelRestoresThePicture)
{
    const CDibImage picture = MakePicture();
    CDemoDoc* doc = NewDoc(picture);
    // Noted before the dialog opens, so the end of the test can show that a cancelled mix put no
    // caption of its own on the document.
    const CString caption = LatestCaption(doc);
    CDibImage* display = doc->GetActiveRenderedImage();
    CMixChannelDlg dlg;
    dlg.SetDocument(doc);
    ASSERT_TRUE(dlg.SetImage(display));
    ASSERT_TRUE(dlg.Create(IDD_MIXCHANNEL));
    Click(dlg, IDC_MIX_MONOCHROME);
    EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(IDC_MIX_MONOCHROME));
    EXPECT_EQ(kMixCustomPreset, int(::SendDlgItemMessageW(dlg.m_hWnd, IDC_MIX_PRESET, CB_GETCURSEL, 0, 0)));
    const int edits[] = {IDC_MIX_RED_EDIT, IDC_MIX_GREEN_EDIT, IDC_MIX_BLUE_EDIT, IDC_MIX_CONSTANT_EDIT};
    const wchar_t* shown[] = {L"40", L"40", L"20", L"0"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(CString(shown[i]), CString(TextOf(dlg, edits[i]))) << i;
    // The weights add up to 100, so the grey keeps to the picture's range: a pixel of (200, 100,
    // 50) becomes 80 + 40 + 10 = 130.
    const CDibImage grey = Mixed(picture, 1, {{40, 40, 20, 0}});
    // If the picture were grey from the start, the comparisons that follow would hold even with a
    // dialog that did nothing.
    ASSERT_FALSE(SamePixels(picture, grey));
    EXPECT_TRUE(SamePixels(grey, *display));

    dlg.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_TRUE(SamePixels(picture, *display));
    EXPECT_TRUE(SamePixels(picture, *Background(doc)->GetImage()));
    EXPECT_EQ(caption, LatestCaption(doc));
    dlg.DestroyWindow();
}

// Takes the place of the real shell, so no program is started for the written file. Open notes its
// targets in order, which lets a test see both what was opened and that nothing was. The dialog is
// handed its address, so the opener is declared before the dialog and outlives it.
class CRecordingOpener : public LinkShell {
public:
    std::vector<CString> m_opened;
    int Open(const CString& target) override
    {
        m_opened.push_back(target);
        return 33;
    }
    bool HtmCommand(CString&) override { return false; }
    int Run(const CString&) override { return 0; }
};

// The character picture dialog made on the image, with these characters
// and blocks of width x height.
::testing::AssertionResult OpenCharacterPicture(CImageToTextDlg& dlg, CDibImage& image, LinkShell& opener,
                                                const wchar_t* characters, int width, int height)
{
    // The image and the shell are set before the window is made. The characters and block sizes
    // come after Create, because they go into its controls, which do not exist earlier. The result
    // is returned and not asserted here, so that the caller's ASSERT_TRUE stops the test itself.
    dlg.SetImage(&image);
    dlg.SetShell(&opener);
    if (!dlg.Create(IDD_IMAGETOTEXT)) return ::testing::AssertionFailure() << "the dialog was not made";
    dlg.SetDlgItemText(IDC_TEXTPIC_CHARS, characters);
    dlg.GetSlider(0).SetPos(width);
    dlg.GetSlider(1).SetPos(height);
    return ::testing::AssertionSuccess();
}

// Binary mode keeps each "\r\n" as two bytes, which the size checks count on. A file that is not
// there gives an empty string, not an error.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(WorkingDlgTest, CharacterPictureFileIsWrittenUnderTheChosenNameAndOpened)
{
    testsupport::TempDir dir;
    // Lines and columns follow from whole blocks of 8 x 12, with the rest dropped: 100 x 100 gives
    // 100 / 12 = 8 lines of 100 / 8 = 12 characters. The 16 x 12 picture has two blocks in one
    // line, and with a fill character two bytes wide each blank block takes two spaces, so 4
    // bytes.
    struct Case {
        const char* name;
        CDibImage image;
        const wchar_t* characters;
        const char* chosen;
        const char* written;
        int lines, columns;  // of each line, in bytes
    } cases[] = {
        {"default blocks", CDibImage(100, 100, 24), L"$@o*+:.,", "picture.jpg", "picture.txt", 8, 12},
        {"Chinese fill", CDibImage(16, 12, 24), L"国", "wide.txt", "wide.txt", 1, 4},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // White blocks come out blank, so the expected text is spaces and line ends whatever the
        // characters are.
        c.image.Clear(0xFF);
        CRecordingOpener opener;
        CImageToTextDlg dlg;
        dlg.SetImage(&c.image);
        dlg.SetShell(&opener);
        ASSERT_TRUE(dlg.Create(IDD_IMAGETOTEXT));
        EXPECT_EQ(CString(L"$@o*+:.,"), TextOf(dlg, IDC_TEXTPIC_CHARS));
        EXPECT_EQ(8, dlg.GetSlider(0).GetPos());
        EXPECT_EQ(12, dlg.GetSlider(1).GetPos());
        // Emptied to type a new width, the block waits; left empty, the
        // edit shows it again.
        Type(dlg, IDC_TEXTPIC_WIDTH, L"");
        EXPECT_EQ(8, dlg.GetSlider(0).GetPos());
        Leave(dlg, IDC_TEXTPIC_WIDTH);
        EXPECT_EQ(CString(L"8"), TextOf(dlg, IDC_TEXTPIC_WIDTH));
        dlg.SetDlgItemText(IDC_TEXTPIC_CHARS, c.characters);
        m_shell.m_savePath = CString::FromUtf8(dir.File(c.chosen));
        dlg.SendMessage(WM_COMMAND, IDOK);
        EXPECT_EQ(IDOK, dlg.GetModalResult());
        const std::string path = dir.File(c.written);
        // Checked with ASSERT, since the next line reads the first entry.
        ASSERT_EQ(1u, opener.m_opened.size());
        EXPECT_EQ(CString::FromUtf8(path), opener.m_opened[0]);
        const std::string text = ReadBytes(path);
        const std::string line = std::string(size_t(c.columns), ' ') + "\r\n";
        std::string expected;
        for (int i = 0; i < c.lines; ++i) expected += line;
        EXPECT_EQ(expected, text);
        dlg.DestroyWindow();
    }

    // A file that cannot be written is reported and nothing opens.
    CDibImage image(20, 20, 24);
    {
        CRecordingOpener opener;
        CImageToTextDlg dlg;
        dlg.SetImage(&image);
        dlg.SetShell(&opener);
        ASSERT_TRUE(dlg.Create(IDD_IMAGETOTEXT));
        m_shell.m_messages.clear();
        // The 20 x 20 picture holds 2 x 1 blocks of the opening size, so it is not too small: what
        // fails is the folder that does not exist.
        m_shell.m_savePath = CString::FromUtf8(dir.File("missing-folder\\x"));
        dlg.SendMessage(WM_COMMAND, IDOK);
        // A failed write still ends the dialog with OK, unlike a cancelled prompt or a picture
        // that is too small, which leave it open.
        EXPECT_EQ(IDOK, dlg.GetModalResult());
        EXPECT_TRUE(opener.m_opened.empty());
        EXPECT_EQ(1u, m_shell.m_messages.size());
        dlg.DestroyWindow();
    }
}

// Before, a picture smaller than a block wrote a text of no characters and
// said nothing.
TEST_F(WorkingDlgTest, APictureSmallerThanABlockIsToldAndWritesNothing)
{
    testsupport::TempDir dir;
    // Too small both ways, in width alone (5 below 8) and in height alone (11 below 12): one short
    // side is enough for the refusal.
    for (const SIZE size : {SIZE{1, 1}, SIZE{5, 30}, SIZE{30, 11}}) {
        SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
        CDibImage image(DWORD(size.cx), DWORD(size.cy), 24);
        image.Clear(0);
        CRecordingOpener opener;
        CImageToTextDlg dlg;
        ASSERT_TRUE(OpenCharacterPicture(dlg, image, opener, L"$@", 8, 12));
        m_shell.m_messages.clear();
        // The width in the name keeps the rows apart; a file left by an earlier size would
        // otherwise spoil the check that nothing was written.
        const std::string path = dir.File("small " + std::to_string(size.cx) + ".txt");
        m_shell.m_savePath = CString::FromUtf8(path);
        dlg.SendMessage(WM_COMMAND, IDOK);
        // Told, still open for smaller blocks, and nothing written.
        ASSERT_EQ(1u, m_shell.m_messages.size());
        EXPECT_NE(-1, m_shell.m_messages[0].Find(L"块"));
        EXPECT_EQ(-1, dlg.GetModalResult());
        EXPECT_TRUE(opener.m_opened.empty());
        // Not even an empty file may be left behind, so the test is for the file itself and not
        // for its length.
        EXPECT_FALSE(std::ifstream(path).good());
        // Blocks of one pixel take any picture.
        dlg.GetSlider(0).SetPos(1);
        dlg.GetSlider(1).SetPos(1);
        dlg.SendMessage(WM_COMMAND, IDOK);
        EXPECT_EQ(IDOK, dlg.GetModalResult());
        // One byte for each pixel and two for each line's end: the 5 x 30 picture gives 30 * 7 =
        // 210 bytes. The same dialog is used on purpose, to show that the refusal did not end it.
        EXPECT_EQ(size_t(size.cy) * (size_t(size.cx) + 2), ReadBytes(path).size());
        dlg.DestroyWindow();
    }
}

// Before, the see-through pixels of a GIF or a sprite were written as the
// colour they hide ('@' for a hidden blue): the text stands for the picture
// on white, where they are blank.
TEST_F(WorkingDlgTest, SeeThroughPixelsAreBlankInTheCharacterPicture)
{
    testsupport::TempDir dir;
    for (const testsupport::HiddenColourKind& kind : testsupport::HiddenColourKinds()) {
        SCOPED_TRACE(kind.name);
        CDibImage image = kind.make();
        CRecordingOpener opener;
        CImageToTextDlg dlg;
        // With blocks of one pixel and a single one-byte character, each pixel is one byte of the
        // text, so a pixel can be looked up by its position.
        ASSERT_TRUE(OpenCharacterPicture(dlg, image, opener, L"@", 1, 1));
        const std::string path = dir.File("sprite.txt");
        m_shell.m_savePath = CString::FromUtf8(path);
        dlg.SendMessage(WM_COMMAND, IDOK);
        ASSERT_EQ(IDOK, dlg.GetModalResult());
        dlg.DestroyWindow();
        const std::string text = ReadBytes(path);
        const LONG w = LONG(image.GetWidth()), h = LONG(image.GetHeight());
        // The lookups below index into the text by the picture's size, so a text of another length
        // has to stop the test here.
        ASSERT_EQ(size_t(h) * size_t(w + 2), text.size());
        int clear = 0, written = 0;
        // Here y counts up from the bottom row, and a line takes w + 2 bytes with its end. In a
        // picture of 3 x 4, pixel (1, 3) is byte 1 of the text and pixel (1, 0) is byte 3 * 5 + 1
        // = 16.
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < w; ++x) {
                // Pixels that show even faintly are passed over; what they should be written as is
                // not this test's concern.
                if (ShownOpacity(image, x, y) > 0) continue;
                ++clear;
                // The text's first line is the picture's top row.
                written += text[size_t(h - 1 - y) * size_t(w + 2) + size_t(x)] != ' ';
            }
        // Guards the next check, which a picture without see-through pixels would pass without
        // proving anything.
        EXPECT_LT(0, clear);
        EXPECT_EQ(0, written) << "see-through pixels written as characters";
    }
}

TEST_F(WorkingDlgTest, ACancelledSavePromptGoesBackToTheCharacterPictureWithItsSettings)
{
    testsupport::TempDir dir;
    const std::string existing = dir.File("kept.txt");
    {
        // The inner block closes the stream, so the bytes are on the disk before a dialog looks
        // for the file.
        std::ofstream file(existing, std::ios::binary);
        file << "mine";
    }
    // The prompt cancelled, or a replace of an existing file declined.
    const struct {
        const char* name;
        const char* chosen;
        // The first row's answer is not used, as a cancelled prompt leads to no question.
        int answer;
        size_t questions;
    } cases[] = {{"prompt cancelled", "", IDYES, 0}, {"replace declined", "kept.txt", IDNO, 1}};
    CDibImage image(40, 40, 24);
    image.Clear(0xFF);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingOpener opener;
        CImageToTextDlg dlg;
        // Characters and block sizes are chosen to differ from the opening ones ("$@o*+:.,", 8 and
        // 12), so a dialog that fell back to its defaults would be noticed.
        ASSERT_TRUE(OpenCharacterPicture(dlg, image, opener, L"#=", 5, 9));
        m_shell.m_messages.clear();
        m_shell.m_answer = c.answer;
        // The empty choice has to stay an empty path, since that is what stands for a cancelled
        // prompt.
        m_shell.m_savePath = *c.chosen ? CString::FromUtf8(dir.File(c.chosen)) : CString();
        dlg.SendMessage(WM_COMMAND, IDOK);
        // Still open (no result), its settings as they were, nothing written.
        EXPECT_EQ(-1, dlg.GetModalResult());
        EXPECT_EQ(CString(L"#="), TextOf(dlg, IDC_TEXTPIC_CHARS));
        EXPECT_EQ(5, dlg.GetSlider(0).GetPos());
        EXPECT_EQ(9, dlg.GetSlider(1).GetPos());
        EXPECT_EQ(c.questions, m_shell.m_messages.size());
        EXPECT_TRUE(opener.m_opened.empty());
        // Holds for both rows: the first never named this file, and the second was told not to
        // replace it.
        EXPECT_EQ("mine", ReadBytes(existing));
        // A second OK with a place that takes the file ends it.
        m_shell.m_answer = IDYES;
        // The second row finds this file already there from the first and is asked about replacing
        // it, which is why the answer was set back to IDYES.
        m_shell.m_savePath = CString::FromUtf8(dir.File("second.txt"));
        dlg.SendMessage(WM_COMMAND, IDOK);
        EXPECT_EQ(IDOK, dlg.GetModalResult());
        EXPECT_EQ(1u, opener.m_opened.size());
        dlg.DestroyWindow();
    }
}

// A picture of one colour, to tell the channels apart.
CDibImage Plain(COLORREF colour, DWORD width, DWORD height)
{
    CDibImage image(width, height, 24);
    for (LONG y = 0; y < LONG(height); ++y)
        for (LONG x = 0; x < LONG(width); ++x) image.SetPixelColor(x, y, colour);
    return image;
}

TEST_F(WorkingDlgTest, CompositionTakesEachRowsPictureAndChannelAndRefusesARowWithoutAPicture)
{
    // The two photos differ in size as well as colour, and the dialog accepts them together.
    CDemoDoc* a = NewDoc(Plain(RGB(200, 10, 20), 30, 20));
    CDemoDoc* b = NewDoc(Plain(RGB(5, 150, 60), 10, 10));
    m_link.m_open = {a, b};
    CCombineDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_COMBINE));
    // The alpha list has one entry more than there are photos, placed ahead of them. The same
    // photo therefore has different indexes: b is entry 1 for green and entry 2 for alpha.
    EXPECT_EQ(3, int(::SendDlgItemMessageW(dlg.m_hWnd, IDC_COMBINE_ALPHA_DOC, CB_GETCOUNT, 0, 0)));
    EXPECT_EQ(2, int(::SendDlgItemMessageW(dlg.m_hWnd, IDC_COMBINE_RED_DOC, CB_GETCOUNT, 0, 0)));
    const int opening[4] = {1, 2, 3, 0};
    const int lists[4] = {IDC_COMBINE_RED_CHANNEL, IDC_COMBINE_GREEN_CHANNEL, IDC_COMBINE_BLUE_CHANNEL,
                          IDC_COMBINE_ALPHA_CHANNEL};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(opening[i], int(::SendDlgItemMessageW(dlg.m_hWnd, lists[i], CB_GETCURSEL, 0, 0)));
    Select(dlg, IDC_COMBINE_GREEN_DOC, 1);
    Select(dlg, IDC_COMBINE_ALPHA_DOC, 2);
    dlg.SendMessage(WM_COMMAND, IDOK);
    ASSERT_EQ(IDOK, dlg.GetModalResult());
    // The dialog gives back the documents' own background images, not copies, so the pointers are
    // good only while the documents live. Red and blue were not touched and stay on the first
    // photo.
    EXPECT_EQ(a->GetBackgroundImage(), dlg.m_pSources[0]);
    EXPECT_EQ(b->GetBackgroundImage(), dlg.m_pSources[1]);
    EXPECT_EQ(a->GetBackgroundImage(), dlg.m_pSources[2]);
    EXPECT_EQ(b->GetBackgroundImage(), dlg.m_pSources[3]);
    EXPECT_EQ(1, dlg.m_nChannels[0]);
    EXPECT_EQ(2, dlg.m_nChannels[1]);
    EXPECT_EQ(3, dlg.m_nChannels[2]);
    EXPECT_EQ(0, dlg.m_nChannels[3]);
    dlg.DestroyWindow();

    // A document whose background has no picture cannot give a channel.
    m_docs.push_back(std::make_unique<CDemoDoc>());
    // The document without a picture is put first, where the rows point when the dialog opens, so
    // OK is refused without a choice being changed. m_link holds plain pointers; m_docs keeps the
    // document alive.
    m_link.m_open = {m_docs.back().get(), a};
    CCombineDlg refused;
    ASSERT_TRUE(refused.Create(IDD_COMBINE));
    m_shell.m_messages.clear();
    refused.SendMessage(WM_COMMAND, IDOK);
    // The user is told and the dialog stays open to choose again.
    EXPECT_EQ(-1, refused.GetModalResult());
    EXPECT_EQ(1u, m_shell.m_messages.size());
    refused.DestroyWindow();
}

TEST_F(WorkingDlgTest, CopyGoesToANewWindowOrAsALayerIntoTheChosenPhoto)
{
    const CDibImage picture = MakePicture();
    CDemoDoc* source = NewDoc(picture);
    CDemoDoc* other = NewDoc(MakePicture(10, 8));
    CDemoDoc* third = NewDoc(MakePicture(12, 9));
    // The source stands first on purpose: a dialog that simply took the first photo would offer to
    // copy it into itself.
    m_link.m_open = {source, other, third};

    // Another window: the first photo that is not the source is preselected.
    CCopyToDocDlg into;
    into.SetDocument(source);
    into.SetMode(1);
    ASSERT_TRUE(into.Create(IDD_COPYTODOC));
    EXPECT_EQ(1, into.GetTargetList().GetCurSel());
    EXPECT_TRUE(into.GetTargetList().IsWindowEnabled());
    // Nothing is selected in the source yet, so copying the selection cannot be chosen and the
    // whole picture is ticked.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(into.m_hWnd, IDC_COPY_SELECTION)));
    EXPECT_EQ(BST_CHECKED, into.IsDlgButtonChecked(IDC_COPY_WHOLE));
    // Counted before OK, so that the check does not depend on how many layers a new document
    // starts with.
    const int layers = other->m_layers.GetLayerCount();
    into.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(IDOK, into.GetModalResult());
    EXPECT_EQ(layers + 1, other->m_layers.GetLayerCount());
    into.DestroyWindow();

    // A new window of the selection only.
    CDibImage* image = source->GetActiveImage();
    // The selection is created before a rectangle can be added to it. It has to be in place before
    // the dialog opens, because the choice between selection and whole picture is preset then.
    image->SelectionCreate();
    image->SelectionAddRect(RECT{2, 3, 8, 7});
    CCopyToDocDlg copy;
    copy.SetDocument(source);
    ASSERT_TRUE(copy.Create(IDD_COPYTODOC));
    // No mode is set for this dialog, so it opens on the new window, where a target photo has no
    // use and its list is disabled.
    EXPECT_FALSE(copy.GetTargetList().IsWindowEnabled());
    EXPECT_EQ(BST_CHECKED, copy.IsDlgButtonChecked(IDC_COPY_NEW_WINDOW));
    EXPECT_EQ(BST_CHECKED, copy.IsDlgButtonChecked(IDC_COPY_SELECTION));
    Click(copy, IDC_COPY_OTHER_WINDOW);
    EXPECT_TRUE(copy.GetTargetList().IsWindowEnabled());
    // Switched back before OK, as the copy would otherwise go into the chosen photo and no new
    // window would open.
    Click(copy, IDC_COPY_NEW_WINDOW);
    EXPECT_FALSE(copy.GetTargetList().IsWindowEnabled());
    copy.SendMessage(WM_COMMAND, IDOK);
    ASSERT_EQ(1u, m_link.m_opened.size());
    const CDibImage& opened = m_link.m_opened[0];
    // A copy of the whole picture would be just as large as the source, so being smaller both ways
    // shows that the selection was used.
    EXPECT_LT(opened.GetWidth(), picture.GetWidth());
    EXPECT_LT(opened.GetHeight(), picture.GetHeight());
    copy.DestroyWindow();
}

// Every dialog made and destroyed a few times: the process's GDI objects
// come back to their count.
TEST_F(WorkingDlgTest, DialogsLeaveNoGdiObjectsBehind)
{
    const CDibImage picture = MakePicture();
    CDemoDoc* doc = NewDoc(picture);
    m_link.m_open = {doc};
    // Rounds with a live preview send IDCANCEL before the window goes, which puts the picture
    // back, so each repeat starts from the same document. Pumping the pending messages lets the
    // window paint, so that objects made while drawing are part of the count.
    const std::function<void()> rounds[] = {
        [&] { CColorBalanceDlg d; d.SetDocument(doc); d.SetImage(doc->GetActiveRenderedImage()); d.Create(IDD_COLORBALANCE); testsupport::PumpPending(); d.SendMessage(WM_COMMAND, IDCANCEL); d.DestroyWindow(); },
        [&] { CCurveDlg d; d.SetDocument(doc); d.SetImage(doc->GetActiveRenderedImage()); d.Create(IDD_CURVE); testsupport::PumpPending(); d.SendMessage(WM_COMMAND, IDCANCEL); d.DestroyWindow(); },
        [&] { CColorLevelDlg d; d.SetDocument(doc); d.SetImage(doc->GetActiveRenderedImage()); d.Create(IDD_COLORLEVEL); testsupport::PumpPending(); d.SendMessage(WM_COMMAND, IDCANCEL); d.DestroyWindow(); },
        [&] { CMixChannelDlg d; d.SetDocument(doc); d.SetImage(doc->GetActiveRenderedImage()); d.Create(IDD_MIXCHANNEL); testsupport::PumpPending(); d.SendMessage(WM_COMMAND, IDCANCEL); d.DestroyWindow(); },
        [&] { COpacityDlg d; d.SetDocument(doc); d.SetImage(doc->GetActiveDisplayImage()); d.Create(IDD_OPACITY); testsupport::PumpPending(); d.SendMessage(WM_COMMAND, IDCANCEL); d.DestroyWindow(); },
        [&] { CDecBppDlg d; d.Create(IDD_DECBPP); testsupport::PumpPending(); d.DestroyWindow(); },
        [&] { CIncBppDlg d; d.Create(IDD_INCBPP); testsupport::PumpPending(); d.DestroyWindow(); },
        [&] { CDitherDlg d; d.Create(IDD_DITHER); testsupport::PumpPending(); d.DestroyWindow(); },
        [&] { CResampleDlg d; d.m_nWidth = d.m_nStartWidth = 24; d.m_nHeight = d.m_nStartHeight = 16; d.m_nDpi = 96; d.Create(IDD_RESAMPLE); testsupport::PumpPending(); d.DestroyWindow(); },
        [&] { CRotateDlg d; d.Create(IDD_ROTATE); testsupport::PumpPending(); d.DestroyWindow(); },
        [&] { CImageToTextDlg d; d.Create(IDD_IMAGETOTEXT); testsupport::PumpPending(); d.DestroyWindow(); },
        [&] { CCombineDlg d; d.Create(IDD_COMBINE); testsupport::PumpPending(); d.DestroyWindow(); },
        [&] { CCopyToDocDlg d; d.SetDocument(doc); d.Create(IDD_COPYTODOC); testsupport::PumpPending(); d.DestroyWindow(); },
        [&] { CStrokeToolDlg d; d.SetDocument(doc); d.Create(IDD_STROKETOOL); testsupport::PumpPending(); d.SendMessage(WM_COMMAND, IDCANCEL); d.DestroyWindow(); },
    };
    for (const auto& round : rounds) round();  // caches warmed
    // The dialogs are counted one at a time, so the traced index names the one that leaks by its
    // place in the list above: 0 is the colour balance, 9 the rotation.
    for (size_t r = 0; r < sizeof rounds / sizeof rounds[0]; ++r) {
        SCOPED_TRACE(r);
        const DWORD before = testsupport::GdiObjectCount();
        // Three repeats make a steady leak plain: one object lost in each round leaves the count 3
        // higher.
        for (int i = 0; i < 3; ++i) rounds[r]();
        EXPECT_EQ(before, testsupport::GdiObjectCount());
    }
}

}  // namespace
}  // namespace dialogtest
