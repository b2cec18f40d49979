// The custom gradient dialog run modally, driven from inside its own loop
// by a script posted before the loop starts: the caller's gradient shown,
// reversing, directions, presets chosen, saved, deleted and reloaded, the
// presets file written on OK and on Cancel, and dragging by the top band.
#include "SkinTestApp.h"

#include "skin/win/CustomGradientDlg.h"
#include "skin/win/IniFile.h"

#include "app/AppFolder.h"
#include "app/win/WindowsFolders.h"
#include "res/resource.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using namespace skintest;
using testsupport::Rgb;

// Posted by OnInitDialog and caught in WindowProc below. The WM_APP range is for an application's
// own messages, so the number cannot collide with a system message.
constexpr UINT WM_RUN_SCRIPT = WM_APP + 7;

// The dialog with a script run once its loop is going; the script ends it.
class CScriptedGradientDlg : public CCustomGradientDlg {
public:
    // Has to end by posting IDOK or IDCANCEL to the dialog. Without that the modal loop keeps
    // running and DoModal does not return to the test.
    std::function<void(CScriptedGradientDlg&)> script;

    // The base class sets the dialog up first, so the script finds the controls ready. The message
    // is posted, not sent: it waits in the queue until the modal loop fetches it, after
    // initialisation has finished.
    BOOL OnInitDialog() override
    {
        CCustomGradientDlg::OnInitDialog();
        PostMessage(WM_RUN_SCRIPT);
        return TRUE;
    }
    // Sends the notification a clicked button would send. It is handled before Click returns, so a
    // script can check the result on its next line. The id must belong to a control in the dialog,
    // as the pointer is used unchecked.
    void Click(UINT id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(int(id))->m_hWnd)); }
    int Checked(UINT id) { return int(GetDlgItem(int(id))->SendMessage(BM_GETCHECK)); }
    // The cast is not checked: use it only with the ids of the two colour buttons.
    CColorPickerButton& Button(UINT id) { return *static_cast<CColorPickerButton*>(GetDlgItem(int(id))); }
    // Repaints the dialog and its children at once, so the captured pixels show the current state
    // and not a paint still pending.
    testsupport::Capture Client()
    {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return testsupport::CaptureClient(m_hWnd);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_RUN_SCRIPT) {
            if (script) script(*this);
            return 0;
        }
        return CCustomGradientDlg::WindowProc(message, wParam, lParam);
    }
};

// Deleting the old file first keeps presets of an earlier case out of the new one. A failed ASSERT
// leaves only this helper; the caller goes on.
void WriteFile(const CString& path, const std::vector<GradientPreset>& presets)
{
    ::DeleteFileW(path);
    CIniFile file(path);
    WriteGradientPresets(file.Text(), presets);
    ASSERT_TRUE(file.Save() == IniSave::Saved);
}

// Reads the file afresh from disk, so a comparison shows what the dialog saved and not what it
// holds in memory.
std::vector<GradientPreset> ReadFile(const CString& path) { return ReadGradientPresets(CIniFile(path).Text()); }

class CustomGradientDlgTest : public ::testing::Test {
protected:
    // Both preset files are in place before a test creates its dialog. The members are initialised
    // before this body runs, so m_user can already be used here.
    CustomGradientDlgTest()
    {
        ::CreateDirectoryW(UserFolder(), nullptr);
        WriteFile(UserGradientPresetsPath(), m_user);
        std::filesystem::create_directories(std::filesystem::path(g_strAppFolder.ToUtf8()) / "data" / "Effect");
        std::vector<GradientPreset> defaults;
        // Each preset can be told from its index. For i = 10 the colours are RGB(200, 0, 0) and
        // RGB(0, 200, 0), and the direction is 1 + 10 % 4 = 3, the values DefaultsLoadPresetEleven
        // looks for. The largest component is 20 * 11 = 220, still within a byte.
        for (int i = 0; i < 12; ++i) defaults.push_back({RGB(20 * i, 0, 0), RGB(0, 20 * i, 0), 1 + i % 4});
        WriteFile(DefaultGradientPresetsPath(), defaults);
    }
    // Returns the id that ended the dialog. The object stays in m_dlg afterwards, so a test can
    // read the resulting gradient once the window is gone; the next Run replaces it.
    INT_PTR Run(const std::function<void(CScriptedGradientDlg&)>& script)
    {
        m_dlg = std::make_unique<CScriptedGradientDlg>();
        m_dlg->m_start = RGB(250, 0, 0);
        m_dlg->m_end = RGB(0, 0, 250);
        m_dlg->m_direction = 4;
        m_dlg->script = script;
        return m_dlg->DoModal();
    }

    SkinFolder m_folder;
    const std::vector<GradientPreset> m_user = {{RGB(1, 2, 3), RGB(4, 5, 6), 2}, {RGB(7, 8, 9), RGB(10, 11, 12), 3}};
    std::unique_ptr<CScriptedGradientDlg> m_dlg;
};

TEST_F(CustomGradientDlgTest, ShowsTheCallersGradient)
{
    ASSERT_EQ(IDOK, Run([](CScriptedGradientDlg& d) {
        EXPECT_EQ(BST_CHECKED, d.Checked(IDC_GRADIENT_DIR_TOPRIGHT));
        for (UINT id : {IDC_GRADIENT_DIR_TOPLEFT, IDC_GRADIENT_DIR_TOPDOWN, IDC_GRADIENT_DIR_LEFTRIGHT})
            EXPECT_EQ(BST_UNCHECKED, d.Checked(id));
        EXPECT_EQ(RGB(250, 0, 0), d.Button(IDC_GRADIENT_START).GetColor());
        EXPECT_EQ(RGB(0, 0, 250), d.Button(IDC_GRADIENT_END).GetColor());
        const testsupport::Capture shot = d.Client();
        const CRect bar = CCustomGradientDlg::kColorBar, box = CCustomGradientDlg::kPreview;
        // Capture pixels hold red in the high byte and blue in the low one, the reverse of a
        // COLORREF, hence the shift for red here and the mask for blue below. The limits sit under
        // 250 because a pixel a little way in is already slightly blended.
        EXPECT_GT(shot.At(bar.left + 3, bar.top + 5) >> 16, 240u);        // the bar: red on the left
        EXPECT_EQ(Rgb(0, 0, 250), shot.At(bar.right - 3, bar.top + 5));  // blue on the right
        EXPECT_GT(shot.At(box.right - 3, box.top + 2) >> 16, 230u);      // direction 4: red top right
        EXPECT_GT(shot.At(box.left + 2, box.bottom - 3) & 0xFF, 230u);   // blue bottom left
        // Posted, so that the script returns to the loop before the dialog closes.
        d.PostMessage(WM_COMMAND, IDOK);
    }));
    EXPECT_EQ(4, m_dlg->m_direction);
    EXPECT_EQ(RGB(250, 0, 0), m_dlg->m_start);
}

TEST_F(CustomGradientDlgTest, ReverseAndDirections)
{
    ASSERT_EQ(IDOK, Run([](CScriptedGradientDlg& d) {
        d.Click(IDC_GRADIENT_REVERSE);
        EXPECT_EQ(RGB(0, 0, 250), d.m_start);
        EXPECT_EQ(RGB(0, 0, 250), d.Button(IDC_GRADIENT_START).GetColor());
        d.Click(IDC_GRADIENT_REVERSE);
        EXPECT_EQ(RGB(250, 0, 0), d.m_start);
        EXPECT_EQ(RGB(0, 0, 250), d.m_end);
        struct Case {
            UINT id;
            int direction;
        };
        // The dialog starts with direction 4, so the first click must clear the top right button.
        // The last case leaves direction 3, which is checked again after the dialog has closed.
        for (const Case c : {Case{IDC_GRADIENT_DIR_TOPLEFT, 1}, Case{IDC_GRADIENT_DIR_LEFTRIGHT, 2},
                             Case{IDC_GRADIENT_DIR_TOPDOWN, 3}}) {
            d.Click(c.id);
            EXPECT_EQ(c.direction, d.m_direction);
            EXPECT_EQ(BST_CHECKED, d.Checked(c.id));
            EXPECT_EQ(BST_UNCHECKED, d.Checked(IDC_GRADIENT_DIR_TOPRIGHT));
        }
        d.PostMessage(WM_COMMAND, IDOK);
    }));
    EXPECT_EQ(3, m_dlg->m_direction);
}

TEST_F(CustomGradientDlgTest, ChoosingAPresetAndChangingAColourAfterwards)
{
    ASSERT_EQ(IDOK, Run([](CScriptedGradientDlg& d) {
        CWnd* list = d.GetDlgItem(IDC_GRADIENT_PRESETS);
        list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 20));  // the second preset
        // Lets anything the click has posted be handled before the checks.
        testsupport::PumpPending();
        EXPECT_EQ(RGB(7, 8, 9), d.m_start);
        EXPECT_EQ(RGB(10, 11, 12), d.Button(IDC_GRADIENT_END).GetColor());
        EXPECT_EQ(BST_CHECKED, d.Checked(IDC_GRADIENT_DIR_TOPDOWN));
        // The selection counts from 1, and 0 means that no preset is selected.
        EXPECT_EQ(2, d.GetPresetList().GetSelection());

        // The click after SetColor stands for the button reporting a newly picked colour; the
        // dialog then takes the colour over. The gradient no longer equals the preset, so the
        // selection is dropped.
        d.Button(IDC_GRADIENT_START).SetColor(RGB(99, 99, 99));
        d.Click(IDC_GRADIENT_START);
        EXPECT_EQ(RGB(99, 99, 99), d.m_start);
        EXPECT_EQ(0, d.GetPresetList().GetSelection());
        d.PostMessage(WM_COMMAND, IDOK);
    }));
}

TEST_F(CustomGradientDlgTest, PresetsAreWrittenOnOkAndOnCancel)
{
    struct Case {
        const char* name;
        UINT end;
    };
    for (const Case c : {Case{"cancel", IDCANCEL}, Case{"ok", IDOK}}) {
        SCOPED_TRACE(c.name);
        WriteFile(UserGradientPresetsPath(), m_user);
        EXPECT_EQ(INT_PTR(c.end), Run([&](CScriptedGradientDlg& d) {
            d.Click(IDC_GRADIENT_SAVE);
            // Saving appends the current gradient and selects it: two presets from the file plus
            // one gives 3.
            EXPECT_EQ(3, d.GetPresetList().GetSelection());
            d.PostMessage(WM_COMMAND, c.end);
        }));
        std::vector<GradientPreset> expected = m_user;
        expected.push_back({RGB(250, 0, 0), RGB(0, 0, 250), 4});
        EXPECT_EQ(expected, ReadFile(UserGradientPresetsPath()));
    }
    // Deleting the selection; Delete without one does nothing.
    WriteFile(UserGradientPresetsPath(), m_user);
    Run([](CScriptedGradientDlg& d) {
        d.Click(IDC_GRADIENT_DELETE);
        EXPECT_EQ(2, d.GetPresetList().GetCount());
        // At x = 25 the click lands on the first preset, where x = 70 hit the second. Deleting it
        // leaves only m_user[1], and the file shows this although the dialog ends with Cancel.
        d.GetDlgItem(IDC_GRADIENT_PRESETS)->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 20));
        d.Click(IDC_GRADIENT_DELETE);
        d.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(std::vector<GradientPreset>{m_user[1]}, ReadFile(UserGradientPresetsPath()));
}

TEST_F(CustomGradientDlgTest, DefaultsLoadPresetEleven)
{
    ASSERT_EQ(IDOK, Run([](CScriptedGradientDlg& d) {
        d.Click(IDC_GRADIENT_DEFAULTS);
        testsupport::PumpPending();
        // The defaults replace the two user presets; added to them they would make 14.
        EXPECT_EQ(12, d.GetPresetList().GetCount());
        EXPECT_EQ(RGB(200, 0, 0), d.m_start);  // preset 11 of the defaults
        EXPECT_EQ(RGB(0, 200, 0), d.m_end);
        EXPECT_EQ(3, d.m_direction);
        d.PostMessage(WM_COMMAND, IDOK);
    }));
}

TEST_F(CustomGradientDlgTest, TheTopBandDragsTheDialog)
{
    Run([](CScriptedGradientDlg& d) {
        CRect before, after;
        d.GetWindowRect(&before);
        // The points are client coordinates: from (100, 10) to (130, 25) is 30 right and 15 down.
        // A single move is sent because the client origin travels with the window, so a second
        // point would be measured from the new position.
        d.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 10));
        d.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(130, 25));
        d.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(130, 25));
        d.GetWindowRect(&after);
        EXPECT_EQ(before.left + 30, after.left);
        EXPECT_EQ(before.top + 15, after.top);
        EXPECT_EQ(CSize(406, 460), after.Size());
        d.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 60));  // below the band: no drag
        d.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 90));
        d.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 90));
        CRect still;
        d.GetWindowRect(&still);
        EXPECT_EQ(after, still);
        d.PostMessage(WM_COMMAND, IDCANCEL);
    });
}

}  // namespace
