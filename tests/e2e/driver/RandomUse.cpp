#include "RandomUse.h"

#include "MenuBarDriver.h"
#include "ProgramPages.h"
#include "ProgramRun.h"
#include "ProgramWindows.h"
#include "RealInput.h"
#include "Shrink.h"
#include "TestFiles.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/PanelCommands.h"
#include "framework/AfxString.h"
#include "imagelib/DibImage.h"
#include "res/resource.h"
#include "sidebars/TextArtRules.h"
#include "win/TestWindow.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace e2e {

namespace {

// Rounds of testsupport::PumpUntil: the start with a large photo, the
// program's moment after each action (about 0.1 s: a user's pace), how
// long a dismissed dialog or a committed panel may take to go (a panel's
// full render may take longer: the next check waits it out), and how long
// a dialog or panel may take to show after its command, or a confirmed
// dialog to go.
const int kStartRounds = 6000;
const int kActionRounds = 10;
const int kDismissRounds = 300;
const int kShowRounds = 1500;
// A dialog or menu still open after this many actions is dismissed.
const size_t kDialogPatience = 5;
const int kDragSteps = 6;
const size_t kSmallWidth = 640, kSmallHeight = 480;
const DWORD kJpegType = 3, kPngType = 4;

// The frame's dock bars and the first mode tab of the tab page.
const int kLeftDock = 0xE81C, kRightDock = 0xE81D, kBottomDock = 0xE81E;
const int kFirstModeTab = 1124;
// Ending the program, and the commands that open a web page.
const UINT kUnusable[] = {0xE141, 32915, 32919, 32923};

const char* const kOutcomeNames[] = {"ran", "closed", "crash", "no answer", "not started"};

// The text a text layer is typed with, and the caption of the text page's
// confirm button while it adds a new layer.
const WORD kLayerText[] = {'T', 'U', 'L'};
const wchar_t kConfirmNew[] = L"确认输入";

// The changes of the photo's size or orientation that a leaning list draws;
// one that shows a dialog has it confirmed, after `text` is set into its
// edit `edit` when one is named.
struct SizeChange {
    UINT command;
    bool dialog;
    int edit;
    const wchar_t* text;
};
const SizeChange kSizeChanges[] = {
    {32826, false, 0, nullptr},    // 逆时针旋转90度
    {32827, false, 0, nullptr},    // 顺时针旋转90度
    {32779, true, 0, nullptr},     // 旋转任意角度, at the dialog's angle
    {32792, true, 1033, L"4000"},  // 调整相片大小, to a width of 4000
};

std::string Utf8(const std::wstring& text) { return CString(text.c_str()).ToUtf8(); }

// A picture with soft gradients and hard edges, so that effects, turns and
// crops all change what shows.
bool WritePicture(const std::wstring& path, DWORD width, DWORD height, DWORD type)
{
    CDibImage picture;
    if (!picture.Create(width, height, 24)) return false;
    for (DWORD y = 0; y < height; ++y) {
        BYTE* row = picture.GetBits(y);
        for (DWORD x = 0; x < width; ++x) {
            const bool tile = ((x * 12 / width) + (y * 8 / height)) % 2 != 0;
            row[3 * x] = BYTE(tile ? 200 : 40 + 160 * y / height);
            row[3 * x + 1] = BYTE(255 * x / width);
            row[3 * x + 2] = BYTE(tile ? 60 : 255 - 255 * y / height);
        }
    }
    picture.SetJpegQuality(90);
    return picture.Save(path.c_str(), type);
}

// One run of the program over fresh copies of the photos, played action by
// action.
class Player {
public:
    Player(const UseSetup& setup, std::ostream* log) : m_setup(setup), m_log(log), m_menu(ProgramPath()) {}

    PlayResult Play(const std::vector<Action>& actions)
    {
        std::wstring arguments;
        for (size_t i = 0; i < m_setup.photos.size(); ++i) {
            const std::wstring& photo = m_setup.photos[i];
            const std::wstring copy = CString::FromUtf8(m_folder.File("photo" + std::to_string(i + 1))).GetString() +
                                      photo.substr(photo.find_last_of(L'.'));
            if (!CopyFileW(photo.c_str(), copy.c_str(), FALSE)) return Result(Outcome::NotStarted, "no copy of a photo");
            arguments += (arguments.empty() ? L"" : L" ") + Quoted(copy);
        }
        ProgramRun run(ProgramPath(), arguments);
        m_run = &run;
        m_main = WaitForMainWindow(run.Id(), kStartRounds);
        if (!m_main || WaitForDocuments(m_main, m_setup.photos.size(), kStartRounds).empty())
            return Result(Outcome::NotStarted, "no main window with the photos");
        testsupport::PointerKept pointer;
        for (size_t i = 0; i < actions.size(); ++i) {
            DismissLingering();
            if (m_log) *m_log << "  " << i + 1 << ". " << Describe(actions[i]) << std::endl;
            Perform(actions[i]);
            testsupport::PumpUntil([] { return false; }, kActionRounds);
            m_played = i + 1;
            if (m_played % m_setup.checkEvery == 0 || m_played == actions.size()) {
                const PlayResult checked = Check();
                if (checked.outcome != Outcome::Ran) return checked;
            }
        }
        return Check();
    }

private:
    PlayResult Result(Outcome outcome, std::string detail, DWORD exitCode = 0) const
    {
        PlayResult result;
        result.outcome = outcome;
        result.played = m_played;
        result.layersAdded = m_layersAdded;
        result.panelsCommitted = m_panelsCommitted;
        result.exitCode = exitCode;
        result.detail = std::move(detail);
        return result;
    }

    // Still running, and the main window answers within the bound.
    PlayResult Check() const
    {
        DWORD code = 0;
        if (m_run->WaitForExit(0, &code)) return Ended(code);
        DWORD_PTR answer = 0;
        if (SendMessageTimeoutW(m_main, WM_NULL, 0, 0, SMTO_NORMAL, m_setup.answerBoundMs, &answer)) return Result(Outcome::Ran, "");
        if (m_run->WaitForExit(0, &code)) return Ended(code);
        return Result(Outcome::NoAnswer, "no answer within " + std::to_string(m_setup.answerBoundMs / 1000) + " s");
    }

    PlayResult Ended(DWORD code) const
    {
        char text[32];
        std::snprintf(text, sizeof text, "exit code 0x%08lX", static_cast<unsigned long>(code));
        return Result(code == 0 ? Outcome::Closed : Outcome::Ended, text, code);
    }

    // The program's topmost window over the main one: a dialog, a message
    // box, a pop-up menu or another pop-up; null when none shows.
    HWND TopWindow() const
    {
        for (HWND wnd : TopLevelWindows(m_run->Id())) {
            if (wnd == m_main) return nullptr;
            RECT r = {};
            GetWindowRect(wnd, &r);
            if (ClassOf(wnd) != L"tooltips_class32" && r.right - r.left > 20 && r.bottom - r.top > 10) return wnd;
        }
        return nullptr;
    }

    // The program's topmost dialog, message box or pop-up menu, over the
    // main window or behind it: what a user can dismiss (other pop-ups go by
    // themselves); null when none shows.
    HWND TopDialog() const
    {
        for (HWND wnd : TopLevelWindows(m_run->Id())) {
            const std::wstring kind = ClassOf(wnd);
            if (kind == L"#32770" || kind == L"#32768") return wnd;
        }
        return nullptr;
    }

    HWND ActiveView() const
    {
        HWND client = FindMdiClient(m_main);
        const std::vector<HWND> documents = client ? DocumentWindows(client) : std::vector<HWND>();
        HWND view = documents.empty() ? nullptr : FindView(documents.front());
        return view ? view : client;
    }

    HWND AreaWindow(Area area) const
    {
        switch (area) {
        case Area::LeftBar: return FindDescendant(m_main, kLeftDock);
        case Area::RightBar: return FindDescendant(m_main, kRightDock);
        case Area::BottomBar: return FindDescendant(m_main, kBottomDock);
        case Area::TopTabs: {
            HWND tab = FindShownDescendant(m_main, kFirstModeTab);
            return tab ? GetParent(tab) : nullptr;
        }
        case Area::MenuBar: return FindMenuBarPage(m_main);
        case Area::Photo: return ActiveView();
        case Area::Window: return m_main;
        case Area::Dialog: {
            HWND top = TopWindow();
            return top ? top : ActiveView();
        }
        }
        return nullptr;
    }

    // The screen rectangle of an area: a top-level window's whole, a child's
    // client; the main window's client when the area does not show.
    RECT AreaRect(Area area) const
    {
        HWND wnd = AreaWindow(area);
        if (!wnd || !IsWindowVisible(wnd)) wnd = m_main;
        RECT r = {};
        if (GetParent(wnd) == nullptr && wnd != m_main) {
            GetWindowRect(wnd, &r);
            return r;
        }
        GetClientRect(wnd, &r);
        MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    // A point of the area, in thousandths across and down its part on the
    // screen, where a pointer can go: a maximised window reaches past the
    // screen's edges. An area with no part there (a bar of no width, one
    // pushed off the screen) is taken as the main window, as one that does
    // not show is.
    POINT PointIn(Area area, int x, int y) const
    {
        const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        RECT r = AreaRect(area), shown = {};
        if (!IntersectRect(&shown, &r, &screen)) {
            r = AreaRect(Area::Window);
            IntersectRect(&shown, &r, &screen);
        }
        return POINT{shown.left + LONG((shown.right - shown.left) * x / 1000),
                     shown.top + LONG((shown.bottom - shown.top) * y / 1000)};
    }

    void Perform(const Action& action)
    {
        const POINT at = PointIn(action.area, action.x, action.y);
        switch (action.kind) {
        case ActionKind::Click:
            if (!ClickOn(at)) ClickAtOnce(at);
            break;
        case ActionKind::DoubleClick: DoubleClickOn(at); break;
        case ActionKind::RightClick: RightClickOn(at); break;
        case ActionKind::Drag: Drag(at, PointIn(action.area, action.toX, action.toY), kDragSteps); break;
        case ActionKind::Key: TypeKey(action); break;
        case ActionKind::Menu: {
            std::wstring why;
            if (!ChooseCommand(action.command, &why) && m_log)
                *m_log << "     (not chosen: " << Utf8(why) << ")" << std::endl;
            break;
        }
        case ActionKind::Dismiss:
            if (HWND top = TopDialog()) Dismiss(top);
            break;
        case ActionKind::ChangePanelOk: ChangeThenPanel(action); break;
        case ActionKind::AddLayer: AddLayer(action.layer); break;
        }
    }

    bool ChooseCommand(UINT command, std::wstring* why) const
    {
        // Under a dialog or an open menu the menu bar page takes no click;
        // the driver would only wait for it to settle.
        if (TopDialog()) {
            *why = L"a window over the main one";
            return false;
        }
        return m_menu.Choose(m_main, m_run->Id(), command, why);
    }

    // The change chosen and its dialog confirmed, then the panel's command
    // and Enter on what it shows, as a user commits a panel; a step that
    // does not come ends the action, and the log says which.
    void ChangeThenPanel(const Action& action)
    {
        std::wstring why;
        int row = -1;
        if (ChooseCommand(action.command, &why) && ConfirmChange(action.command, &why) && HistoryRow(&row, &why) &&
            ChooseCommand(action.panel, &why) && CommitPanel(row, &why))
            return;
        Tell(why);
    }

    // The layer added from its page as a user adds it; it counts once the
    // history has a step more.
    void AddLayer(LayerKind layer)
    {
        std::wstring why;
        int row = -1;
        const bool added = HistoryRow(&row, &why) &&
                           (layer == LayerKind::Decoration ? AddDecoration(row, &why) : AddText(&why)) &&
                           HistoryGrows(row, kShowRounds, &why);
        if (added) ++m_layersAdded;
        else Tell(why);
    }

    // The first decoration of 添加装饰物's page clicked; when the page's
    // first group was closed the click added nothing, and the group's
    // header opens it for a second click.
    bool AddDecoration(int row, std::wstring* why)
    {
        if (!ChooseCommand(ID_COMPOSE_DECORATIONS, why)) return false;
        HWND browser = nullptr;
        if (!testsupport::PumpUntil([&] { return (browser = FindShownDescendant(m_main, IDC_ADORN_BROWSER)) != nullptr; },
                                    kShowRounds)) {
            *why = L"no decorations showed after 添加装饰物";
            return false;
        }
        ClickFirstRowCell(browser, 0);
        std::wstring closed;
        if (HistoryGrows(row, kDismissRounds, &closed)) return true;
        PostMessageW(browser, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kFirstGroupHeader.x, kFirstGroupHeader.y));
        PostMessageW(browser, WM_LBUTTONUP, 0, MAKELPARAM(kFirstGroupHeader.x, kFirstGroupHeader.y));
        ClickFirstRowCell(browser, 0);
        return true;
    }

    // A short text typed into the text page's box and confirmed, with real
    // clicks and keys.
    bool AddText(std::wstring* why)
    {
        if (!ChooseCommand(ID_COMPOSE_ART_TEXT, why)) return false;
        HWND box = nullptr, confirm = nullptr;
        if (!testsupport::PumpUntil(
                [&] {
                    box = FindShownDescendant(m_main, textart::kTextBox, L"Edit");
                    confirm = FindShownDescendant(m_main, textart::kConfirm, L"Button");
                    return box && confirm && TextOf(confirm) == kConfirmNew;
                },
                kShowRounds)) {
            *why = L"the text page showed no box to add a text with";
            return false;
        }
        if (!ClickOn(MiddleOf(box))) {
            *why = L"the pointer did not stay on the text box";
            return false;
        }
        for (WORD key : kLayerText) TypeChord({key});
        if (testsupport::PumpUntil([&] { return TextOf(box).size() >= std::size(kLayerText); }, kShowRounds) &&
            ClickOn(MiddleOf(confirm)))
            return true;
        *why = L"the text was not typed into the page's box: it holds \"" + TextOf(box) + L"\"";
        return false;
    }

    // The history's current row, the information page shown for it when it
    // is not.
    bool HistoryRow(int* row, std::wstring* why)
    {
        if (!FindHistoryList(m_main) && !ChooseCommand(ID_VIEW_INFO_PAGE, why)) return false;
        if (testsupport::PumpUntil(
                [&] {
                    HWND history = FindHistoryList(m_main);
                    return history && (*row = CurrentHistoryRow(history)) >= 0;
                },
                kShowRounds))
            return true;
        *why = L"the history showed no current step";
        return false;
    }

    // Until the history's current row has gone past `row`.
    bool HistoryGrows(int row, int rounds, std::wstring* why) const
    {
        int now = -1;
        if (testsupport::PumpUntil(
                [&] {
                    HWND history = FindHistoryList(m_main);
                    return history && (now = CurrentHistoryRow(history)) > row;
                },
                rounds))
            return true;
        *why = L"no step came to the history: its current row is " + std::to_wstring(now) + L", was " +
               std::to_wstring(row);
        return false;
    }

    void Tell(const std::wstring& why) const
    {
        if (m_log) *m_log << "     (" << Utf8(why) << ")" << std::endl;
    }

    // The change's dialog, when it shows one, confirmed with OK.
    bool ConfirmChange(UINT command, std::wstring* why) const
    {
        const SizeChange* change = std::find_if(std::begin(kSizeChanges), std::end(kSizeChanges),
                                                [command](const SizeChange& c) { return c.command == command; });
        if (change == std::end(kSizeChanges) || !change->dialog) return true;
        HWND dialog = nullptr;
        if (!testsupport::PumpUntil([&] { return (dialog = TopDialog()) != nullptr; }, kShowRounds)) {
            *why = L"no dialog showed after the change's command";
            return false;
        }
        if (change->edit) SetTextOf(FindDescendant(dialog, change->edit), change->text);
        PressButton(dialog, IDOK);
        if (testsupport::PumpUntil([dialog] { return !IsWindowVisible(dialog); }, kShowRounds)) return true;
        *why = L"the change's dialog stayed after OK";
        return false;
    }

    // Enter typed on the panel that shows over the view, or on the dialog
    // or message box that the panel's command brought instead; a panel
    // counts as committed once the history has gone past `row`.
    bool CommitPanel(int row, std::wstring* why)
    {
        HWND shown = nullptr;
        if (!testsupport::PumpUntil([&] { return (shown = TopDialog()) || (shown = ShownPanel(ActiveView())); },
                                    kShowRounds)) {
            *why = L"no panel showed after the panel's command";
            return false;
        }
        const bool panel = shown == ShownPanel(ActiveView());
        TypeChord({VK_RETURN});
        if (!testsupport::PumpUntil([shown] { return !IsWindowVisible(shown); }, kDismissRounds)) {
            *why = L"the panel still showed a moment after Enter";
            return false;
        }
        if (!panel) return true;
        if (!HistoryGrows(row, kShowRounds, why)) return false;
        ++m_panelsCommitted;
        return true;
    }

    static void TypeKey(const Action& action)
    {
        switch (action.key) {
        case Key::Enter: TypeChord({VK_RETURN}); break;
        case Key::Escape: TypeChord({VK_ESCAPE}); break;
        case Key::Tab: TypeChord({VK_TAB}); break;
        case Key::Digit: TypeChord({WORD('0' + action.digit)}); break;
        case Key::LetterC: TypeChord({'C'}); break;
        case Key::Undo: TypeChord({VK_CONTROL, 'Z'}); break;
        case Key::Redo: TypeChord({VK_CONTROL, 'Y'}); break;
        }
    }

    // A menu closed with Esc; a dialog with its cancel command, else closed.
    void Dismiss(HWND top)
    {
        if (m_log) *m_log << "     (dismissed " << Utf8(ClassOf(top)) << " \"" << Utf8(TextOf(top)) << "\")" << std::endl;
        if (ClassOf(top) == L"#32768") {
            TypeChord({VK_ESCAPE});
            return;
        }
        PressButton(top, IDCANCEL);
        if (!testsupport::PumpUntil([top] { return !IsWindowVisible(top); }, kDismissRounds))
            PostMessageW(top, WM_CLOSE, 0, 0);
    }

    // A window that stays on top through several actions is dismissed, as a
    // user gives up on it; the actions meanwhile still land where they fall.
    void DismissLingering()
    {
        HWND top = TopDialog();
        m_topFor = top && top == m_top ? m_topFor + 1 : 0;
        m_top = top;
        if (top && m_topFor >= kDialogPatience) {
            Dismiss(top);
            m_topFor = 0;
        }
    }

    const UseSetup& m_setup;
    std::ostream* m_log;
    MenuBarDriver m_menu;
    testsupport::TempDir m_folder;
    const ProgramRun* m_run = nullptr;
    HWND m_main = nullptr;
    HWND m_top = nullptr;
    size_t m_topFor = 0;
    size_t m_played = 0;
    size_t m_layersAdded = 0;
    size_t m_panelsCommitted = 0;
};

}  // namespace

const char* OutcomeName(Outcome outcome) { return kOutcomeNames[int(outcome)]; }

std::vector<std::wstring> WriteUsePhotos(const std::wstring& folder, DWORD width, DWORD height)
{
    const std::vector<std::wstring> photos = {folder + L"\\large.jpg", folder + L"\\small.png"};
    if (!WritePicture(photos[0], width, height, kJpegType) || !WritePicture(photos[1], kSmallWidth, kSmallHeight, kPngType))
        return {};
    return photos;
}

Lean LeanTowardSizeChanges()
{
    Lean lean;
    for (const SizeChange& change : kSizeChanges) lean.changes.push_back(change.command);
    for (const PanelCommand& command : PanelCommands()) lean.panels.push_back(command.id);
    return lean;
}

std::vector<unsigned> UsableCommands()
{
    std::vector<unsigned> usable;
    for (UINT command : MenuBarDriver(ProgramPath()).Commands())
        if (std::find(std::begin(kUnusable), std::end(kUnusable), command) == std::end(kUnusable))
            usable.push_back(command);
    return usable;
}

PlayResult Play(const UseSetup& setup, const std::vector<Action>& actions, std::ostream* log)
{
    return Player(setup, log).Play(actions);
}

std::string SeedReport::Text() const
{
    std::string text = "seed " + std::to_string(seed) + (leaning ? " (leaning toward size changes)" : "") + ": " +
                       OutcomeName(first.outcome);
    if (!first.detail.empty()) text += " (" + first.detail + ")";
    text += " after " + std::to_string(first.played) + " of " + std::to_string(actions) + " actions";
    if (leaning)
        text += " (" + std::to_string(first.layersAdded) + " layers added, " + std::to_string(first.panelsCommitted) +
                " panels committed after a change)";
    if (!first.Failed()) return text + "\n";
    text += reproduced ? "; came back when played again, shortest list (" + std::to_string(shortest.size()) +
                             " actions, " + std::to_string(replays) + " plays):\n"
                       : "; did not come back in a play of the actions up to it; they were:\n";
    return text + DescribeAll(shortest);
}

SeedReport RunSeed(const UseSetup& setup, uint32_t seed, size_t count, std::ostream* log)
{
    SeedReport report;
    report.seed = seed;
    report.leaning = setup.leaning;
    report.actions = count;
    const std::vector<Action> actions =
        RandomActions(seed, count, UsableCommands(), setup.leaning ? LeanTowardSizeChanges() : Lean{});
    report.first = Play(setup, actions, log);
    if (!report.first.Failed()) return report;
    report.shortest.assign(actions.begin(), actions.begin() + std::min(actions.size(), report.first.played));
    const std::function<bool(const std::vector<Action>&)> fails = [&](const std::vector<Action>& list) {
        ++report.replays;
        return Play(setup, list).outcome == report.first.outcome;
    };
    report.reproduced = fails(report.shortest);
    if (report.reproduced) report.shortest = Shrink(report.shortest, fails, setup.shrinkTrials);
    return report;
}

}  // namespace e2e
