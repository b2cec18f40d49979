// Timing of the panels and previewing tool dialogs as a user meets them: the
// real program over a 6000 x 4000 photo at fit zoom, driven by real input
// (the command from the menu bar page or its shortcut, a click on a slider's
// track and its release, a value typed into a row's edit, OK), each step
// timed from the input to the moment the photo window's area on the screen
// stops changing (unchanged for a quiet spell while the program answers
// messages). For each step: the first change seen, the preview area settled,
// the control strip's last change meanwhile, how long the area showed a
// blank page (one colour) and the mean time of one look at the screen (the
// figures' grain).
// The rows: every command that opens a panel (the document's table), named
// as panel_bench names them (PanelRows.h); a slider panel's first row (or
// the row kDrivenRows names, where the first shows no change) is clicked
// and typed into, other panels are opened and confirmed; each row's step is
// undone after its OK (also timed). Then the
// tool dialogs that preview on the photo (their own table), with the click
// that changes them, and under their old names the rows of earlier figures.
// panel_bench times the same panels by messages inside one process; the
// difference between the two is what this program is for.
// Arguments: the names or template ids of the rows to run, in that order
// (every row but the old names when none), --quiet=MS, --shots=DIR for
// the first capture of each blank spell and --trace=DIR for every change
// the watcher saw, named by its time from the input (Windows paths).
#include "BenchPhotoFile.h"
#include "app/shell/PanelTable.h"
#include "bench/BenchPhoto.h"
#include "document/win/PanelCommands.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"
#include "imagectrls/LevelMarkers.h"
#include "panels/SliderPanelFamilies.h"
#include "panels/SliderPanelRows.h"
#include "res/resource.h"
#include "win/TestWindow.h"

#include "PanelRows.h"
#include "WinTiming.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

const double kStartBoundMs = 90000;
const double kStepBoundMs = 30000;
// The picture must stay unchanged this long, the program answering, to
// count as settled. A large picture renders apart while the program goes on
// answering, so the spell must outlast the slowest render timed (glow: about
// 5 s on a loaded machine); `--quiet=MS` sets it.
double g_quietMs = 6000;
// Where the first capture of each blank spell is written (`--shots=DIR`);
// empty: nowhere.
std::wstring g_shots;
// Where every change seen is written (`--trace=DIR`); empty: nowhere.
std::wstring g_trace;
// The bottom of the photo window that holds a panel's controls (a dialog's
// steps watch the whole area: 0).
const int kStripHeight = 110;
const int kRounds = 1500;

// A row: a panel, the command that opens it (and its shortcut, when it has
// one) and, for a slider panel, the row clicked and typed into.
struct Road {
    std::string name;
    unsigned templateId;
    UINT command;
    WORD shortcut;  // with Alt; 0: chosen from the menu
    const SliderRowSpec* row;  // null: opened and confirmed only
};

// The name of a command's row: a panel variant captioned from its own
// resource takes that resource's name, any other panel its template's.
std::string RowName(const PanelSpec& panel, const SliderPanelSpec* slider)
{
    if (panel.captionIsKey) return PanelRowName(panel.caption);
    if (slider) return PanelRowName(slider->resourceName);
    std::string name = PanelRowName(CString::FromUtf8(panel.className));
    return name.compare(0, 4, "cdlg") == 0 ? name.substr(4) : name.substr(1);
}

// Slider panels whose first row changes nothing visible from its default
// by a page either way: the row driven instead (its index).
struct DrivenRow {
    UINT templateId;
    size_t row;
};
const DrivenRow kDrivenRows[] = {
    {kAddLightPanel, 1},  // 补光范围 (default 300) acts only below 183: 补光强度
};

const SliderRowSpec& RowDriven(const SliderPanelSpec& slider)
{
    for (const DrivenRow& driven : kDrivenRows)
        if (driven.templateId == slider.templateId && driven.row < slider.rows.size()) return slider.rows[driven.row];
    return slider.rows[0];
}

std::vector<Road> PanelRoads()
{
    std::vector<Road> roads;
    for (const PanelCommand& command : PanelCommands()) {
        const PanelSpec* panel = FindPanelSpec(UINT(command.panel));
        if (!panel) continue;
        const SliderPanelSpec* slider = FindSliderPanelSpec(panel->dialogId);
        std::string name = RowName(*panel, slider);
        // Commands that open one panel under captions of their own.
        for (const Road& road : roads)
            if (road.name == name) name += "-" + std::to_string(command.id);
        roads.push_back({name, panel->dialogId, command.id, 0, slider ? &RowDriven(*slider) : nullptr});
    }
    return roads;
}

// The rows of earlier figures, by their old names: a panel's row again, the
// shortcut given instead of the menu where one is named.
struct OldName {
    const char* name;
    const char* row;
    WORD shortcut;
};
const OldName kOldNames[] = {
    {"gaussian", "gaussianblur", 'G'}, {"gaussian-menu", "gaussianblur", 0}, {"light-contrast", "lightandcontrast", 0},
    {"hue-saturation", "hubandsat", 0}, {"haze", "highclearfog", 0},      {"glow", "ambilight", 0},
    {"restore-brush", "restorebrush", 0},
};

// Points of a dialog's control, in its client coordinates.
using Where = POINT (*)(const RECT& client);
POINT Fraction(const RECT& rc, double x, double y)
{
    return POINT{rc.left + LONG(x * (rc.right - rc.left)), rc.top + LONG(y * (rc.bottom - rc.top))};
}
POINT LeftEnd(const RECT& rc) { return Fraction(rc, 0.1, 0.5); }
POINT RightEnd(const RECT& rc) { return Fraction(rc, 0.95, 0.5); }
POINT Middle(const RECT& rc) { return Fraction(rc, 0.5, 0.5); }
POINT HigherMiddle(const RECT& rc) { return Fraction(rc, 0.5, 0.3); }
POINT MiddleLeft(const RECT& rc) { return Fraction(rc, 0.3, 0.5); }
POINT WhitePoint(const RECT& rc) { return LevelGraph(CRect(rc)).MarkerRect(255).CenterPoint(); }
POINT LighterWhitePoint(const RECT& rc) { return LevelGraph(CRect(rc)).MarkerRect(180).CenterPoint(); }

// A tool dialog that previews on the photo: the command and the change
// made in it, a press on a control and its release (a click where both
// points are one), or none (0: opened and confirmed only).
struct DialogRoad {
    const char* name;  // the dialog's resource name, as PanelRowName gives it
    UINT command;
    int control;
    Where press, release;
};
const DialogRoad kDialogRoads[] = {
    {"curve", 32938, IDC_CURVE_EDITOR, Middle, HigherMiddle},           // the curve's middle raised: lighter
    {"colorlevel", 32953, IDC_LEVEL_EDITOR, WhitePoint, LighterWhitePoint},
    {"colorbalance", 32996, IDC_BALANCE_CYAN_RED, RightEnd, RightEnd},  // a page towards red
    {"mixchannel", 32998, IDC_MIX_RED, MiddleLeft, MiddleLeft},         // less red in red
    {"decbpp", 32793, IDC_TOOL_CHOICE3, LeftEnd, LeftEnd},              // 256 colours
    {"photoframe", 33080, IDC_FRAME_FULL_BORDER, LeftEnd, LeftEnd},
};

// A fingerprint of a capture, and whether it is one colour nearly all over.
struct Look {
    uint64_t hash = 0;
    bool blank = false;
};

// `skip` (capture coordinates) is left out: the caret blinks there.
Look LookOf(const testsupport::Capture& shot, int top, int bottom, const RECT& skip)
{
    Look look;
    uint64_t h = 1469598103934665603ull;
    if (shot.width <= 0 || bottom <= top) return look;
    const uint32_t first = shot.At(shot.width / 2, (top + bottom) / 2);
    long same = 0, all = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < shot.width; ++x) {
            if (x >= skip.left && x < skip.right && y >= skip.top && y < skip.bottom) continue;
            const uint32_t c = shot.At(x, y);
            h = (h ^ c) * 1099511628211ull;
            if ((x & 7) == 0 && (y & 7) == 0) {
                ++all;
                if (c == first) ++same;
            }
        }
    look.hash = h;
    look.blank = all > 0 && same * 100 >= all * 97;
    return look;
}

bool Answers(HWND wnd)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(wnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 50, &result) != 0;
}

// What one step showed, in ms from its input.
struct Seen {
    double firstChange = -1;
    double pictureSettled = -1;
    double stripSettled = -1;
    double blank = 0;
    double round = 0;  // the mean time of one capture and compare: the figures' grain
    bool settled = false;
};

int PictureBottom(const testsupport::Capture& shot, int strip)
{
    return shot.height > strip ? shot.height - strip : 0;
}

// The program's caret, a little grown, in the coordinates of the area's
// capture; empty when it shows none. A blinking caret would keep a step
// from ever settling.
RECT CaretIn(HWND mainWindow, HWND area)
{
    RECT caret = {};
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(mainWindow, nullptr), &info) || !info.hwndCaret) return caret;
    caret = info.rcCaret;
    MapWindowPoints(info.hwndCaret, nullptr, reinterpret_cast<POINT*>(&caret), 2);
    const RECT client = e2e::VisibleClientRect(area);
    OffsetRect(&caret, -client.left, -client.top);
    InflateRect(&caret, 2, 2);
    return caret;
}

// The picture above the strip and the strip, the caret left out.
void Looks(const testsupport::Capture& shot, int stripHeight, const RECT& caret, Look* picture, Look* strip)
{
    const int split = PictureBottom(shot, stripHeight);
    *picture = LookOf(shot, 0, split, caret);
    if (strip) *strip = LookOf(shot, split, shot.height, caret);
}

// Watches the photo window's area (the MDI client's visible part, a dialog
// over it included) from `start` until its picture, above a strip of that
// height, has not changed for g_quietMs and the program answers.
Seen Watch(HWND mainWindow, HWND area, int stripHeight, const Look& beforePicture, double start,
           const std::string& shotName = std::string())
{
    Seen seen;
    Look picture = beforePicture, strip;
    double lastPicture = start, lastStrip = start, blankSince = -1;
    bool firstStrip = true;
    int rounds = 0;
    while (NowMs() - start < kStepBoundMs) {
        ++rounds;
        const RECT caret = CaretIn(mainWindow, area);
        const testsupport::Capture shot = e2e::CaptureVisibleClient(area);
        const double now = NowMs();
        Look p, s;
        Looks(shot, stripHeight, caret, &p, &s);
        if (p.hash != picture.hash || (s.hash != strip.hash && !firstStrip)) {
            if (!g_trace.empty() && !shotName.empty())
                e2e::SavePng(shot, g_trace + L"\\" + std::wstring(shotName.begin(), shotName.end()) + L"-" +
                                       std::to_wstring(int(now - start)) + L".png");
        }
        if (p.hash != picture.hash) {
            if (seen.firstChange < 0) seen.firstChange = now - start;
            picture = p;
            lastPicture = now;
        }
        if (firstStrip || s.hash != strip.hash) {
            if (!firstStrip) lastStrip = now;
            strip = s;
            firstStrip = false;
        }
        if (p.blank && blankSince < 0) {
            blankSince = now;
            if (!g_shots.empty() && !shotName.empty())
                e2e::SavePng(shot, g_shots + L"\\" + std::wstring(shotName.begin(), shotName.end()) + L".png");
        }
        if (!p.blank && blankSince >= 0) {
            seen.blank += now - blankSince;
            blankSince = -1;
        }
        // The strip is not waited for (it is reported).
        if (now - lastPicture >= g_quietMs && Answers(mainWindow)) {
            seen.settled = true;
            break;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    seen.pictureSettled = lastPicture - start;
    seen.stripSettled = lastStrip - start;
    seen.round = (NowMs() - start) / rounds;
    return seen;
}

Look PictureLook(HWND mainWindow, HWND area, int strip)
{
    const RECT caret = CaretIn(mainWindow, area);
    Look picture;
    Looks(e2e::CaptureVisibleClient(area), strip, caret, &picture, nullptr);
    return picture;
}

void Key(WORD key, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(INPUT));
}

void Press(WORD key)
{
    Key(key, false);
    Key(key, true);
}

POINT CentreOf(HWND wnd)
{
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

bool ClickOn(POINT at)
{
    if (!e2e::MovePointer(at, kRounds)) return false;
    e2e::ClickAt(at);
    return true;
}

void PrintStep(const std::string& name, const char* step, const Seen& seen)
{
    std::printf("%-24s %-22s %9.0f %9.0f %9.0f %9.0f %9.1f %s\n", name.c_str(), step, seen.firstChange,
                seen.pictureSettled, seen.stripSettled, seen.blank, seen.round, seen.settled ? "" : "(never settled)");
}

double LoadAverage()
{
    // Under Wine the host's /proc is reachable as drive Z.
    FILE* file = std::fopen("Z:\\proc\\loadavg", "r");
    double load = -1;
    if (file) {
        if (std::fscanf(file, "%lf", &load) != 1) load = -1;
        std::fclose(file);
    }
    return load;
}

// The value typed into a slider row: a page below the default, or the
// default at the range's low end. The click on the track before went up
// from the default, by one page or, when a busy program was slow to see the
// release, by a few: whatever it reached, this value differs.
std::wstring TypedValue(const SliderRowSpec& row)
{
    const int position = row.def - row.page >= row.min ? row.def - row.page : row.min;
    return std::wstring(FormatPosition(row.format, position).GetString());
}

class Session {
public:
    Session(e2e::ProgramRun& run, const e2e::MenuBarDriver& menu, HWND mainWindow, HWND area, HWND view)
        : m_run(run), m_menu(menu), m_main(mainWindow), m_area(area), m_view(view)
    {
    }

    // A panel: opened, its first slider row clicked and typed into, OK.
    void Panel(const Road& road)
    {
        m_strip = kStripHeight;
        if (!Command(road.name, road.command, road.shortcut, "command to panel")) return;
        HWND panel = nullptr;
        testsupport::PumpUntil([&] { return (panel = e2e::ShownPanel(m_view)) != nullptr; }, kRounds);
        if (!panel) {
            std::printf("%s: no panel came\n", road.name.c_str());
            return Dismiss(e2e::FindDialog(m_run.Id()));
        }
        if (road.row) {
            ClickTrack(road.name, panel, road.row->slider);
            Type(road.name, panel, road.row->edit, TypedValue(*road.row));
        }
        if (Ok(road.name, panel)) Undo(road.name);
        else Dismiss(panel);
    }

    // A tool dialog: opened, its control changed, OK.
    void Dialog(const DialogRoad& road)
    {
        m_strip = 0;
        if (!Command(road.name, road.command, 0, "command to dialog")) return;
        HWND dialog = e2e::WaitForDialog(m_run.Id(), kRounds);
        if (!dialog) {
            std::printf("%s: no dialog came\n", road.name);
            return;
        }
        if (road.control) Change(road, dialog);
        if (Ok(road.name, dialog)) Undo(road.name);
        else Dismiss(dialog);
    }

private:
    // A step from its input at `start` to the settled screen, printed.
    void Time(const std::string& name, const char* step, const Look& before, double start)
    {
        std::string shot = name + "-" + step;
        for (char& c : shot)
            if (c == ' ') c = '-';
        PrintStep(name, step, Watch(m_main, m_area, m_strip, before, start, shot));
    }

    // The command given, from the menu or by its shortcut; false when the
    // menu failed.
    bool Command(const std::string& name, UINT command, WORD shortcut, const char* step)
    {
        const Look before = PictureLook(m_main, m_area, m_strip);
        double start = 0;
        if (shortcut) {
            if (!e2e::MovePointer(CentreOf(m_view), kRounds)) return false;
            start = NowMs();
            Key(VK_MENU, false);
            Press(shortcut);
            Key(VK_MENU, true);
        } else {
            std::wstring why;
            // The menu closes on the command's click: the step starts there.
            if (!m_menu.Choose(m_main, m_run.Id(), command, &why)) {
                std::printf("%s: the menu failed: %ls\n", name.c_str(), why.c_str());
                return false;
            }
            start = NowMs();
        }
        Time(name, step, before, start);
        return true;
    }

    void ClickTrack(const std::string& name, HWND panel, int sliderId)
    {
        HWND slider = e2e::FindShownDescendant(panel, sliderId);
        if (!slider) return;
        RECT rc = {};
        GetWindowRect(slider, &rc);
        // Well right of the thumb: one page step up, then the release.
        const POINT at = {rc.right - 4, (rc.top + rc.bottom) / 2};
        const Look before = PictureLook(m_main, m_area, m_strip);
        if (!e2e::MovePointer(at, kRounds)) return;
        const double start = NowMs();
        e2e::ClickAt(at);
        Time(name, "slider release", before, start);
    }

    void Type(const std::string& name, HWND panel, int editId, const std::wstring& text)
    {
        HWND edit = e2e::FindShownDescendant(panel, editId);
        if (!edit || !ClickOn(CentreOf(edit))) return;
        testsupport::PumpUntil([&] { return Answers(m_main); }, kRounds);
        Press(VK_END);
        Key(VK_SHIFT, false);
        Press(VK_HOME);
        Key(VK_SHIFT, true);
        const Look before = PictureLook(m_main, m_area, m_strip);
        const double start = NowMs();
        for (wchar_t c : text) Press(c == L'.' ? VK_DECIMAL : c == L'-' ? VK_SUBTRACT : WORD(c));
        Time(name, "typed value", before, start);
    }

    // A press on the dialog's control and its release, timed from the
    // release (from the press for a click: a track pages on the press).
    void Change(const DialogRoad& road, HWND dialog)
    {
        HWND control = e2e::FindShownDescendant(dialog, road.control);
        if (!control) return;
        RECT client = {};
        GetClientRect(control, &client);
        POINT from = road.press(client), to = road.release(client);
        ClientToScreen(control, &from);
        ClientToScreen(control, &to);
        const Look before = PictureLook(m_main, m_area, m_strip);
        if (!e2e::MovePointer(from, kRounds)) return;
        double start = NowMs();
        if (from.x == to.x && from.y == to.y) {
            e2e::ClickAt(from);
        } else {
            INPUT press = e2e::MouseInput(from, MOUSEEVENTF_LEFTDOWN);
            SendInput(1, &press, sizeof(INPUT));
            testsupport::PumpUntil([&] { return Answers(m_main); }, kRounds);
            if (!e2e::MovePointer(to, kRounds)) return;
            INPUT release = e2e::MouseInput(to, MOUSEEVENTF_LEFTUP);
            start = NowMs();
            SendInput(1, &release, sizeof(INPUT));
        }
        Time(road.name, "change to preview", before, start);
    }

    // True when the panel or dialog went away.
    bool Ok(const std::string& name, HWND window)
    {
        HWND ok = e2e::FindShownDescendant(window, IDOK);
        if (!ok) return false;
        const Look before = PictureLook(m_main, m_area, m_strip);
        const POINT at = CentreOf(ok);
        if (!e2e::MovePointer(at, kRounds)) return false;
        const double start = NowMs();
        e2e::ClickAt(at);
        Time(name, "OK to photo", before, start);
        return !IsWindow(window) || !IsWindowVisible(window);
    }

    // The row's step taken back (Ctrl+Z over the photo), so that every row
    // starts from the photo the run opened: a row's effect left on it (the
    // threshold's two colours) hides what the rows after it change.
    void Undo(const std::string& name)
    {
        if (!e2e::MovePointer(CentreOf(m_view), kRounds)) return;
        const Look before = PictureLook(m_main, m_area, m_strip);
        const double start = NowMs();
        Key(VK_CONTROL, false);
        Press('Z');
        Key(VK_CONTROL, true);
        Time(name, "undo to photo", before, start);
    }

    // A panel, dialog or message box still open after its row is cancelled,
    // so that the next row starts from the photo alone.
    void Dismiss(HWND window)
    {
        if (!window) return;
        e2e::PressButton(window, IDCANCEL);
        testsupport::PumpUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, kRounds);
        Watch(m_main, m_area, m_strip, PictureLook(m_main, m_area, m_strip), NowMs());
    }

    e2e::ProgramRun& m_run;
    const e2e::MenuBarDriver& m_menu;
    HWND m_main, m_area, m_view;
    int m_strip = kStripHeight;
};

// The rows the arguments name, in their order; every panel and dialog row
// when there are none.
std::vector<std::function<void(Session&)>> ChosenRows(const std::vector<std::string>& arguments)
{
    const std::vector<Road> roads = PanelRoads();
    std::vector<std::function<void(Session&)>> rows;
    const auto addPanel = [&](const Road& road) { rows.push_back([road](Session& s) { s.Panel(road); }); };
    const auto addDialog = [&](const DialogRoad& road) { rows.push_back([&road](Session& s) { s.Dialog(road); }); };
    if (arguments.empty()) {
        for (const Road& road : roads) addPanel(road);
        for (const DialogRoad& road : kDialogRoads) addDialog(road);
        return rows;
    }
    for (const std::string& argument : arguments) {
        for (const OldName& old : kOldNames)
            for (const Road& road : roads)
                if (argument == old.name && road.name == old.row) {
                    Road named = road;
                    named.name = old.name;
                    named.shortcut = old.shortcut;
                    addPanel(named);
                }
        for (const Road& road : roads)
            if (NamesRow(argument, road.name, road.templateId)) addPanel(road);
        for (const DialogRoad& road : kDialogRoads)
            if (argument == road.name) addDialog(road);
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--quiet=", 8) == 0 && std::atof(argv[i] + 8) > 0) g_quietMs = std::atof(argv[i] + 8);
        if (std::strncmp(argv[i], "--shots=", 8) == 0) g_shots = CString::FromUtf8(argv[i] + 8).GetString();
        if (std::strncmp(argv[i], "--trace=", 8) == 0) g_trace = CString::FromUtf8(argv[i] + 8).GetString();
    }
    const auto rows = ChosenRows(RowArguments(argc, argv));
    const CBenchPhotoFile photo(BenchPhoto());
    if (!photo.Written()) return 1;
    const std::wstring exe = e2e::ProgramPath();
    e2e::MenuBarDriver menu(exe);
    e2e::ProgramRun run(exe, e2e::Quoted(photo.Path()));
    if (!run.Started() || !menu.Loaded()) {
        std::printf("cannot start %ls or read its menu\n", exe.c_str());
        return 1;
    }
    HWND mainWindow = nullptr, area = nullptr, view = nullptr;
    const double start = NowMs();
    while (!view && run.Running() && NowMs() - start < kStartBoundMs) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        if (!mainWindow) mainWindow = e2e::FindMainWindow(run.Id());
        if (!mainWindow) continue;
        area = e2e::FindMdiClient(mainWindow);
        const std::vector<HWND> documents = area ? e2e::DocumentWindows(area) : std::vector<HWND>();
        if (!documents.empty()) view = e2e::FindView(documents[0]);
    }
    if (!view) {
        std::printf("the photo never showed\n");
        return 1;
    }
    // Let the start settle (splash, first paint) before the first step.
    Watch(mainWindow, area, kStripHeight, PictureLook(mainWindow, area, kStripHeight), NowMs());
    std::printf("load average at start %.1f\n", LoadAverage());
    std::printf("%-24s %-22s %9s %9s %9s %9s %9s   (ms from the input)\n", "row", "step", "first", "picture", "strip",
                "blank", "round");
    Session session(run, menu, mainWindow, area, view);
    for (const auto& row : rows) {
        row(session);
        std::fflush(stdout);
    }
    std::printf("load average at end %.1f\n", LoadAverage());

    // The program ends with `run` (a save prompt would hold it otherwise).
    return 0;
}
