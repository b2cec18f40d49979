// Every material page's list as the screen shows it after a click, pressed
// and released as a user's mouse does, on a group of each kind and on the
// space below them: the screen shows what the list paints, never the face of
// the push button whose place the list takes in the page's template.
#include "SidebarTestApp.h"

#include "sidebars/MaterialBarRules.h"
#include "sidebars/win/AdorningBar.h"
#include "sidebars/win/ArtComposeBar.h"
#include "sidebars/win/MaskBoardBar.h"
#include "sidebars/win/PhotoFrameBar.h"
#include "sidebars/win/SceneBar.h"

#include "TestFiles.h"
#include "driver/RealInput.h"
#include "win/ControlLooks.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace materiallistpainttest {

namespace {

using namespace materialbar;

// The decorations page's own group of the user's pictures, empty in a fresh
// user folder; on the other pages a group like it.
const wchar_t kEmptyGroup[] = L"我的装饰物";
// A group whose only content is its foot button (the frame and decorations
// pages have it; the others get one like it).
const wchar_t kButtonGroup[] = L"自定义";

struct PageRow {
    const char* name;
    std::function<std::unique_ptr<CMaterialBarDlg>()> make;
};

// Where a click on the group's header lands, in the browser's client area.
CPoint HeaderPoint(CMaterialPanel& browser, const wchar_t* name)
{
    const MaterialGroup* group = browser.FindGroup(name);
    if (!group) return CPoint(-1, -1);
    return group->headerRect.CenterPoint() - CPoint(0, ::GetScrollPos(browser.m_hWnd, SB_VERT));
}

// The first group with items.
CString GroupWithItems(CMaterialPanel& browser)
{
    int pos = 0;
    while (MaterialGroup* g = browser.GetNextGroup(pos)) {
        if (g->ItemCount() > 0) return g->name;
        if (pos < 0) break;
    }
    return CString();
}

TEST(MaterialListPaint, EveryPageDrawsItsListWholeAfterAClickOnAnyKindOfGroup)
{
    sidebartest::CProgramFolderInUse programFolder;
    testsupport::PointerKept pointer;
    // A fresh user folder: the decorations page lists its empty group.
    testsupport::TempDir user;
    const std::filesystem::path tools = std::filesystem::path(user.Path()) / "tools";
    std::filesystem::create_directories(tools / kEmptyGroup);

    const PageRow pages[] = {
        {"frames", [] { return std::make_unique<CPhotoFrameBar>(); }},
        {"scenes", [] { return std::make_unique<CSceneBar>(); }},
        {"masks", [] { return std::make_unique<CMaskBoardBar>(); }},
        {"art photos", [] { return std::make_unique<CArtComposeBar>(); }},
        {"decorations", [] { return std::make_unique<CAdorningBar>(); }},
    };
    for (const PageRow& page : pages) {
        SCOPED_TRACE(page.name);
        sidebartest::CRecordingFrame host;
        host.SetForegroundWindow();
        std::unique_ptr<CMaterialBarDlg> bar = page.make();
        bar->SetUserFolder(CString(tools.wstring().c_str()));
        ASSERT_TRUE(bar->Create(bar->GetDialogId(), &host));
        // Within the frame's client area, on the screen whole.
        bar->Place(0, 0, 220, 420);
        bar->OnShow();
        CMaterialPanel& browser = bar->GetBrowser();
        // Already there on the pages that have them: left as they are.
        browser.AddGroup(kEmptyGroup, kNoButton);
        browser.AddGroup(kButtonGroup, kCustomButton);
        browser.UpdateLayout();
        testsupport::PumpPending();
        const CString withItems = GroupWithItems(browser);
        ASSERT_FALSE(withItems.IsEmpty());
        const MaterialGroup* empty = browser.FindGroup(kEmptyGroup);
        ASSERT_TRUE(empty && empty->ItemCount() == 0 && empty->buttonId == kNoButton);

        CRect client;
        browser.GetClientRect(&client);
        const struct {
            const char* what;
            std::function<CPoint()> at;
        } clicks[] = {
            {"a group with nothing", [&] { return HeaderPoint(browser, kEmptyGroup); }},
            {"the space below the groups", [&] { return CPoint(client.Width() / 2, client.bottom - 10); }},
            {"a group with only a button", [&] { return HeaderPoint(browser, kButtonGroup); }},
            {"a group with items", [&] { return HeaderPoint(browser, withItems); }},
            {"the same group again", [&] { return HeaderPoint(browser, withItems); }},
        };
        for (const auto& click : clicks) {
            SCOPED_TRACE(click.what);
            const CPoint at = click.at();
            ASSERT_TRUE(client.PtInRect(at));
            ASSERT_TRUE(e2e::ClickOn(e2e::ScreenPointOf(browser.m_hWnd, at)));
            testsupport::PumpPending();
            // An opening group's smooth reveal, to its end.
            for (int i = 0; i < 25; ++i) browser.SendMessage(WM_TIMER, CMaterialPanel::kTimerReveal);
            testsupport::PumpPending();
            EXPECT_EQ(std::vector<std::string>{},
                      testsupport::UndrawnControls(bar->m_hWnd, std::string("material-list-") + page.name, false));
        }
        // Still the list: its groups' titles show on the white of the list.
        const testsupport::Capture shown = testsupport::ScreenOfClient(browser.m_hWnd);
        EXPECT_EQ(0xFFFFFFu, shown.At(client.Width() / 2, client.bottom - 3));
        bar->DestroyWindow();
    }
}

}  // namespace

}  // namespace materiallistpainttest
