// The application, a view that draws nothing, a child frame and the main
// frame for the timing programs that open photos as documents; include in
// one file of a program.
#pragma once

#include "document/win/DemoDoc.h"
#include "framework/win/AfxWin.h"

namespace {

class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp(L"Tulvane") {}
};

CBenchApp g_app;

class CBenchView : public CView {
    DECLARE_DYNCREATE(CBenchView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CBenchView, CView)

class CBenchChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CBenchChild)
};
IMPLEMENT_DYNCREATE(CBenchChild, CMDIChildWnd)

// The photo document template, added to the application, and a shown main
// frame of that size; null when the frame cannot be made.
CMultiDocTemplate* StartDocuments(const RECT& frameRect)
{
    CMultiDocTemplate* docTemplate = new CMultiDocTemplate(0, RUNTIME_CLASS(CDemoDoc), RUNTIME_CLASS(CBenchChild),
                                                           RUNTIME_CLASS(CBenchView));
    g_app.AddDocTemplate(docTemplate);
    CMDIFrameWnd* frame = new CMDIFrameWnd;
    if (!frame->Create(nullptr, L"Tulvane", WS_OVERLAPPEDWINDOW, frameRect)) return nullptr;
    g_app.m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    return docTemplate;
}

// A 1200 x 800 view that the layers paint into, as the photo window's
// memory DC is.
class CBenchScreen {
public:
    CBenchScreen()
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 1200, -800, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        m_dc.Attach(CreateCompatibleDC(NULL));
        m_bitmap = CreateDIBSection(m_dc.GetSafeHdc(), &bmi, DIB_RGB_COLORS, &bits, NULL, 0);
        m_old = SelectObject(m_dc.GetSafeHdc(), m_bitmap);
    }
    ~CBenchScreen()
    {
        SelectObject(m_dc.GetSafeHdc(), m_old);
        DeleteObject(m_bitmap);
    }
    void Paint(CLayerStack& layers) { layers.DrawLayers(&m_dc); }

private:
    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

// A photo saved as a PNG in the temporary folder (its path in `source`, for
// the caller to delete) and opened as a document in a shown main frame of
// that size, with its view; null members when a step failed.
struct BenchDocument {
    CDemoDoc* doc = nullptr;
    CView* view = nullptr;
};
inline BenchDocument OpenPhotoDocument(CDibImage& photo, const RECT& frameRect, CString* source)
{
    wchar_t folder[MAX_PATH] = {0}, name[MAX_PATH] = {0};
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"tlv", 0, name);
    DeleteFileW(name);  // only its unique name is wanted
    *source = CString(name) + L".png";
    BenchDocument opened;
    if (!photo.Save(*source, 4)) return opened;
    CMultiDocTemplate* docTemplate = StartDocuments(frameRect);
    if (!docTemplate) return opened;
    opened.doc = DYNAMIC_DOWNCAST(CDemoDoc, docTemplate->OpenDocumentFile(*source));
    if (!opened.doc) return opened;
    POSITION pos = opened.doc->GetFirstViewPosition();
    opened.view = opened.doc->GetNextView(pos);
    return opened;
}

}  // namespace
