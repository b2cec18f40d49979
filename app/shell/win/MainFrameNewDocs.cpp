// The main frame's new documents from outside the files: the clipboard, the
// screen, a new collage board, the scanner, a tool dialog's result and the
// companion program's buffer. Each picture is made first; a source that
// gives none leaves no empty window behind.
#include "MainFrame.h"

#include "CaptureDlg.h"
#include "DemoApp.h"
#include "app/shell/ScreenCaptureRules.h"
#include "app/win/LangText.h"
#include "document/LayerDragData.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocShell.h"
#include "document/win/DemoDocToolDialogs.h"
#include "document/win/LayerDragBlock.h"
#include "framework/win/AfxGdi.h"
#include "imagelib/DibImage.h"


namespace {

// The clipboard open for as long as the object lives.
class CClipboardOpen {
public:
    // OpenClipboard fails while another window holds the clipboard, so its answer is kept and the
    // destructor closes only what was opened here.
    explicit CClipboardOpen(HWND owner) : m_open(::OpenClipboard(owner) != FALSE) {}
    ~CClipboardOpen()
    {
        if (m_open) ::CloseClipboard();
    }
    // A copy would close the clipboard a second time, possibly while the first object still relies
    // on it.
    CClipboardOpen(const CClipboardOpen&) = delete;
    CClipboardOpen& operator=(const CClipboardOpen&) = delete;
    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

// The window's pixels on the screen, copied from its own drawing surface
// while it is put on top for the copy.
BOOL CaptureWindow(HWND window, CDibImage& picture)
{
    RECT rect = {};
    CaptureArea area;
    // Failing here returns before the window's place in the stacking order has been touched.
    if (!::GetWindowRect(window, &rect) ||
        !ClipCaptureArea(rect, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), area))
        return FALSE;
    // With these flags SetWindowPos changes the stacking order alone: the window is neither moved,
    // resized nor activated.
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, keep);
    CBitmap bitmap;
    {
        // The inner block ends the selection and releases the device contexts before the bitmap's
        // handle is read below. A null window gives the context of the whole screen.
        CWindowDC screen(nullptr), source(CWnd::FromHandle(window));
        CDC memory;
        if (screen.GetSafeHdc() && source.GetSafeHdc() && memory.CreateCompatibleDC(&screen) &&
            bitmap.CreateCompatibleBitmap(&screen, area.width, area.height)) {
            CDCSelect select(memory, bitmap);
            memory.BitBlt(0, 0, area.width, area.height, &source, area.sourceX, area.sourceY, SRCCOPY);
        }
    }
    ::SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
    // No handle means that a device context or the bitmap could not be made. The check waits until
    // the topmost state has been taken back, so this exit doesn't leave the window on top.
    if (!bitmap.GetSafeHandle()) return FALSE;
    picture.CreateFromHBITMAP(HBITMAP(bitmap.GetSafeHandle()));
    return picture.IsValid();
}

BOOL MakeCollageBoard(const CollageBoardChoice& choice, CDibImage& board)
{
    // The sizes are signed but are cast to DWORD below, where -1 would become 4294967295.
    if (choice.width < 1 || choice.height < 1) return FALSE;
    CDibImage filled(DWORD(choice.width), DWORD(choice.height), 24);
    if (!filled.IsValid()) return FALSE;
    for (LONG y = 0; y < choice.height; ++y)
        for (LONG x = 0; x < choice.width; ++x) filled.SetPixelColor(x, y, choice.color);
    // The alpha channel is created first, then filled with one value, so the whole board has the
    // same opacity.
    filled.AlphaCreate();
    filled.AlphaSet(CollageAlpha(choice.opacityPercent));
    // Assigned only at the end, so a failure leaves the caller's picture as it was.
    board = filled;
    return TRUE;
}

}  // namespace

CDemoDoc* CMainFrame::OpenPicture(const CDibImage& picture, const CString& title)
{
    CDemoApp* app = dynamic_cast<CDemoApp*>(AfxGetApp());
    return app ? OpenPictureDocument(app->DocTemplate(), picture, title) : nullptr;
}

// The title takes the shared counter's present value, and the counter moves on only if a document
// opened. With the counter at 3, a failed attempt leaves 3 for the next picture.
CDemoDoc* CMainFrame::OpenCountedPicture(const CDibImage& picture, LPCTSTR titleKey)
{
    int& counter = GetAppShell().m_nNewPictureCount;
    CString title;
    title.Format(g_messageText.GetText(titleKey), counter);
    CDemoDoc* doc = OpenPicture(picture, title);
    if (doc) ++counter;
    return doc;
}

// The caller must have the clipboard open, as OnPaste does. The data handle stays the clipboard's
// property, so it is unlocked here but not freed.
BOOL CMainFrame::PastedDocumentPicture(CDibImage& picture)
{
    HANDLE data = ::GetClipboardData(LayerDragFormat());
    const void* block = data ? ::GlobalLock(data) : nullptr;
    if (!block) return FALSE;
    // The layer drag's block: another program's bytes, or a closed
    // document's, name nothing.
    uint64_t serial = 0;
    // The serial is read out while the block is locked; after the unlock the block pointer must
    // not be used.
    const bool named = ReadLayerDragData(block, ::GlobalSize(data), ::GetCurrentProcessId(), &serial);
    ::GlobalUnlock(data);
    const CDemoDoc* source = named ? FindDocument(serial) : nullptr;
    const CDibImage* image = source ? source->GetBackgroundImage() : nullptr;
    if (!image) return FALSE;
    picture = *image;
    return picture.IsValid();
}

void CMainFrame::OnPaste()
{
    CDibImage picture;
    {
        // The scope closes the clipboard before the document is opened, by which time the picture
        // has been taken out of it.
        CClipboardOpen clipboard(m_hWnd);
        if (!clipboard.IsOpen()) return;
        // A document of this program is tried first; the general CF_DIB format serves when that
        // gives no picture.
        if (!PastedDocumentPicture(picture)) {
            HANDLE dib = ::GetClipboardData(CF_DIB);
            if (!dib || !picture.CreateFromHANDLE(dib)) return;
        }
    }
    OpenCountedPicture(picture, L"MainFrame5");
}

void CMainFrame::OnUpdatePaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(::IsClipboardFormatAvailable(CF_DIB) || ::IsClipboardFormatAvailable(LayerDragFormat()));
}

BOOL CMainFrame::AskCaptureWindow(HWND& window)
{
    CCaptureDlg dlg(this);
    if (dlg.DoModal() != IDOK) return FALSE;
    window = dlg.m_hChosen;
    return TRUE;
}

void CMainFrame::OnScreenCapture()
{
    HWND window = nullptr;
    // The chosen window may have closed while the picker was up.
    if (!AskCaptureWindow(window) || !::IsWindow(window)) return;
    CDibImage picture;
    // The result is held back until the main frame has been raised again, because the capture
    // leaves the other window above the ordinary ones even when it fails.
    const BOOL captured = CaptureWindow(window, picture);
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (captured) OpenCountedPicture(picture, L"MainFrame9");
}

void CMainFrame::OnNewCollageBoard()
{
    CollageBoardChoice choice;
    CDibImage board;
    if (!GetToolDialogProvider().AskCollageBoard(choice) || !MakeCollageBoard(choice, board)) return;
    CString title;
    title.Format(g_messageText.GetText(L"CollageBoard1"), m_nCollageCount);
    if (!OpenPicture(board, title)) return;
    // Boards are titled from their own counter but also advance the shared one. With 2 and 5, the
    // board is titled with 2 and the counters become 3 and 6.
    ++m_nCollageCount;
    ++GetAppShell().m_nNewPictureCount;
}

void CMainFrame::OnBatchJpeg() { GetToolDialogProvider().RunDialog(ToolDialogRequest{IDD_TOOL_PIC_TO_ALL}); }

void CMainFrame::OpenImageAsDocument(const CDibImage* image)
{
    if (image && image->IsValid()) OpenCountedPicture(*image, L"MainFrame15");
}

CDemoDoc* CMainFrame::OpenScannedPicture(HANDLE dib)
{
    CDibImage picture;
    if (!dib || !picture.CreateFromHANDLE(dib)) return nullptr;
    return OpenCountedPicture(picture, L"MainFrame8");
}

void CMainFrame::CopyImage(HANDLE dib, const twain::TW_IMAGEINFO&) { OpenScannedPicture(dib); }

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    // While the source is enabled, ProcessMessage alone decides whether the message is consumed;
    // the base class's translation is skipped.
    if (IsSourceEnabled()) return ProcessMessage(*pMsg);
    return CZTMainFrame::PreTranslateMessage(pMsg);
}

void CMainFrame::OnTwainSelectSource() { SelectSource(); }

void CMainFrame::OnTwainAcquire() { Acquire(-1); }

void CMainFrame::OnCompanionImport() { CDemoDoc::RunCompanionImport(); }

void CMainFrame::OnCompanionInfo() { GetAppShell().ShowCompanionInfo(); }
