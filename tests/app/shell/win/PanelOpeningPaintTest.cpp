// What the screen shows while a panel opens. Wine puts a window's drawing on
// the screen whenever the thread has been busy for a while, so on a loaded
// machine any step of the opening can be seen. The test lets it do so after
// every paint, erase and frame paint of the view and its descendants (the
// thread going idle for a moment, as a busy one does in Wine) and captures
// the screen each time: every capture shows either the screen as it was or
// the panel whole, never a panel with some controls or its picture still
// unpainted. And once a panel has opened, with the pointer away from it,
// every control shows what it draws when it paints itself: its face and
// text, not the strip under it waiting for a hover or a Tab.
#include "SliderPanelFixture.h"

#include "app/AppFolder.h"
#include "app/shell/PanelTable.h"
#include "win/ControlLooks.h"
#include "win/TestWindow.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace slidertest;

const UINT kTiltPanel = 421;

bool Same(const testsupport::Capture& a, const testsupport::Capture& b)
{
    if (a.width != b.width || a.height != b.height) return false;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if ((a.pixels[i] & 0xFFFFFF) != (b.pixels[i] & 0xFFFFFF)) return false;
    return true;
}

// Captures the screen after each paint step of a window and its
// descendants, while it lives.
class PaintSteps {
public:
    struct Step {
        std::string what;
        testsupport::Capture shot;
    };

    // Captures `shown` after the steps of `watched`.
    PaintSteps(HWND watched, HWND shown) : m_watched(watched), m_shown(shown)
    {
        s_current = this;
        m_hook = ::SetWindowsHookExW(WH_CALLWNDPROCRET, AfterMessage, nullptr, ::GetCurrentThreadId());
    }
    ~PaintSteps()
    {
        if (m_hook) ::UnhookWindowsHookEx(m_hook);
        s_current = nullptr;
    }
    PaintSteps(const PaintSteps&) = delete;
    PaintSteps& operator=(const PaintSteps&) = delete;

    bool Hooked() const { return m_hook != nullptr; }
    const std::vector<Step>& Steps() const { return m_steps; }

    // A message handled, sent (seen by the hook) or dispatched from the
    // queue (told by the pump).
    void After(HWND wnd, UINT message)
    {
        const bool paint = message == WM_PAINT || message == WM_ERASEBKGND || message == WM_NCPAINT;
        if (m_busy || !paint || (wnd != m_watched && !::IsChild(m_watched, wnd))) return;
        m_busy = true;
        // Looking for a message that never comes lets Wine put the windows'
        // drawing on the screen, as it does when the thread has been busy.
        MSG none;
        ::PeekMessageW(&none, nullptr, WM_APP + 0x3F00, WM_APP + 0x3F00, PM_NOREMOVE);
        wchar_t name[64] = {};
        ::GetClassNameW(wnd, name, 63);
        const std::string what =
            "message " + std::to_string(message) + " to " + CString(name).ToUtf8() + " " + std::to_string(::GetDlgCtrlID(wnd));
        m_steps.push_back({what, testsupport::ScreenOfClient(m_shown)});
        m_busy = false;
    }

private:
    static LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam)
    {
        const CWPRETSTRUCT* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && s_current) s_current->After(sent->hwnd, sent->message);
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static PaintSteps* s_current;
    HWND m_watched;
    HWND m_shown;
    HHOOK m_hook = nullptr;
    bool m_busy = false;
    std::vector<Step> m_steps;
};

PaintSteps* PaintSteps::s_current = nullptr;

class PanelOpeningPaintTest : public SliderPanelsTest {
protected:
    static void SetUpTestSuite()
    {
        MakeProgramFolder();
        // The pictures the controls are drawn from, as the build wrote them.
        if (const char* installed = std::getenv("TULVANE_PROGRAM_FOLDER")) {
            const CString from = CString::FromUtf8(installed) + L"\\data\\images\\";
            WIN32_FIND_DATAW found = {};
            const HANDLE search = ::FindFirstFileW(from + L"*", &found);
            for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = ::FindNextFileW(search, &found))
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    ::CopyFileW(from + found.cFileName, g_strAppFolder + L"\\data\\images\\" + found.cFileName, FALSE);
            if (search != INVALID_HANDLE_VALUE) ::FindClose(search);
        }
        CreateMainFrame();
    }

    CEffectPanelDlg* OpenPanel(UINT id)
    {
        m_doc->OpenEffectPanel(int(id == kLightingPanel ? kLightingCommand : id));
        return m_view->GetPanel();
    }

    // Does `act` and lets the queue run, watching the view's paint steps:
    // each shows the photo windows' workspace as it was before or as it
    // settles afterwards, which differ. The shots of the others are saved
    // under `name`.
    void ExpectEveryStepWhole(const std::function<void()>& act, const std::string& name)
    {
        testsupport::PumpPending();
        // The first panel also maximizes its photo window.
        const HWND workspace = ::GetParent(m_view->GetParentFrame()->m_hWnd);
        const testsupport::Capture before = testsupport::ScreenOfClient(workspace);
        std::vector<PaintSteps::Step> steps;
        {
            PaintSteps watch(m_view->m_hWnd, workspace);
            ASSERT_TRUE(watch.Hooked());
            act();
            testsupport::PumpPending([&watch](MSG& msg) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
                watch.After(msg.hwnd, msg.message);
            });
            steps = watch.Steps();
        }
        const testsupport::Capture settled = testsupport::ScreenOfClient(workspace);
        ASSERT_FALSE(Same(before, settled)) << "the screen did not change";
        ASSERT_FALSE(steps.empty());
        for (size_t i = 0; i < steps.size(); ++i) {
            const bool whole = Same(steps[i].shot, before) || Same(steps[i].shot, settled);
            EXPECT_TRUE(whole) << "half painted after " << steps[i].what;
            if (!whole) steps[i].shot.SaveBmp(name + "_step" + std::to_string(i) + ".bmp");
        }
    }
};

TEST_F(PanelOpeningPaintTest, EveryStepOfOpeningShowsTheScreenAsItWasOrThePanelWhole)
{
    // Panels whose first picture is their settled one (their render at the
    // defaults leaves the photo as it is, or they render nothing before OK),
    // each opened over the bare photo or in place of another panel.
    const struct {
        UINT before;  // 0: the photo alone
        UINT opened;
    } cases[] = {{0, 262}, {263, 122}, {122, 264}, {264, kTiltPanel}};
    for (const auto& c : cases) {
        const std::string name = "panel_opening_" + std::to_string(c.opened);
        SCOPED_TRACE(name + " after " + std::to_string(c.before));
        if (c.before) {
            ASSERT_NE(nullptr, OpenPanel(c.before));
        }
        ExpectEveryStepWhole([&] { ASSERT_NE(nullptr, OpenPanel(c.opened)); }, name);
        Close();
        testsupport::PumpPending();
    }
}

TEST_F(PanelOpeningPaintTest, EveryControlOfEveryPanelShowsWhenItOpensWithThePointerAway)
{
    testsupport::PointerKept pointer;
    testsupport::PointerAway();
    std::vector<std::string> undrawn;
    int opened = 0;
    for (UINT id = 1; id < 0x10000; ++id) {
        if (!FindPanelSpec(id)) continue;
        CEffectPanelDlg* panel = OpenPanel(id);
        if (!panel) continue;
        ++opened;
        testsupport::PumpPending();
        for (std::string& line : testsupport::UndrawnControls(panel->m_hWnd, "panel_controls_" + std::to_string(id), true))
            undrawn.push_back(std::move(line));
        Close();
        testsupport::PumpPending();
    }
    EXPECT_GT(opened, 60) << "too few panels opened";
    std::string all;
    for (const std::string& line : undrawn) all += line + "\n";
    EXPECT_TRUE(undrawn.empty()) << all;
}

}  // namespace
