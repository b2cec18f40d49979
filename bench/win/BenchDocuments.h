// The application, a view that draws nothing and a child frame for the
// timing programs that open photos as documents; include in one file of a
// program.
#pragma once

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

}  // namespace
