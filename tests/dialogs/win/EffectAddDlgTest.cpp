// The transparent overlay dialog: which picture is offered first, the
// size and mode lists' texts, the weights enabled only for transparent
// blending, the open prompt cancelled or loading a picture that outlives the
// dialog, the question of the only open photo cancelled, and weights out of
// range or not numbers refused, each with the dialog kept open.
#include "DialogTestApp.h"

#include "app/win/LangText.h"
#include "dialogs/win/EffectAddDlg.h"
#include "res/resource.h"

#include "TestFiles.h"
#include "win/TestWindow.h"

#include <fstream>
#include <vector>

namespace dialogtest {
namespace {

// Each test sets m_link.m_open to the photos the dialog may list, opens the dialog without a modal
// loop, and drives it by selections, typed text and clicks. The picture list holds the open photos
// in order and then the open-another-picture item, so with n photos and nothing loaded that item
// has index n.
class EffectAddDlgTest : public DialogTest {
protected:
    // SetImage comes before Create so the dialog knows its target when it fills and preselects the
    // picture list. The dialog is passed in by reference because ASSERT_TRUE can only be used in a
    // function returning void.
    void Open(CEffectAddDlg& dlg, CDibImage* target)
    {
        dlg.SetImage(target);
        ASSERT_TRUE(dlg.Create(IDD_EFFECTADD));
        // The tests of refused input check IsWindowVisible afterwards, which means something only
        // if the window was shown here first.
        dlg.ShowWindow(SW_SHOW);
        testsupport::PumpPending();
    }
    // Counts the open-another-picture item too, so one open photo gives 2.
    static int Count(CEffectAddDlg& dlg)
    {
        return int(dlg.SendDlgItemMessage(IDC_OVERLAY_PICTURE, CB_GETCOUNT, 0, 0));
    }
    static int Chosen(CEffectAddDlg& dlg)
    {
        return int(dlg.SendDlgItemMessage(IDC_OVERLAY_PICTURE, CB_GETCURSEL, 0, 0));
    }
};

// With another photo open, the preselection skips the target at index 0 and takes index 1. OK then
// copies the choices into the public members, and the untouched defaults are checked there.
TEST_F(EffectAddDlgTest, TheFirstOtherPhotoIsOffered)
{
    CDemoDoc* first = NewDoc(MakePicture(20, 10));
    m_link.m_open = {first};
    {
        CEffectAddDlg dlg;
        Open(dlg, first->GetBackgroundImage());
        EXPECT_EQ(2, Count(dlg));
        EXPECT_EQ(0, Chosen(dlg));  // the photo itself: nothing else is open
        dlg.DestroyWindow();
    }
    CDemoDoc* second = NewDoc(MakePicture(30, 10));
    m_link.m_open = {first, second};
    CEffectAddDlg dlg;
    Open(dlg, first->GetBackgroundImage());
    EXPECT_EQ(3, Count(dlg));
    EXPECT_EQ(1, Chosen(dlg));
    Click(dlg, IDOK);
    EXPECT_EQ(second->GetBackgroundImage(), dlg.m_pPicture);
    EXPECT_EQ(1, dlg.m_nSizeMode);
    EXPECT_EQ(0, dlg.m_nMode);
    // Alphas run from 0 to 255. 127 is what a weight of 50 percent gives in whole numbers: 50 *
    // 255 / 100.
    EXPECT_EQ(127, dlg.m_nPhotoAlpha);
    EXPECT_EQ(127, dlg.m_nOverlayAlpha);
    dlg.DestroyWindow();
}

// The keys stand in list order, so a text in the wrong row fails as well as a missing one.
TEST_F(EffectAddDlgTest, TheSizeAndModeListsShowTheirTexts)
{
    CDemoDoc* doc = NewDoc(MakePicture(20, 10));
    m_link.m_open = {doc};
    CEffectAddDlg dlg;
    Open(dlg, doc->GetBackgroundImage());
    const struct {
        int list;
        std::vector<const wchar_t*> keys;
    } lists[] = {
        {IDC_OVERLAY_SIZE, {L"EffectDlg7", L"EffectDlg8", L"EffectDlg9"}},
        {IDC_OVERLAY_MODE,
         {L"EffectDlg10", L"EffectDlg11", L"EffectDlg12", L"EffectDlg13", L"EffectDlg14", L"EffectDlg15",
          L"EffectDlg16", L"EffectDlg17"}},
    };
    for (const auto& l : lists) {
        CComboBox* list = static_cast<CComboBox*>(dlg.GetDlgItem(l.list));
        ASSERT_NE(nullptr, list);
        ASSERT_EQ(int(l.keys.size()), list->GetCount());
        for (size_t i = 0; i < l.keys.size(); ++i) {
            CString text;
            list->GetLBText(int(i), text);
            // Checked apart from the equality below, which would also hold if the lookup and the
            // list were both empty.
            EXPECT_FALSE(text.IsEmpty()) << CString(l.keys[i]).ToUtf8();
            EXPECT_EQ(g_messageText.GetText(l.keys[i]), text) << CString(l.keys[i]).ToUtf8();
        }
    }
    dlg.DestroyWindow();
}

TEST_F(EffectAddDlgTest, OnlyTransparentBlendingTakesWeights)
{
    CDemoDoc* doc = NewDoc(MakePicture(20, 10));
    m_link.m_open = {doc};
    CEffectAddDlg dlg;
    Open(dlg, doc->GetBackgroundImage());
    // Mode 0 comes between two others so that the boxes are seen switched off, on again and off
    // again.
    for (const int mode : {3, 0, 7}) {
        Select(dlg, IDC_OVERLAY_MODE, mode);
        EXPECT_EQ(mode == 0, dlg.GetDlgItem(IDC_TOOL_VALUE)->IsWindowEnabled() != FALSE) << mode;
        EXPECT_EQ(mode == 0, dlg.GetDlgItem(IDC_OVERLAY_WEIGHT)->IsWindowEnabled() != FALSE) << mode;
    }
    // The messages are not cleared between selections, so this one text is all that the three
    // changes of mode may show.
    EXPECT_EQ(std::vector<CString>{g_messageText.GetText(L"EffectDlg18")}, m_shell.m_messages);
    dlg.DestroyWindow();
}

// Index 2 is first the open-another-picture item. Once a file is loaded its picture takes index 2
// and that item moves to 3, which makes the count 4.
TEST_F(EffectAddDlgTest, APictureFromDiskOutlivesTheDialogAndACancelledPromptGoesBack)
{
    CDemoDoc* first = NewDoc(MakePicture(20, 10));
    CDemoDoc* second = NewDoc(MakePicture(30, 10));
    m_link.m_open = {first, second};
    testsupport::TempDir dir;
    const CString path = CString::FromUtf8(dir.File("overlay.png"));
    CDibImage onDisk = MakePicture(40, 25);
    ASSERT_TRUE(onDisk.Save((LPCWSTR)path, 4));

    // Declared outside the dialog's block so that the pixels are compared after the dialog has
    // been destroyed.
    std::unique_ptr<CDibImage> kept;
    {
        CEffectAddDlg dlg;
        Open(dlg, first->GetBackgroundImage());
        Select(dlg, IDC_OVERLAY_PICTURE, 2);  // "打开其它图片", prompt cancelled
        EXPECT_EQ(1, Chosen(dlg));
        // The prompt for pictures: with a preview, "jpg" added to a bare name.
        EXPECT_TRUE(m_shell.m_openPreview);
        EXPECT_EQ("jpg", m_shell.m_openExtension.ToUtf8());
        EXPECT_EQ(DWORD(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY), m_shell.m_openFlags);
        // An empty path stood for a cancelled prompt above; with a path set, the same selection
        // loads the file.
        m_shell.m_openPath = path;
        Select(dlg, IDC_OVERLAY_PICTURE, 2);
        ASSERT_EQ(4, Count(dlg));
        EXPECT_EQ(2, Chosen(dlg));
        Click(dlg, IDOK);
        ASSERT_NE(nullptr, dlg.m_pPicture);
        // Ownership passes to the test here, while m_pPicture goes on pointing at the same
        // picture.
        kept = dlg.TakeLoadedPicture();
        EXPECT_EQ(kept.get(), dlg.m_pPicture);
        dlg.DestroyWindow();
    }
    ASSERT_TRUE(kept);
    EXPECT_TRUE(SamePixels(onDisk, *kept));
}

// A file that fails to load leaves the open-another-picture item chosen, unlike a cancelled
// prompt, so OK finds no picture to use and has to ask.
TEST_F(EffectAddDlgTest, WithOnePhotoOpenCancellingTheQuestionGoesBackToTheDialog)
{
    CDemoDoc* only = NewDoc(MakePicture(20, 10));
    m_link.m_open = {only};
    testsupport::TempDir dir;
    const std::string notAPicture = dir.File("notes.png");
    {
        // The inner block closes the stream, so the text is on disk before the dialog tries to
        // read it.
        std::ofstream file(notAPicture, std::ios::binary);
        file << "no picture";
    }
    CEffectAddDlg dlg;
    Open(dlg, only->GetBackgroundImage());
    // A mode other than the default, so that a dialog reset by the cancelled question would be
    // noticed below.
    Select(dlg, IDC_OVERLAY_MODE, 2);
    // "打开其它图片" with a file that does not load: it stays chosen.
    m_shell.m_openPath = CString::FromUtf8(notAPicture);
    Select(dlg, IDC_OVERLAY_PICTURE, 1);
    ASSERT_EQ(1, Chosen(dlg));
    m_shell.m_openPath.Empty();
    // Drops whatever the failed load reported, leaving only the question that OK asks.
    m_shell.m_messages.clear();
    m_shell.m_answer = IDCANCEL;
    Click(dlg, IDOK);
    // Asked whether to open a picture from disk; cancelled, the dialog stays
    // as it was.
    EXPECT_EQ(std::vector<CString>{g_messageText.GetText(L"EffectDlg20")}, m_shell.m_messages);
    // -1 means that the dialog has not been ended.
    EXPECT_EQ(-1, dlg.GetModalResult());
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(2, int(dlg.SendDlgItemMessage(IDC_OVERLAY_MODE, CB_GETCURSEL, 0, 0)));
    EXPECT_EQ(1, Chosen(dlg));
    EXPECT_EQ(nullptr, dlg.m_pPicture);
    dlg.DestroyWindow();
}

// One dialog takes all the refusals and then valid weights, which shows that a refusal leaves it
// usable.
TEST_F(EffectAddDlgTest, WeightsOutOfRangeOrNotNumbersAreRefused)
{
    CDemoDoc* first = NewDoc(MakePicture(20, 10));
    CDemoDoc* second = NewDoc(MakePicture(30, 10));
    m_link.m_open = {first, second};
    CEffectAddDlg dlg;
    Open(dlg, first->GetBackgroundImage());
    // One above the range, one below it, digits followed by a letter, and a number too large for a
    // 32-bit int.
    for (const wchar_t* bad : {L"101", L"-1", L"5x", L"99999999999"}) {
        m_shell.m_messages.clear();
        Type(dlg, IDC_TOOL_VALUE, bad);
        Click(dlg, IDOK);
        EXPECT_EQ(std::vector<CString>{g_messageText.GetText(L"EffectDlg3")}, m_shell.m_messages) << CString(bad).ToUtf8();
        // Still null although a photo is preselected: a refused OK must not hand out a picture.
        EXPECT_EQ(nullptr, dlg.m_pPicture);
        EXPECT_TRUE(dlg.IsWindowVisible());
    }
    Type(dlg, IDC_TOOL_VALUE, L"33");
    Type(dlg, IDC_OVERLAY_WEIGHT, L"100");
    Click(dlg, IDOK);
    // Percent become alphas with the fraction dropped: 33 * 255 / 100 is 84.15, so 84, and 100
    // gives 255. Two different weights would also reveal swapped boxes.
    EXPECT_EQ(84, dlg.m_nPhotoAlpha);
    EXPECT_EQ(255, dlg.m_nOverlayAlpha);
    dlg.DestroyWindow();
}

}  // namespace
}  // namespace dialogtest
