// The open and save prompts with preview, shown for real: the test's steps
// run inside the system dialog's own modal loop (from its "initialisation
// done" notification), fill its file-name box, tick the preview timer by
// hand and confirm or cancel the dialog with a posted button press; each
// prompt comes up over the middle of the main window, and the save prompt
// shows the picture being saved until a file is chosen.
#include "ShellTestApp.h"

#include "app/shell/win/FileDialogEx.h"
#include "app/shell/win/FilePreviewPrompts.h"
#include "app/win/LangText.h"
#include "win/TestWindow.h"

#include <functional>
#include <string>

namespace {

// The file-name box of the system dialog: the edit inside the combo box of
// the newer layout, or the older layout's own edit.
HWND FindChild(HWND parent, int id, const wchar_t* className)
{
    struct Search {
        int id;
        const wchar_t* className;
        HWND found;
    } search = {id, className, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM lp) -> BOOL {
            Search* s = reinterpret_cast<Search*>(lp);
            wchar_t name[64] = {0};
            ::GetClassNameW(child, name, 64);
            if (::GetDlgCtrlID(child) == s->id && _wcsicmp(name, s->className) == 0) {
                s->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Shown with its dialog: the dialog itself is not visible yet while its
// steps run.
bool IsShown(HWND control) { return (::GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0; }

HWND NameBox(HWND dialog)
{
    HWND edit = FindChild(dialog, 0x47C, L"Edit");
    if (!edit) {
        // The edit of the combo box has no id of its own in some layouts.
        if (HWND combo = FindChild(dialog, 0x47C, L"ComboBox")) edit = ::FindWindowExW(combo, nullptr, L"Edit", nullptr);
    }
    return edit ? edit : FindChild(dialog, 0x480, L"Edit");
}

// A prompt whose steps run once the system dialog is up.
template <class Prompt>
class CDrivenPrompt : public Prompt {
public:
    using Prompt::Prompt;
    std::function<void(CDrivenPrompt&)> m_steps;
    HWND SystemDialog() const { return ::GetParent(this->m_hWnd); }
    // Types a name of the dialog's folder into the file-name box and lets
    // the preview look at it.
    void Choose(const CString& name)
    {
        ::SetWindowTextW(NameBox(SystemDialog()), name);
        this->SendMessage(WM_TIMER, CFilePreviewPanel::kTimerId);
    }
    // Into a folder, as a typed folder and OK do: the system may start in
    // the folder it showed last instead of the one asked for.
    void GoTo(const CString& folder)
    {
        ::SetWindowTextW(NameBox(SystemDialog()), folder);
        ::SendMessageW(SystemDialog(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    void Close(int button) { ::PostMessageW(SystemDialog(), WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0); }

protected:
    // The steps' own Close comes first; a failed step still ends the dialog.
    void OnInitDone() override
    {
        Prompt::OnInitDone();
        if (m_steps) m_steps(*this);
        m_steps = nullptr;
        Close(IDCANCEL);
    }
};

class FilePreviewPromptTest : public ShellTest {
protected:
    CString File(const char* name) const { return CString::FromUtf8(m_dir.File(name).c_str()); }
    CString WritePicture(const char* name, int width, int height, COLORREF color, int type) const
    {
        const CString path = File(name);
        EXPECT_TRUE(SolidPicture(width, height, color).Save(path, DWORD(type))) << name;
        return path;
    }
    static COLORREF CentreColour(CDibImage* image)
    {
        RGBQUAD c = image->GetPixelColor(LONG(image->GetWidth() / 2), LONG(image->GetHeight() / 2));
        return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
    }
    static CString Filter() { return L"所有文件 (*.*)|*.*||"; }

    testsupport::TempDir m_dir;
};

// The middle of a prompt's window against its owner's, the main window.
template <class Prompt>
void ExpectCentredOverMainWindow(BOOL open)
{
    CDrivenPrompt<Prompt> dlg(open, nullptr, nullptr, OFN_HIDEREADONLY, L"所有文件 (*.*)|*.*||");
    CPoint prompt, owner;
    dlg.m_steps = [&](CDrivenPrompt<Prompt>& shown) {
        CRect rect;
        ::GetWindowRect(shown.SystemDialog(), &rect);
        prompt = rect.CenterPoint();
        ::GetWindowRect(::GetWindow(shown.SystemDialog(), GW_OWNER), &rect);
        owner = rect.CenterPoint();
    };
    dlg.DoModal();
    EXPECT_NEAR(owner.x, prompt.x, 1);
    EXPECT_NEAR(owner.y, prompt.y, 1);
}

TEST_F(FilePreviewPromptTest, EveryPromptComesUpOverTheMiddleOfTheMainWindow)
{
    ExpectCentredOverMainWindow<CFileOpenPre>(TRUE);
    ExpectCentredOverMainWindow<CFileSavePre>(FALSE);
    ExpectCentredOverMainWindow<CFileDialogEx>(TRUE);
}

TEST_F(FilePreviewPromptTest, OpenPromptPreviewsEachNewlyChosenPictureAndClearsItForFilesItCannotRead)
{
    const CString red = WritePicture("red.png", 40, 20, RGB(220, 20, 20), 4);
    WritePicture("BLUE.JPG", 30, 30, RGB(20, 20, 220), 3);
    WriteBytes(File("bare"), ReadBytes(red));  // a picture, but no extension
    WriteBytes(File("broken.png"), "not a picture");

    // In order, in one dialog: what each choice leaves in the preview.
    struct Step {
        const char* name;
        int width;             // of the previewed picture; 0: none yet
        COLORREF colour;
        const char* recorded;  // the last previewed file afterwards
    } steps[] = {
        {"missing.png", 0, 0, nullptr},
        {"red.png", 40, RGB(220, 20, 20), "red.png"},
        {"bare", 40, RGB(220, 20, 20), "red.png"},          // never previewed, not recorded
        {"broken.png", 0, 0, "broken.png"},  // recorded, the preview cleared
        {"BLUE.JPG", 30, RGB(20, 20, 220), "BLUE.JPG"},      // upper-case extension
    };
    CDrivenPrompt<CFileOpenPre> dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, Filter());
    dlg.m_ofn.lpstrInitialDir = CString::FromUtf8(m_dir.Path().c_str());
    bool ran = false;
    dlg.m_steps = [&](CDrivenPrompt<CFileOpenPre>& prompt) {
        ran = true;
        prompt.GoTo(CString::FromUtf8(m_dir.Path().c_str()));
        CFilePreviewPanel& panel = prompt.Panel();
        EXPECT_FALSE(IsShown(panel.QualityList().m_hWnd));
        EXPECT_FALSE(IsShown(::GetDlgItem(prompt.m_hWnd, CFilePreviewPanel::kQualityLabelId)));
        for (const Step& step : steps) {
            prompt.Choose(CString::FromUtf8(step.name));
            const std::string name = step.name;
            EXPECT_EQ(step.recorded ? File(step.recorded) : CString(), panel.LastPreviewedPath()) << name;
            CDibImage* shown = panel.Preview().GetImage();
            if (!step.width) {
                EXPECT_TRUE(!shown || !shown->IsValid()) << name;
                continue;
            }
            ASSERT_TRUE(shown && shown->IsValid()) << name;
            EXPECT_EQ(DWORD(step.width), shown->GetWidth()) << name;
            const COLORREF seen = CentreColour(shown);
            EXPECT_NEAR(GetRValue(step.colour), GetRValue(seen), 8) << name;
            EXPECT_NEAR(GetBValue(step.colour), GetBValue(seen), 8) << name;
        }
        // Enter inside the added panel does not end the dialog.
        prompt.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_TRUE(::IsWindow(prompt.SystemDialog()));
        prompt.Choose(L"red.png");
        prompt.Close(IDOK);
    };
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(ran);
    EXPECT_EQ(red, dlg.GetPathName());
}

TEST_F(FilePreviewPromptTest, SavePromptOffersQualitiesFrom95AndTakesATypedOneFrom0To100)
{
    CDrivenPrompt<CFileSavePre> dlg(FALSE, L"jpg", nullptr, OFN_HIDEREADONLY, L"JPEG (*.jpg)|*.jpg||");
    dlg.m_ofn.lpstrInitialDir = CString::FromUtf8(m_dir.Path().c_str());
    struct Edit {
        const wchar_t* typed;  // null: choose the entry instead
        int entry;
        int quality;
        int selected;
    } edits[] = {
        {L"75", -1, 75, -1},   {L"300", -1, 100, 0}, {nullptr, 4, 80, 4},   {L"-5", -1, 100, 0},
        {L"", -1, 100, 0},     {nullptr, 11, 10, 11}, {L"abc", -1, 10, -1}, {L"60", -1, 60, -1},
    };
    dlg.m_steps = [&](CDrivenPrompt<CFileSavePre>& prompt) {
        CComboBox& list = prompt.Panel().QualityList();
        EXPECT_TRUE(IsShown(list.m_hWnd));
        ASSERT_EQ(12, list.GetCount());
        EXPECT_EQ(1, list.GetCurSel());
        EXPECT_EQ(95, prompt.GetJpegQuality());
        for (const Edit& edit : edits) {
            const std::string what = edit.typed ? CString(edit.typed).ToUtf8() : "entry " + std::to_string(edit.entry);
            WORD note = CBN_SELCHANGE;
            if (edit.typed) {
                list.SetWindowText(edit.typed);
                note = CBN_EDITCHANGE;
            } else {
                list.SetCurSel(edit.entry);
            }
            prompt.SendMessage(WM_COMMAND, MAKEWPARAM(CFilePreviewPanel::kQualityListId, note), LPARAM(list.m_hWnd));
            EXPECT_EQ(edit.quality, prompt.GetJpegQuality()) << what;
            if (edit.selected >= 0) {
                EXPECT_EQ(edit.selected, list.GetCurSel()) << what;
            }
        }
        // The added panel keeps its controls at the right edge as it grows.
        CRect client;
        prompt.GetClientRect(&client);
        prompt.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
        struct Placed {
            int id;
            RECT expected;
        } placed[] = {
            {CFilePreviewPanel::kPreviewId, {client.right - 238, 25, client.right - 14, 217}},
            {CFilePreviewPanel::kQualityListId, {client.right - 90, 222, client.right - 15, 0}},  // a drop-down's height is its own
            {CFilePreviewPanel::kSeparatorId, {client.right - 245, 5, client.right - 244, client.bottom - 42 + 5}},
        };
        for (const Placed& p : placed) {
            CRect rect;
            ::GetWindowRect(::GetDlgItem(prompt.m_hWnd, p.id), &rect);
            prompt.ScreenToClient(&rect);
            EXPECT_EQ(p.expected.left, rect.left) << p.id;
            EXPECT_EQ(p.expected.top, rect.top) << p.id;
            EXPECT_EQ(p.expected.right, rect.right) << p.id;
            if (p.expected.bottom) {
                EXPECT_EQ(p.expected.bottom, rect.bottom) << p.id;
            }
        }
        ::SetWindowTextW(NameBox(prompt.SystemDialog()), L"out.jpg");
        prompt.Close(IDOK);
    };
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(60, dlg.GetJpegQuality());
    // The system may start in the folder it last showed: only the name is ours.
    EXPECT_EQ(CString(L"out.jpg"), dlg.GetFileName());
}

// The quality list and its label show only while the chosen type may save a
// JPEG: not for GIF or PNG, for JPEG and for the row of every format (a
// typed ".jpg" saves a JPEG there), following each choice in the type list.
TEST_F(FilePreviewPromptTest, SavePromptOffersTheQualityOnlyWhileTheChosenTypeMaySaveAJpeg)
{
    CDrivenPrompt<CFileSavePre> dlg(FALSE, L"gif", nullptr, OFN_HIDEREADONLY,
                                    L"GIF (*.gif)|*.gif|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|PNG (*.png)|*.png|"
                                    L"所有格式|*.bmp;*.gif;*.jpg;*.png||");
    dlg.m_ofn.nFilterIndex = 1;
    dlg.m_steps = [&](CDrivenPrompt<CFileSavePre>& prompt) {
        const HWND list = prompt.Panel().QualityList().m_hWnd;
        const HWND label = ::GetDlgItem(prompt.m_hWnd, CFilePreviewPanel::kQualityLabelId);
        EXPECT_FALSE(IsShown(list)) << "GIF at the start";
        EXPECT_FALSE(IsShown(label)) << "GIF at the start";
        const HWND types = FindChild(prompt.SystemDialog(), 0x470, L"ComboBox");
        ASSERT_NE(nullptr, types);
        const struct {
            int row;  // from 0, as the type list counts
            bool offered;
        } choices[] = {{1, true}, {2, false}, {3, true}, {0, false}};
        for (const auto& c : choices) {
            // As a click in the dropped list gives them.
            ::SendMessageW(types, CB_SETCURSEL, WPARAM(c.row), 0);
            for (WORD note : {CBN_SELCHANGE, CBN_SELENDOK})
                ::SendMessageW(prompt.SystemDialog(), WM_COMMAND, MAKEWPARAM(0x470, note), LPARAM(types));
            EXPECT_EQ(DWORD(c.row + 1), prompt.m_ofn.nFilterIndex) << c.row;
            EXPECT_EQ(c.offered, IsShown(list)) << c.row;
            EXPECT_EQ(c.offered, IsShown(label)) << c.row;
        }
    };
    dlg.DoModal();
}

TEST_F(FilePreviewPromptTest, SavePromptShowsThePictureBeingSavedUntilAFileIsChosen)
{
    WritePicture("blue.png", 30, 30, RGB(20, 20, 220), 4);
    CDibImage saved = SolidPicture(500, 200, RGB(30, 160, 40));
    CDrivenPrompt<CFileSavePre> dlg(FALSE, L"png", nullptr, OFN_HIDEREADONLY, Filter());
    dlg.m_ofn.lpstrInitialDir = CString::FromUtf8(m_dir.Path().c_str());
    dlg.Panel().ShowFirst(&saved);
    bool ran = false;
    dlg.m_steps = [&](CDrivenPrompt<CFileSavePre>& prompt) {
        ran = true;
        prompt.GoTo(CString::FromUtf8(m_dir.Path().c_str()));
        CEffectPreviewWnd& preview = prompt.Panel().Preview();
        // A new name: no file to show, the picture being saved is there.
        prompt.Choose(L"new.png");
        CDibImage* shown = preview.GetImage();
        ASSERT_TRUE(shown && shown->IsValid()) << "the pane stayed empty";
        EXPECT_EQ(500u, shown->GetWidth());
        EXPECT_NEAR(160, GetGValue(CentreColour(shown)), 8);
        // Fitted into the pane (reduced: it is larger), which the layout gave
        // its size.
        CRect pane, fitted;
        preview.GetClientRect(&pane);
        preview.GetImageRect(&fitted);
        EXPECT_GT(pane.Width(), 100);
        EXPECT_GT(fitted.Width(), pane.Width() / 2);
        EXPECT_LE(fitted.Width(), pane.Width());
        // A chosen file takes its place.
        prompt.Choose(L"blue.png");
        shown = preview.GetImage();
        ASSERT_TRUE(shown && shown->IsValid());
        EXPECT_EQ(30u, shown->GetWidth());
    };
    dlg.DoModal();
    EXPECT_TRUE(ran);
}

TEST_F(FilePreviewPromptTest, ChoiceLongerThanTheNameBufferIsToldInsteadOfCancelledSilently)
{
    // The system refuses a name longer than the buffer the same way as a
    // long multiple selection; a short buffer shows it with a plain name.
    CDrivenPrompt<CFileOpenPre> dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, Filter());
    dlg.m_ofn.lpstrInitialDir = CString::FromUtf8(m_dir.Path().c_str());
    dlg.m_ofn.nMaxFile = 8;
    dlg.m_steps = [&](CDrivenPrompt<CFileOpenPre>& prompt) {
        ::SetWindowTextW(NameBox(prompt.SystemDialog()), L"a rather long name.png");
        prompt.Close(IDOK);
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    ASSERT_EQ(1u, g_shellApp.m_messages.size());
    EXPECT_EQ(g_messageText.GetText(L"FileDialogEx1"), g_shellApp.m_messages[0].text);

    // Cancel itself says nothing.
    g_shellApp.Clear();
    CDrivenPrompt<CFileOpenPre> cancelled(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, Filter());
    EXPECT_EQ(IDCANCEL, cancelled.DoModal());
    EXPECT_TRUE(g_shellApp.m_messages.empty());
}

}  // namespace
