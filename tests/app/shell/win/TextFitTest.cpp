// Every label, note, check box, radio button and single-line edit shows its
// whole text at the program's font: measured inside its own control, and
// not run under a sibling drawn over it. Two tables: every dialog template
// of the program's resources as the template gives it, and every panel of
// the panel table as the program lays it out over a photo. A text's height
// is where its last line's ink ends, not the font's whole line: a label one
// line high may be shorter than the line spacing and still show its glyphs,
// while a text broken onto a second line its control has no room for is cut.
#include "ShellTestApp.h"

#include "app/shell/PanelTable.h"
#include "app/shell/win/ProgramPanels.h"
#include "panels/win/EffectPanelDlg.h"
#include "win/GdiCanvas.h"
#include "win/TestWindow.h"
#include "Utf8Text.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// The room a check box's or radio button's box and gap take before its text.
const int kBoxAllowance = 16;
// A group box's caption starts this far in and needs as much after it.
const int kGroupCaptionAllowance = 16;

using testsupport::Narrow;

CString ClassOf(HWND wnd)
{
    wchar_t name[64] = {};
    ::GetClassNameW(wnd, name, 64);
    return name;
}

CString TextOf(HWND wnd)
{
    const int length = ::GetWindowTextLengthW(wnd);
    std::wstring text(size_t(length) + 1, L'\0');
    ::GetWindowTextW(wnd, &text[0], length + 1);
    text.resize(size_t(length));
    return text.c_str();
}

// A control's text drawn as the control breaks it into lines, black on
// white, with room beside and below for ink that hangs out of its lines.
class TextInk {
public:
    TextInk(const CString& text, HGDIOBJ font, int width, const RECT& calc, UINT format)
        : m_canvas(std::max(width, int(calc.right)) + 8, int(calc.bottom) * 2 + 8)
    {
        m_canvas.Fill(0xFFFFFF);
        const HGDIOBJ old = font ? ::SelectObject(m_canvas.Dc(), font) : nullptr;
        ::SetBkMode(m_canvas.Dc(), TRANSPARENT);
        ::SetTextColor(m_canvas.Dc(), RGB(0, 0, 0));
        RECT draw = {0, 0, width, m_canvas.Height()};
        ::DrawTextW(m_canvas.Dc(), text, text.GetLength(), &draw, format);
        if (old) ::SelectObject(m_canvas.Dc(), old);
    }
    // How far down the ink reaches; 0 for text with no ink.
    int Bottom() const
    {
        for (int y = m_canvas.Height() - 1; y >= 0; --y)
            if (AnyIn(0, y, m_canvas.Width(), y + 1)) return y + 1;
        return 0;
    }
    // Whether any ink lies in the rectangle (the text's own coordinates):
    // a pixel at least half dark, not the faint edge smoothing leaves
    // beside a stroke.
    bool AnyIn(int left, int top, int right, int bottom) const
    {
        for (int y = std::max(0, top); y < std::min(bottom, m_canvas.Height()); ++y)
            for (int x = std::max(0, left); x < std::min(right, m_canvas.Width()); ++x) {
                const uint32_t rgb = m_canvas.At(x, y);
                if (std::max({rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF}) < 128) return true;
            }
        return false;
    }

private:
    testsupport::GdiCanvas m_canvas;
};

// What a control's text needs in its client: its width (as the font
// advances it) and how far down its ink reaches, the room it has, where
// the text starts in the client and its ink; false for controls that draw
// no text of their own.
struct Need {
    CSize text;
    CSize room;
    int leading = 0;
    std::unique_ptr<TextInk> ink;
};

bool Measure(HWND control, Need* need)
{
    const CString cls = ClassOf(control);
    const LONG style = ::GetWindowLongW(control, GWL_STYLE);
    const CString text = TextOf(control);
    if (text.IsEmpty() || !(style & WS_VISIBLE)) return false;
    UINT format = DT_NOPREFIX;
    int allowance = 0, leading = 0;
    if (cls.CompareNoCase(L"Static") == 0) {
        const LONG kind = style & SS_TYPEMASK;
        if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT && kind != SS_LEFTNOWORDWRAP && kind != SS_SIMPLE)
            return false;
        format |= kind == SS_LEFTNOWORDWRAP || kind == SS_SIMPLE ? DT_SINGLELINE : DT_WORDBREAK | DT_EDITCONTROL;
    } else if (cls.CompareNoCase(L"Button") == 0) {
        const LONG kind = style & BS_TYPEMASK;
        if (kind == BS_GROUPBOX) {
            allowance = kGroupCaptionAllowance;
            leading = allowance / 2;
        } else if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE ||
                   kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) {
            allowance = leading = kBoxAllowance;
        } else {
            return false;  // push buttons and owner-drawn ones lay out their own captions
        }
        format |= DT_SINGLELINE;
    } else if (cls.CompareNoCase(L"Edit") == 0) {
        if (style & ES_MULTILINE) return false;
        const DWORD margins = DWORD(::SendMessageW(control, EM_GETMARGINS, 0, 0));
        allowance = LOWORD(margins) + HIWORD(margins) + 2;
        leading = LOWORD(margins) + 1;
        format |= DT_SINGLELINE;
    } else {
        return false;
    }
    RECT client;
    ::GetClientRect(control, &client);
    HDC dc = ::GetDC(control);
    const HGDIOBJ font = HGDIOBJ(::SendMessageW(control, WM_GETFONT, 0, 0));
    const HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    const int width = std::max(1, int(client.right) - allowance);
    RECT calc = {0, 0, width, 0};
    ::DrawTextW(dc, text, text.GetLength(), &calc, format | DT_CALCRECT);
    if (old) ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    need->ink = std::make_unique<TextInk>(text, font, width, calc, format);
    need->text = CSize(calc.right - calc.left + allowance, need->ink->Bottom());
    need->room = CSize(client.right, client.bottom);
    need->leading = leading;
    return true;
}

// A visible sibling drawn over some of the text's ink (not one that holds
// the whole control, as a group box or a frame does); null when none. Ink,
// not the text's extent: a caption may leave blanks for a control to sit in.
HWND Covering(HWND control, const Need& need)
{
    HWND parent = ::GetParent(control);
    RECT own;
    ::GetWindowRect(control, &own);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&own), 2);
    // The text's origin on the parent.
    POINT origin = {need.leading, 0};
    ::MapWindowPoints(control, parent, &origin, 1);
    for (HWND sibling = ::GetWindow(parent, GW_CHILD); sibling; sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling == control || !::IsWindowVisible(sibling)) continue;
        RECT other, holds;
        ::GetWindowRect(sibling, &other);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&other), 2);
        ::UnionRect(&holds, &other, &own);
        if (::EqualRect(&holds, &other)) continue;
        if (need.ink->AnyIn(other.left - origin.x, other.top - origin.y, other.right - origin.x,
                            other.bottom - origin.y))
            return sibling;
    }
    return nullptr;
}

// Every text of the window's controls (at any depth) that does not fit,
// one line each: where, the text, what it needs and what it has.
std::vector<std::string> CutTexts(HWND window, const std::string& where)
{
    std::vector<std::string> cuts;
    struct Walk {
        HWND window;
        const std::string& where;
        std::vector<std::string>& cuts;
    } walk{window, where, cuts};
    ::EnumChildWindows(
        window,
        [](HWND control, LPARAM data) -> BOOL {
            Walk& w = *reinterpret_cast<Walk*>(data);
            Need need;
            if (!::IsWindowVisible(control) || !Measure(control, &need)) return TRUE;
            const std::string name = w.where + " control " + std::to_string(::GetDlgCtrlID(control)) + " \"" +
                                     Narrow(TextOf(control)) + "\"";
            if (need.text.cx > need.room.cx || need.text.cy > need.room.cy) {
                w.cuts.push_back(name + " needs " + std::to_string(need.text.cx) + " x " +
                                 std::to_string(need.text.cy) + ", has " + std::to_string(need.room.cx) + " x " +
                                 std::to_string(need.room.cy));
                return TRUE;
            }
            if (HWND over = Covering(control, need))
                w.cuts.push_back(name + " runs under control " + std::to_string(::GetDlgCtrlID(over)));
            return TRUE;
        },
        LPARAM(&walk));
    return cuts;
}

INT_PTR CALLBACK PlainDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

BOOL CALLBACK CollectTemplate(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR ids)
{
    if (IS_INTRESOURCE(name)) reinterpret_cast<std::vector<UINT>*>(ids)->push_back(UINT(ULONG_PTR(name)));
    return TRUE;
}

class TextFitTest : public ShellTest {};

TEST_F(TextFitTest, EveryDialogTemplateShowsItsTextsWhole)
{
    HMODULE module = ::GetModuleHandleW(nullptr);
    std::vector<UINT> templates;
    ::EnumResourceNamesW(module, RT_DIALOG, &CollectTemplate, LONG_PTR(&templates));
    ASSERT_GT(templates.size(), 100u) << "the program's dialog templates are not in the test program";
    // Some templates hold windows of the framework's own classes.
    AfxEndDeferRegisterClass();
    // A hidden top-level window holds the child templates.
    testsupport::TestWindow host(800, 600, [](HDC, const RECT&) {});
    std::vector<std::string> cuts;
    for (UINT id : templates) {
        HWND dialog = ::CreateDialogParamW(module, MAKEINTRESOURCEW(id), host.Handle(), &PlainDialog, 0);
        if (!dialog) {
            cuts.push_back("template " + std::to_string(id) + " could not be made");
            continue;
        }
        ::ShowWindow(dialog, SW_SHOWNA);
        for (std::string& cut : CutTexts(dialog, "template " + std::to_string(id))) cuts.push_back(std::move(cut));
        ::DestroyWindow(dialog);
    }
    std::string all;
    for (const std::string& cut : cuts) all += cut + "\n";
    EXPECT_TRUE(cuts.empty()) << all;
}

TEST_F(TextFitTest, EveryPanelShowsItsTextsWholeAsTheProgramLaysItOut)
{
    RegisterProgramPanels();
    CDemoDoc* doc = OpenPicture(SolidPicture(320, 240, RGB(90, 120, 150)));
    ASSERT_NE(nullptr, doc);
    CDemoView* view = ViewOf(doc);
    std::vector<std::string> cuts;
    int opened = 0;
    for (UINT id = 1; id < 0x10000; ++id) {
        if (!FindPanelSpec(id)) continue;
        doc->OpenEffectPanel(int(id));
        CEffectPanelDlg* panel = view->GetPanel();
        if (!panel) continue;
        ++opened;
        testsupport::PumpPending();
        for (std::string& cut : CutTexts(panel->m_hWnd, "panel " + std::to_string(id))) cuts.push_back(std::move(cut));
        doc->CloseEffectPanel();
        testsupport::PumpPending();
    }
    EXPECT_GT(opened, 60) << "too few panels opened";
    std::string all;
    for (const std::string& cut : cuts) all += cut + "\n";
    EXPECT_TRUE(cuts.empty()) << all;
}

}  // namespace
