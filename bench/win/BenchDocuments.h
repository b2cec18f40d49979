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

}  // namespace
