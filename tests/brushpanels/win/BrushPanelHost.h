// The brush panels' test host: photo documents in the program's own views
// (the shell tests' application), a program folder holding the checkerboard
// and star textures this build wrote, the panels opened as their menu
// commands open them, and helpers to drive a canvas with the mouse and read
// pictures back.
#pragma once

#include "ShellTestApp.h"

#include "app/shell/win/DemoView.h"
#include "document/win/DemoDoc.h"
#include "imagelib/DibImage.h"
#include "panels/win/EffectPanelDlg.h"

#include <gtest/gtest.h>

#include <vector>

namespace brushtest {

inline RGBQUAD Quad(COLORREF c) { return RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0}; }
// Colour and alpha equal everywhere.
::testing::AssertionResult SamePicture(const CDibImage& a, const CDibImage& b);

class BrushPanelTest : public ShellTest {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    // A document over the picture, with its view.
    void OpenPhoto(const CDibImage& picture);
    // The panel of that id, opened as its menu command opens it; null when
    // another kind shows.
    template <class Panel>
    Panel* OpenPanel(UINT panelId)
    {
        m_doc->OpenEffectPanel(int(panelId));
        return dynamic_cast<Panel*>(m_view->GetPanel());
    }
    void ClosePanel() { m_doc->CloseEffectPanel(); }
    CEffectPanelDlg* Panel() { return m_view->GetPanel(); }
    CDibImage* Photo() { return m_doc->GetBackgroundImage(); }
    int History() { return m_doc->m_layers.GetHistoryCount(); }
    CString LastStepName();
    // A BN_CLICKED of the open panel's control.
    void Click(UINT id);
    // A drag through client points of a window, pressed at the first and
    // released at the last.
    static void Drag(CWnd& wnd, const std::vector<CPoint>& points);
    // The client point over picture pixel (x, y from the top) of a picture
    // drawn into `imageRect` at `zoom`.
    static CPoint ClientOf(const CRect& imageRect, float zoom, float x, float yFromTop);

    CDemoDoc* m_doc = nullptr;
    CDemoView* m_view = nullptr;
};

}  // namespace brushtest
