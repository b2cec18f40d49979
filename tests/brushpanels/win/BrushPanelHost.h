// The brush panels' test host: a photo document in its own window with a
// plain view, the program folder this build wrote (skins, star textures,
// texts), a panel made over the view as the view's factory makes it, and
// helpers to drive its canvas with the mouse and read pictures back.
#pragma once

#include "document/win/DemoDoc.h"
#include "document/win/DemoDocShell.h"
#include "imagelib/DibImage.h"
#include "panels/win/EffectPanelDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brushtest {

// Records message boxes instead of showing them.
class CQuietShell : public CAppShell {
public:
    std::vector<CString> m_messages;
    int MessageBox(LPCTSTR text, UINT, LPCTSTR) override
    {
        m_messages.push_back(text);
        return IDOK;
    }
};

inline RGBQUAD Quad(COLORREF c) { return RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0}; }
inline COLORREF ColorAt(const CDibImage& image, LONG x, LONG yFromTop)
{
    const RGBQUAD q = image.GetPixelColor(x, LONG(image.GetHeight()) - 1 - yFromTop);
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}
CDibImage SolidPicture(int w, int h, COLORREF color);
// Colour and alpha equal everywhere.
::testing::AssertionResult SamePicture(const CDibImage& a, const CDibImage& b);

class BrushPanelTest : public ::testing::Test {
protected:
    static constexpr int kPanelWidth = 640, kPanelHeight = 520;

    void SetUp() override;
    void TearDown() override;

    // A document over the picture, with its view.
    void OpenPhoto(const CDibImage& picture);
    // The panel made, created on its template over the view, started and
    // placed as the view does it.
    template <class Panel>
    Panel* OpenPanel(UINT templateId, int previewSelection)
    {
        auto panel = std::make_unique<Panel>(m_doc, 0, previewSelection, m_view);
        if (!panel->Create(templateId, m_view)) return nullptr;
        panel->InitPanel();
        panel->Place(CRect(0, 0, kPanelWidth, kPanelHeight));
        Panel* made = panel.get();
        m_panel = std::move(panel);
        return made;
    }
    void ClosePanel() { m_panel.reset(); }
    CDibImage* Photo() { return m_doc->GetBackgroundImage(); }
    int History() { return m_doc->m_layers.GetHistoryCount(); }
    CString LastStepName();
    void Click(UINT id);
    // A drag through client points of a window, pressed at the first and
    // released at the last.
    static void Drag(CWnd& wnd, const std::vector<CPoint>& points);
    // The client point over picture pixel (x, y from the top) of a picture
    // drawn into `imageRect` at `zoom`.
    static CPoint ClientOf(const CRect& imageRect, float zoom, float x, float yFromTop);

    CQuietShell m_shell;
    CDemoDoc* m_doc = nullptr;
    CView* m_view = nullptr;
    std::unique_ptr<CEffectPanelDlg> m_panel;
};

}  // namespace brushtest
