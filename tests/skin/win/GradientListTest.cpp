// The gradient list in a window: the user's presets read when it is made,
// swatches and the selected frame by pixels, clicks that select (0x0478 with
// the index's address) or miss, adding, deleting (only real indices) and
// the shipped defaults (preset 11 only when there are eleven).
#include "ComboTestParent.h"

#include "skin/win/GradientList.h"
#include "skin/win/IniFile.h"

#include "app/AppFolder.h"
#include "app/win/WindowsFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace skintest;
using testsupport::Rgb;

// Drives a gradient list in a real child window, with the user's preset file written before the
// list is constructed. Mouse and scroll messages are sent directly, and the recording parent
// collects what the list posts back. The tests compare the list's getters, those posted indices
// and captured pixels, which have to agree. Selection, clicks and deletion count presets from 1,
// with 0 for no selection, while the colour and direction getters count from 0.
constexpr int kListId = 1646;

void WritePresets(const CString& path, int count)
{
    ::DeleteFileW(path);
    // The path was deleted first, so nothing of a longer set written earlier remains.
    CIniFile file(path);
    std::vector<GradientPreset> presets;
    // The red part tells presets apart; it stays within a byte up to 26 presets (10 * 25 = 250).
    for (int i = 0; i < count; ++i) presets.push_back({RGB(10 * i, 0, 0), RGB(10 * i, 200, 0), 2});
    WriteGradientPresets(file.Text(), presets);
    // A failed ASSERT leaves only this function, and the calling test runs on.
    ASSERT_TRUE(file.Save() == IniSave::Saved);
}

class GradientListTest : public ::testing::Test {
protected:
    GradientListTest()
    {
        ::CreateDirectoryW(UserFolder(), nullptr);
        ::DeleteFileW(UserGradientPresetsPath());
        CIniFile file(UserGradientPresetsPath());
        // Equal start and end colours make each swatch flat, so one pixel identifies it whatever
        // its direction.
        WriteGradientPresets(file.Text(), {{RGB(255, 0, 0), RGB(255, 0, 0), 2}, {RGB(0, 0, 255), RGB(0, 0, 255), 3},
                                           {RGB(0, 128, 0), RGB(0, 128, 0), 1}});
        // EXPECT, because a fatal ASSERT cannot be used in a constructor.
        EXPECT_TRUE(file.Save() == IniSave::Saved);
        std::filesystem::create_directories(std::filesystem::path(g_strAppFolder.ToUtf8()) / "data" / "Effect");
        // Held by pointer so that construction can wait until the file exists; a plain member
        // would be built before this body runs.
        m_list = std::make_unique<CGradientList>();
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateTopLevel(420, 220));
        ASSERT_TRUE(m_list->Create(L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | SS_NOTIFY, CRect(16, 16, 390, 152), &m_parent,
                                   kListId));
    }
    void TearDown() override
    {
        m_list->DestroyWindow();
        m_parent.DestroyWindow();
    }
    testsupport::Capture Shot()
    {
        m_list->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return testsupport::CaptureClient(m_list->m_hWnd);
    }
    // The 1-based indices the posted 0x0478 messages pointed at.
    std::vector<int> Reports()
    {
        testsupport::PumpPending();
        std::vector<int> indices;
        for (const auto& m : m_parent.Of(WM_GRADIENT_PRESET_CHOSEN)) {
            EXPECT_EQ(WPARAM(kListId), m.wParam);
            // lParam carries an address, so the index must still be alive when the queue is
            // pumped.
            indices.push_back(*reinterpret_cast<const int32_t*>(m.lParam));
        }
        // Cleared so that the next call returns only later reports.
        m_parent.received.clear();
        return indices;
    }
    void Click(int x, int y) { m_list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }

    // Members are destroyed in reverse order: the list, then its parent, then the folder.
    SkinFolder m_folder;
    CRecordingParent m_parent;
    std::unique_ptr<CGradientList> m_list;
};

TEST_F(GradientListTest, ShowsTheUsersPresetsAndTheSelection)
{
    ASSERT_EQ(3, m_list->GetCount());
    EXPECT_EQ(RGB(0, 0, 255), m_list->GetStartColor(1));
    EXPECT_EQ(3, m_list->GetDirection(1));
    EXPECT_EQ(0u, m_list->GetEndColor(7));  // outside the list: nothing read
    testsupport::Capture shot = Shot();
    EXPECT_EQ(Rgb(255, 0, 0), shot.At(25, 24));
    EXPECT_EQ(Rgb(0, 0, 255), shot.At(68, 24));
    EXPECT_EQ(Px(0x7C7C7C), shot.At(48, 24));  // the cell's frame

    Click(70, 20);
    EXPECT_EQ(2, m_list->GetSelection());
    EXPECT_EQ(std::vector<int>{2}, Reports());
    shot = Shot();
    // The same frame pixel that was 0x7C7C7C before the click.
    EXPECT_EQ(Px(0x010101), shot.At(48, 24));
}

TEST_F(GradientListTest, ClicksOnGapsAndBeyondTheCountMiss)
{
    struct Case {
        int x, y, selection;
    };
    // One list serves all the rows, so a miss has to clear the selection left by a hit: the second
    // {25, 24} selects again before the click past the third preset.
    const Case cases[] = {{25, 24, 1}, {46, 24, 0}, {25, 2, 0}, {25, 24, 1}, {150, 24, 0}, {25, 70, 0}};
    for (const Case& c : cases) {
        Click(c.x, c.y);
        EXPECT_EQ(c.selection, m_list->GetSelection()) << c.x << "," << c.y;
        EXPECT_EQ(c.selection ? std::vector<int>{c.selection} : std::vector<int>{}, Reports()) << c.x << "," << c.y;
    }
}

TEST_F(GradientListTest, AddDeleteAndDefaults)
{
    EXPECT_TRUE(m_list->AddPreset(RGB(1, 2, 3), RGB(4, 5, 6), 4));
    EXPECT_EQ(4, m_list->GetCount());
    EXPECT_EQ(4, m_list->GetSelection());

    // With four presets, 5 is the first index past the end.
    for (int outside : {0, -1, 5, 1000}) m_list->DeletePreset(outside);
    EXPECT_EQ(4, m_list->GetCount());
    m_list->DeletePreset(2);
    EXPECT_EQ(3, m_list->GetCount());
    EXPECT_EQ(0, m_list->GetSelection());
    // Index 1 was blue, the second preset; deleting number 2 brings green there.
    EXPECT_EQ(RGB(0, 128, 0), m_list->GetStartColor(1));  // the later presets moved up

    struct Case {
        int count, selection;
    };
    for (const Case c : {Case{12, 11}, Case{3, 0}, Case{0, 0}}) {
        WritePresets(DefaultGradientPresetsPath(), c.count);
        m_list->RestoreDefaults();
        EXPECT_EQ(c.count, m_list->GetCount());
        EXPECT_EQ(c.selection, m_list->GetSelection());
        // Nothing drained the reports earlier, so the first row also shows that adding and
        // deleting posted none.
        EXPECT_EQ(c.selection ? std::vector<int>{11} : std::vector<int>{}, Reports()) << c.count;
        EXPECT_EQ(0, m_list->GetScrollPosition());
    }
}

TEST_F(GradientListTest, ScrollsToANewPresetAndNeverBelowZero)
{
    for (int i = 0; i < 40; ++i) m_list->AddPreset(RGB(i, i, i), RGB(i, i, i), 2);
    Shot();
    EXPECT_GT(m_list->GetScrollPosition(), 0);
    // More pages than the list has, so the position must stop at 0.
    for (int i = 0; i < 30; ++i) m_list->SendMessage(WM_VSCROLL, SB_PAGEUP);
    EXPECT_EQ(0, m_list->GetScrollPosition());
    // A negative delta turns the wheel towards the user; one notch scrolls 10 from the top.
    m_list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)));
    EXPECT_EQ(10, m_list->GetScrollPosition());
}

}  // namespace
