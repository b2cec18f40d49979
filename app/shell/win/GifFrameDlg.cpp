/*
 * Builds a GIF animation out of documents already open in the program. Pictures registered with
 * AddOpenPicture fill one list box; OnInsert and OnDelete change the frame model m_frames, and
 * ShowFrames refills the second list box and the delay field from it. Frames refer to their
 * documents by pointer, and DocumentOf finds the document again among the registered ones, so
 * these must stay open while the dialog runs. OnOK asks for a path, then WriteFrames flattens the
 * documents and writes the file.
 */
#include "GifFrameDlg.h"

#include "app/win/LangText.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocShell.h"
#include "document/win/FileWorkProgress.h"
#include "imagelib/DibImage.h"
#include "res/resource.h"

#include <map>
#include <memory>

namespace {

// The save prompt's format: GIF.
constexpr int kGifType = 2;

// The combos' items in order: the first is the choice's default.
const wchar_t* const kLoopItems[] = {L"GifFrameDlg1", L"GifFrameDlg2"};          // 是, 否
// No comes first here, so Choice tests for item 1, whereas the loop combo has yes at item 0.
const wchar_t* const kTransparentItems[] = {L"GifFrameDlg2", L"GifFrameDlg1"};   // 否, 是

void FillCombo(CComboBox* combo, const wchar_t* const (&keys)[2])
{
    for (const wchar_t* key : keys) combo->AddString(g_messageText.GetText(key));
    combo->SetCurSel(0);
}

}  // namespace

BEGIN_MESSAGE_MAP(CGifFrameDlg, CZTDialog)
    ON_BN_CLICKED(IDC_GIF_INSERT, OnInsert)
    ON_BN_CLICKED(IDC_GIF_DELETE, OnDelete)
    ON_LBN_SELCHANGE(IDC_GIF_OPEN_PICTURES, OnOpenPictureChosen)
    ON_LBN_SELCHANGE(IDC_GIF_FRAMES, OnFrameChosen)
    ON_EN_CHANGE(IDC_GIF_DELAY, OnDelayChanged)
END_MESSAGE_MAP()

CGifFrameDlg::CGifFrameDlg(CWnd* pParent) : CZTDialog(IDD_GIFANIMATION, pParent) {}

void CGifFrameDlg::AddOpenPicture(const CString& title, CDemoDoc* doc) { m_openPictures.push_back({title, doc}); }

void CGifFrameDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GIF_PREVIEW, m_preview);
}

BOOL CGifFrameDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    CListBox* open = static_cast<CListBox*>(GetDlgItem(IDC_GIF_OPEN_PICTURES));
    for (size_t i = 0; i < m_openPictures.size(); ++i) {
        const int item = open->AddString(m_openPictures[i].first);
        // The index into m_openPictures travels with the row; OnInsert reads it back.
        open->SetItemData(item, DWORD_PTR(i));
    }
    FillCombo(static_cast<CComboBox*>(GetDlgItem(IDC_GIF_LOOP)), kLoopItems);
    FillCombo(static_cast<CComboBox*>(GetDlgItem(IDC_GIF_TRANSPARENT)), kTransparentItems);
    if (!m_openPictures.empty()) {
        open->SetCurSel(0);
        ShowPreview(m_openPictures[0].second);
    }
    return TRUE;
}

GifAnimationChoice CGifFrameDlg::Choice() const
{
    GifAnimationChoice choice;
    choice.loop = static_cast<CComboBox*>(GetDlgItem(IDC_GIF_LOOP))->GetCurSel() == 0;
    choice.transparent = static_cast<CComboBox*>(GetDlgItem(IDC_GIF_TRANSPARENT))->GetCurSel() == 1;
    return choice;
}

void CGifFrameDlg::OnInsert()
{
    CListBox* open = static_cast<CListBox*>(GetDlgItem(IDC_GIF_OPEN_PICTURES));
    const int chosen = open->GetCurSel();
    if (chosen == LB_ERR) return;
    const size_t index = size_t(open->GetItemData(chosen));
    if (index >= m_openPictures.size()) return;
    // Tested before Insert so that a full list gets a message with the limit in it.
    if (m_frames.Full()) {
        CString text;
        text.Format(g_messageText.GetText(L"GifFrameDlg4"), CGifFrameList::kMaxFrames);
        GetAppShell().MessageBox(text, MB_OK | MB_ICONWARNING);
        return;
    }
    if (m_frames.Insert(m_openPictures[index].second)) ShowFrames();
}

void CGifFrameDlg::OnDelete()
{
    if (m_frames.RemoveChosen()) ShowFrames();
}

void CGifFrameDlg::OnOpenPictureChosen()
{
    const int chosen = static_cast<CListBox*>(GetDlgItem(IDC_GIF_OPEN_PICTURES))->GetCurSel();
    if (chosen >= 0 && size_t(chosen) < m_openPictures.size()) ShowPreview(m_openPictures[size_t(chosen)].second);
}

void CGifFrameDlg::OnFrameChosen()
{
    // The row number is passed on as the frame's index, so ShowFrames must list the frames in
    // model order, one row each.
    m_frames.Choose(static_cast<CListBox*>(GetDlgItem(IDC_GIF_FRAMES))->GetCurSel());
    ShowFrames();
    ShowPreview(m_frames.ChosenPicture());
}

void CGifFrameDlg::OnDelayChanged()
{
    // SetDlgItemInt in ShowFrames raises EN_CHANGE as well; without this test the displayed number
    // would be written back as if it had been typed.
    if (m_bShowing) return;
    CString text;
    GetDlgItemText(IDC_GIF_DELAY, text);
    m_frames.SetChosenDelay(text);
}

void CGifFrameDlg::ShowFrames()
{
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_GIF_FRAMES));
    list->ResetContent();
    for (const CGifFrameList::Frame& frame : m_frames.Frames()) {
        // A frame takes the title of the registered document with the same pointer. Each document
        // should be registered once: a second entry would give its frames two rows and shift the
        // indexes below.
        for (const auto& open : m_openPictures)
            if (open.second == frame.picture) list->AddString(open.first);
    }
    // ResetContent dropped the selection, so it is restored from the model; -1 leaves no row
    // selected.
    list->SetCurSel(m_frames.Chosen());
    m_bShowing = TRUE;
    if (m_frames.Chosen() >= 0)
        SetDlgItemInt(IDC_GIF_DELAY, UINT(m_frames.Frames()[m_frames.Chosen()].delay), FALSE);
    else
        SetDlgItemInt(IDC_GIF_DELAY, 0, FALSE);
    m_bShowing = FALSE;
}

void CGifFrameDlg::ShowPreview(const void* picture)
{
    CDemoDoc* doc = DocumentOf(picture);
    CDibImage* shown = doc ? doc->GetBackgroundDisplayImage() : nullptr;
    // With nothing to show, the preview keeps the picture it had.
    if (!shown || !m_preview.GetSafeHwnd()) return;
    m_preview.SetPreviewImage(shown, 1);
    m_preview.FitImageToWindow();
}

// Gives null for a pointer that was not registered, which the callers test before using the
// document.
CDemoDoc* CGifFrameDlg::DocumentOf(const void* picture) const
{
    for (const auto& open : m_openPictures)
        if (open.second == picture) return open.second;
    return nullptr;
}

BOOL CGifFrameDlg::WriteFrames(const CString& path, CString* error)
{
    // The bottom bar shows how far the frames are made and written, and the
    // dialog and the main window stay painted meanwhile.
    CFileWorkProgress progress(this);
    // A document shown by several frames is flattened once.
    std::map<const void*, std::unique_ptr<CDibImage>> flattened;
    // These entries point to images owned by flattened, which therefore has to live until
    // WriteGifAnimation returns. Frames A, B, A make two flattened images and three entries, the
    // first and third sharing one.
    std::vector<GifAnimationFrame> frames;
    for (const CGifFrameList::Frame& frame : m_frames.Frames()) {
        std::unique_ptr<CDibImage>& picture = flattened[frame.picture];
        if (!picture) {
            picture.reset(new CDibImage());
            // When no document is found, the frame gets an empty image rather than a null pointer.
            CDemoDoc* doc = DocumentOf(frame.picture);
            if (doc) doc->m_layers.Flatten(picture.get(), TRUE);
        }
        frames.push_back({picture.get(), frame.delay});
    }
    return WriteGifAnimation(path, frames, Choice(), error);
}

void CGifFrameDlg::OnOK()
{
    if (m_frames.Frames().empty()) {
        GetAppShell().MessageBox(g_messageText.GetText(L"GifFrameDlg3"), MB_OK | MB_ICONWARNING);
        return;
    }
    CString path;
    int type = kGifType;
    if (!GetAppShell().PromptFileName(path, 0, OFN_PATHMUSTEXIST, FALSE, &type)) return;
    CString error;
    if (!WriteFrames(path, &error)) {
        GetAppShell().MessageBox(error, MB_OK | MB_ICONERROR);
        return;
    }
    // Set only after a successful write, so a cancelled prompt or a failure leaves WrittenPath as
    // it was.
    m_strWritten = path;
    CZTDialog::OnOK();
}
