// The slider panels' test fixture: a document over a small patterned photo
// in its view, the panels opened as their menu commands open them, and
// helpers to type, click, tick and select.
#pragma once

#include "ShellTestApp.h"

#include "app/shell/win/PanelClasses.h"
#include "app/shell/win/ProgramPanels.h"
#include "document/win/DemoDoc.h"
#include "imagelib/DibImage.h"
#include "panels/win/SliderPanels.h"
#include "skin/win/SkinCheckBox.h"

#include <string>

namespace slidertest {

const int kPhotoWidth = 96, kPhotoHeight = 64;
// The lighting panel opens by its command (its template serves two).
const UINT kLightingCommand = 33005;

// Every pixel says where it is, so blurs, shifts and crops show.
inline CDibImage PatternPicture()
{
    CDibImage picture(DWORD(kPhotoWidth), DWORD(kPhotoHeight), 24);
    for (LONG y = 0; y < kPhotoHeight; ++y)
        for (LONG x = 0; x < kPhotoWidth; ++x) {
            const BYTE r = BYTE(x * 255 / kPhotoWidth), g = BYTE(y * 255 / kPhotoHeight);
            const BYTE b = BYTE((x / 8 + y / 8) % 2 ? 220 : 30);
            picture.SetPixelColor(x, y, RGBQUAD{b, g, r, 0});
        }
    return picture;
}

inline std::string Narrow(const CString& text) { return text.ToUtf8(); }

// Renders at opening: the first render, and one for each colour button's
// first colour.
inline int OpeningRenders(const SliderPanelSpec& spec)
{
    int renders = 1;
    for (const ExtraSpec& extra : spec.extras) renders += extra.kind == ExtraKind::Colour;
    return renders;
}

inline bool SamePixels(const CDibImage& a, const CDibImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBpp() != b.GetBpp()) return false;
    for (LONG y = 0; y < LONG(a.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(a.GetWidth()); ++x) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            if (p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue) return false;
        }
    return true;
}

class SliderPanelsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterProgramPanels();
        m_doc = OpenPicture(PatternPicture());
        ASSERT_NE(nullptr, m_doc);
        m_view = ViewOf(m_doc);
    }

    // By its panel id, or by its template's where the panel id differs.
    CSliderPanelDlg* Open(UINT id)
    {
        if (id == kLightingPanel) id = kLightingCommand;
        m_doc->OpenEffectPanel(int(id));
        return dynamic_cast<CSliderPanelDlg*>(m_view->GetPanel());
    }
    // The Gaussian blur panel made as `Panel`, opened over `picture`, which
    // becomes the test's photo.
    template <class Panel>
    CSliderPanelDlg* OpenGaussianAs(const CDibImage& picture)
    {
        RegisterPanelClass({"CDlgGaussianBlur",
                            [](CDemoDoc* doc, int sel, CWnd* view) -> CEffectPanelDlg* {
                                return new Panel(doc, sel, view);
                            },
                            nullptr});
        m_doc = OpenPicture(picture);
        m_view = ViewOf(m_doc);
        return Open(263);
    }
    // As a direct command closes it: the document's panel id back to 0.
    void Close() { m_doc->CloseEffectPanel(); }
    CDibImage* Photo() { return m_doc->GetBackgroundImage(); }
    int History() { return m_doc->m_layers.GetHistoryCount(); }
    static CString EditText(CSliderPanelDlg& panel, size_t row)
    {
        CString text;
        panel.Edit(row).GetWindowText(text);
        return text;
    }
    static void Type(CSliderPanelDlg& panel, size_t row, const wchar_t* text) { panel.Edit(row).SetWindowText(text); }
    static void Click(CSliderPanelDlg& panel, UINT id)
    {
        panel.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(::GetDlgItem(panel.m_hWnd, int(id))));
    }
    // A press and release on a control, as the mouse gives them.
    static void PressAndRelease(CWnd& control)
    {
        control.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        control.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    }
    static void Tick(CSliderPanelDlg& panel, CWnd& box)
    {
        static_cast<CSkinCheckBox&>(box).SetCheck(!static_cast<CSkinCheckBox&>(box).GetCheck());
        Click(panel, UINT(box.GetDlgCtrlID()));
    }
    void Select(const RECT& box)
    {
        Photo()->SelectionCreate();
        Photo()->SelectionAddRect(box);
    }

    CDemoDoc* m_doc = nullptr;
    CDemoView* m_view = nullptr;
};

}  // namespace slidertest
