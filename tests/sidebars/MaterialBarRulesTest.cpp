// The material pages' window-free rules: the layout of each page's table
// in a client rectangle, the full picture of a thumbnail, the web address
// and the foot buttons and extra groups given after the folder scan.
#include "sidebars/MaterialBarRules.h"

#include "imagectrls/MaterialModel.h"
#include "LayoutCases.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The material bar's names, for this source's tests alone.
namespace materialbartest {

namespace {

using namespace materialbar;

std::string Print(const BarLayout& layout)
{
    std::string s;
    for (const ControlPlace& c : layout.controls) s += std::to_string(c.id) + "@" + Print(c.rect) + " ";
    return s + "browser@" + Print(layout.browser);
}

TEST(MaterialBarLayoutTest, EachPageStacksItsControlsByItsTable)
{
    const struct {
        const MaterialBarSpec& spec;
        CRect client;
        const char* expected;
    } cases[] = {
        {PhotoFrameBarSpec(), CRect(0, 0, 200, 500),
         "1144@4,8-175,34 1601@4,43-94,57 1603@4,65-94,79 1082@4,87-64,99 1605@4,105-175,125 "
         "1291@11,134-189,172 1083@4,175-148,187 browser@0,199-200,500"},
        {SceneBarSpec(), CRect(0, 0, 200, 500),
         "1144@4,8-175,34 1601@4,43-94,56 1603@4,65-94,78 1082@4,88-176,114 1291@11,128-189,166 "
         "1083@4,169-148,181 browser@0,193-200,500"},
        // An offset client area moves everything with it; the download
        // button is centred across it.
        {SceneBarSpec(), CRect(10, 20, 221, 300),
         "1144@14,28-185,54 1601@14,63-104,76 1603@14,85-104,98 1082@14,108-186,134 1291@26,148-204,186 "
         "1083@14,189-158,201 browser@10,213-221,300"},
        // The tip button sits 120 right of the margin and 8 above the
        // running position, beside the lower label's last line.
        {AdorningBarSpec(), CRect(0, 0, 200, 500),
         "1144@4,8-175,34 1082@4,44-184,80 1084@4,63-175,99 1688@124,58-144,78 1291@11,91-189,129 "
         "1083@4,132-148,144 browser@0,149-200,500"},
        // The mask page: its prompt 5 below the separator line.
        {MaskBoardBarSpec(), CRect(0, 0, 200, 500),
         "1144@4,8-175,34 1601@4,43-94,56 1603@4,65-94,78 1082@4,87-196,99 1638@4,105-196,273 "
         "1083@4,156-119,168 1134@4,174-106,194 1084@4,208-84,220 browser@0,232-200,500"},
        // The art page: label and edit on one row, the slider between its
        // end labels on the next; the label, combo, "100" and slider reach
        // to 4 pixels inside the right edge, also of a narrow page.
        {ArtComposeBarSpec(), CRect(0, 0, 200, 500),
         "1144@4,8-175,34 1082@4,43-196,55 1639@4,61-196,229 1083@4,115-112,127 1616@112,112-142,132 "
         "1084@6,143-14,155 1405@172,143-196,155 1262@19,141-170,159 1409@4,173-84,185 browser@0,197-200,500"},
        {ArtComposeBarSpec(), CRect(0, 0, 160, 500),
         "1144@4,8-175,34 1082@4,43-156,55 1639@4,61-156,229 1083@4,115-112,127 1616@112,112-142,132 "
         "1084@6,143-14,155 1405@132,143-156,155 1262@19,141-130,159 1409@4,173-84,185 browser@0,197-160,500"},
    };
    for (const auto& c : cases) {
        const BarLayout layout = LayOutMaterialBar(c.client, c.spec.layout, kAll);
        EXPECT_EQ(c.expected, Print(layout)) << c.spec.name;
    }
}

TEST(MaterialBarLayoutTest, TheSeparatorLineLiesWhereTheTableMarksIt)
{
    const struct {
        const MaterialBarSpec& spec;
        int separatorY;
    } cases[] = {{MaskBoardBarSpec(), 203}, {ArtComposeBarSpec(), 168}, {PhotoFrameBarSpec(), -1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.separatorY, LayOutMaterialBar(CRect(0, 0, 200, 500), c.spec.layout, kAll).separatorY)
            << c.spec.name;
}

// Items of a mask page's combo: 0 plain colour, 1 transparent, then pictures,
// last the prompt for another picture.
TEST(MaskBackgroundRuleTest, TheComboShowsAndAChoiceAsksForItsMode)
{
    const struct {
        int selection, count;
        int shown, chosen;
    } cases[] = {
        {0, 5, 0, 0}, {1, 5, 2, 2}, {2, 5, 1, 1}, {3, 5, 1, 1},
        // The prompt item: transparent for a panel opened later, but a
        // choice of it asks for a picture.
        {4, 5, 2, 1}, {2, 3, 2, 1},
        // The art page's combo without leading items: a lone prompt item.
        {0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.shown, ComboBackgroundMode(c.selection, c.count)) << c.selection << "/" << c.count;
        EXPECT_EQ(c.chosen, ChosenBackgroundMode(c.selection, c.count)) << c.selection << "/" << c.count;
    }
}

TEST(TypedOpacityTest, TheNumberAtTheStartIsClampedAndShownWithTheCaretBeforeTheSign)
{
    const struct {
        const wchar_t* typed;
        const char* text;
        int value;
        int caret;
    } cases[] = {
        {L"50", "50%", 50, 2},
        {L"70%", "70%", 70, 2},
        {L"5%0", "5%", 5, 1},
        {L"250", "100%", 100, 3},
        // A number too long for any integer saturates, then clamps.
        {L"99999999999999999999999", "100%", 100, 3},
        {L"-5", "0%", 0, 1},
        {L"abc", "0%", 0, 1},
        {L"%5", "0%", 0, 0},
    };
    for (const auto& c : cases) {
        const OpacityText shown = TypedOpacity(c.typed);
        EXPECT_FALSE(shown.begun) << CString(c.typed).ToUtf8();
        EXPECT_EQ(c.text, shown.text.ToUtf8()) << CString(c.typed).ToUtf8();
        EXPECT_EQ(c.value, shown.value) << CString(c.typed).ToUtf8();
        EXPECT_EQ(c.caret, shown.caret) << CString(c.typed).ToUtf8();
    }
}

// An emptied edit, or one with a lone sign or point beside the percent sign,
// is a number still being typed.
TEST(TypedOpacityTest, ANumberStillBeingTypedIsKeptAsItIs)
{
    for (const wchar_t* typed : {L"", L"%", L"-", L"-%", L"+", L" . %"})
        EXPECT_TRUE(TypedOpacity(typed).begun) << CString(typed).ToUtf8();
    for (const wchar_t* typed : {L"5", L"-5%", L"%5", L"x%", L"%%x"})
        EXPECT_FALSE(TypedOpacity(typed).begun) << CString(typed).ToUtf8();
}

TEST(MaterialBarLayoutTest, AMissingControlIsSkippedWithoutAdvancing)
{
    const std::set<int> missing = {kFitMaterialRadio, kOverlayCombo};
    const BarLayout layout = LayOutMaterialBar(CRect(0, 0, 200, 500), PhotoFrameBarSpec().layout,
                                               [&](int id) { return !missing.count(id); });
    EXPECT_EQ("1144@4,8-175,34 1601@4,43-94,57 1082@4,65-64,77 1291@11,83-189,121 1083@4,124-148,136 "
              "browser@0,148-200,500",
              Print(layout));
}

TEST(MaterialBarLayoutTest, TheDownloadButtonIsCentredWithTruncationEvenInANarrowBar)
{
    const struct {
        int width;
        int left;
    } cases[] = {{178, 0}, {179, 0}, {181, 1}, {100, -39}, {99, -39}, {0, -89}};
    for (const auto& c : cases) {
        const BarLayout layout = LayOutMaterialBar(CRect(0, 0, c.width, 400), SceneBarSpec().layout,
                                                   [](int id) { return id == kDownloadButton; });
        ASSERT_EQ(1u, layout.controls.size());
        EXPECT_EQ(c.left, layout.controls[0].rect.left) << c.width;
        EXPECT_EQ(kDownloadWidth, layout.controls[0].rect.Width()) << c.width;
        EXPECT_EQ(8 + 41, layout.browser.top) << c.width;
    }
}

TEST(MaterialBarPathTest, OnlyAThumbnailBecomesItsFullPicture)
{
    const struct {
        const wchar_t* path;
        const wchar_t* expected;
    } cases[] = {
        {L"C:\\p\\frames\\01\\Classic.prs", L"C:\\p\\frames\\01\\Classic.dct"},
        {L"C:\\p\\frames\\01\\Classic.PRS", L"C:\\p\\frames\\01\\Classic.dct"},
        {L"a.prs", L"a.dct"},
        {L".prs", L".dct"},
        // A custom picture keeps its path, even with ".prs" inside it.
        {L"C:\\my.prs\\photo.jpg", L"C:\\my.prs\\photo.jpg"},
        {L"C:\\pics\\holiday.prsx.png", L"C:\\pics\\holiday.prsx.png"},
        {L"C:\\pics\\frame.png", L"C:\\pics\\frame.png"},
        {L"prs", L"prs"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(CString(c.expected), FullPicturePath(c.path)) << CString(c.path).ToUtf8();
}

TEST(MaterialBarPathTest, TheWebPageLiesOnTheProgramsSite)
{
    EXPECT_EQ(CString(L"http://www.tulvane.com/qz/sc/frame.htm"), WebPageAddress(PhotoFrameBarSpec().webPage));
    EXPECT_EQ(CString(L"http://www.tulvane.com/qz/sc/scene.htm"), WebPageAddress(SceneBarSpec().webPage));
    EXPECT_EQ(CString(L"http://www.tulvane.com/qz/sc/adornment.htm"), WebPageAddress(AdorningBarSpec().webPage));
}

TEST(MaterialBarGroupsTest, ScannedGroupsWithoutAButtonGetTheDownloadButtonAndExtrasComeLast)
{
    MaterialModel model;
    // As the scan leaves them, sorted: no button of its own (0), a
    // negative one, "more" (1) and an unknown one (5) from info.ini.
    model.AddGroup(L"01-a", 0);
    model.AddGroup(L"02-b", -3);
    model.AddGroup(L"03-c", kMoreButton);
    model.AddGroup(L"04-d", 5);
    model.AddItem(L"01-a", L"x", L"x.prs");
    model.SortGroups();
    FinishMaterialGroups(model, {{L"自定义", kCustomButton}, {L"下载更多相框", kNoButton}});

    std::string order;
    for (int i = 0; i < model.GroupCount(); ++i)
        order += model.GroupAt(i)->name.ToUtf8() + ":" + std::to_string(model.GroupAt(i)->buttonId) + " ";
    EXPECT_EQ("01-a:2 02-b:2 03-c:1 04-d:5 自定义:3 下载更多相框:0 ", order);
    EXPECT_EQ(1, model.FindGroup(L"01-a")->ItemCount());
}

TEST(MaterialBarGroupsTest, AnExtraGroupTheFolderAlreadyHadKeepsItsPlaceAndItemsButTakesTheButton)
{
    MaterialModel model;
    model.AddItem(L"自定义", L"mine", L"mine.prs");
    model.AddGroup(L"z", 0);
    FinishMaterialGroups(model, {{L"自定义", kCustomButton}, {L"下载更多相框", kNoButton}});
    ASSERT_EQ(3, model.GroupCount());
    EXPECT_EQ(CString(L"自定义"), model.GroupAt(0)->name);
    EXPECT_EQ(kCustomButton, model.GroupAt(0)->buttonId);
    EXPECT_EQ(1, model.GroupAt(0)->ItemCount());
    EXPECT_EQ(CString(L"下载更多相框"), model.GroupAt(2)->name);
}

TEST(MaterialBarGroupsTest, TheBareGroupLosesItsButtonAfterTheRuleAndOnlyWhenPresent)
{
    const struct {
        const wchar_t* bare;
        const char* expected;
    } cases[] = {
        {L"我的装饰物", "01-a:2 我的装饰物:0 02-b:1 自定义:3 "},
        {L"absent", "01-a:2 我的装饰物:2 02-b:1 自定义:3 "},
        {L"", "01-a:2 我的装饰物:2 02-b:1 自定义:3 "},
    };
    for (const auto& c : cases) {
        MaterialModel model;
        model.AddGroup(L"01-a", 0);
        model.AddGroup(L"我的装饰物", 0);
        model.AddGroup(L"02-b", kMoreButton);
        FinishMaterialGroups(model, {{L"自定义", kCustomButton}}, c.bare);
        std::string order;
        for (int i = 0; i < model.GroupCount(); ++i)
            order += model.GroupAt(i)->name.ToUtf8() + ":" + std::to_string(model.GroupAt(i)->buttonId) + " ";
        EXPECT_EQ(c.expected, order) << CString(c.bare).ToUtf8();
    }
}

TEST(MaterialBarRules, EachPagesCommandOpensItsCompositionDialog)
{
    const struct {
        const MaterialBarSpec& page;
        UINT dialog;
    } cases[] = {{PhotoFrameBarSpec(), 400}, {SceneBarSpec(), 401}, {AdorningBarSpec(), 0}};
    for (const auto& c : cases) EXPECT_EQ(c.dialog, PanelDialogOf(c.page.panelCommand)) << CString(c.page.name).ToUtf8();
    EXPECT_EQ(402u, PanelDialogOf(32895));
    EXPECT_EQ(403u, PanelDialogOf(32932));
}

}  // namespace

}  // namespace materialbartest
