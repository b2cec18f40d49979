// The effect-panel commands through the frame's routing: the panel id each
// stores (hand-picked items of the menu resource, and the rules every one
// follows), the one hint that tells the view, the tool they clear, the
// enable rule, the commands that store their id by other roads, and the
// restore brush's refusal after the picture changed size.
#include "DemoDocTestApp.h"
#include "MenuItems.h"

#include "resource.h"

#include "document/ImageLayer.h"
#include "document/DemoTools.h"

#include <iterator>
#include <map>

namespace {

// The commands opened like any effect panel: picture needed, tool cleared.
const UINT kPanelCommands[] = {
    32778, 32790, 32797, 32804, 32831, 32845, 32857, 32939, 32940, 32941, 32942, 32943, 32946, 32947, 32948,
    32949, 32950, 32961, 32962, 32963, 32964, 32965, 32966, 32967, 32968, 32969, 32970, 32972, 32973, 32975,
    32981, 32986, 32987, 32988, 32989, 32990, 32991, 32997, 33000, 33001, 33002, 33003, 33004, 33005, 33006,
    33007, 33008, 33009, 33010, 33011, 33012, 33013, 33014, 33015, 33016, 33017, 33018, 33019, 33020, 33021,
    33022, 33023, 33024, 33025, 33026, 33027, 33028, 33029, 33030, 33032, 33033, 33034, 33035, 33037, 33040,
    33041, 33042, 33053, 33054, 33063};

// Hand-picked commands, found by their place in the menu resource under
// 基本编辑, and the panel each opens: its dialog number, or the command's own
// id where one panel serves several commands.
struct PanelByMenu {
    const wchar_t* path;
    int panel;
};
const PanelByMenu kPanelsByMenu[] = {
    {L"数码暗房/怀旧/黑白相片效果", 273},
    {L"数码暗房/艺术效果/素描风格", 278},
    {L"数码暗房/扭曲/摩尔纹效果", 399},
    {L"数码暗房/星光镜", 398},
    {L"数码暗房/灯光效果", 33005},
    {L"调整与修复/调整工具/RGB色彩调整", 122},
    {L"调整与修复/模糊（全套）/高斯模糊", 263},
    {L"调整与修复/模糊（全套）/旋转径向模糊", 368},
    {L"调整与修复/锐化（全套）/USM高级锐化", 363},
    {L"调整与修复/美容专家/人像美容（磨皮）", 285},
    {L"调整与修复/美容专家/唇彩", 33034},
    {L"视图与窗口/原图/效果图对比", 314},
    {L"创意合成/透明背景颜色", 451},
    {L"创意合成/精美日历", 434},
};

// The command at a path under 基本编辑 of the photo menu (the key text
// after a tab left out); 0 when there is none.
UINT CommandAt(const std::vector<MenuItem>& items, const std::wstring& path)
{
    for (const MenuItem& item : items)
        if (item.path.substr(0, item.path.find(L'\t')) == L"基本编辑/" + path) return item.id;
    return 0;
}

constexpr UINT kCrop = 32820, kTilt = 33051, kFreeRotation = 33062, kRestoreBrush = 33031;
constexpr UINT kSpinRadialBlur = 33008, kThreshold = 32797;

const wchar_t kRestoreWarning[] =
    L"原图片大小已发生变化，无法再使用还原画笔进行还原操作。\n\n"
    L"提示：请您确保以后先进行原图片大小修改操作，再进行效果等编辑，以使还原画笔发挥作用。";

class DemoDocPanelTest : public DemoDocTest {};

// Commits a picture of the given size as a new background step, as an
// effect or a resize does.
void CommitPicture(CDemoDoc* doc, DWORD width, DWORD height)
{
    CImageLayer* layer = ActiveImageLayer(doc);
    ASSERT_NE(nullptr, layer);
    const CDibImage picture = MakeFixture(width, height);
    ASSERT_TRUE(layer->SetImage(L"调整大小", &picture));
}

}  // namespace

TEST_F(DemoDocPanelTest, EachPanelCommandStoresItsPanelAndTellsTheViewOnce)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    std::map<int, UINT> dialogs;  // dialog number -> the command that opened it
    for (UINT id : kPanelCommands) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(StateOf(id).enabled);
        doc->m_nTool = kToolLasso;
        const int before = doc->m_nPanelId;
        Send(id);
        const int panel = doc->m_nPanelId;
        // A dialog number, or the command's own id for a panel of several
        // commands; no two commands open the same dialog.
        EXPECT_TRUE(panel == int(id) || (panel > 0 && panel < 1000)) << panel;
        if (panel != int(id)) {
            const auto first = dialogs.emplace(panel, id);
            EXPECT_TRUE(first.second) << "dialog " << panel << " also opened by " << first.first->second;
        }
        EXPECT_NE(before, panel);
        EXPECT_EQ(kToolNone, doc->m_nTool);
        EXPECT_EQ(std::vector<LPARAM>{1180}, TakeHints(doc));
        // Again while it is open: the panel stays as it is.
        Send(id);
        EXPECT_EQ(panel, doc->m_nPanelId);
        EXPECT_TRUE(TakeHints(doc).empty());
    }
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
    EXPECT_TRUE(SamePixelsAndAlpha(fixture, *doc->GetBackgroundImage()));
    EXPECT_TRUE(TakeBroadcasts().empty());
    EXPECT_TRUE(m_shell.m_messages.empty());
}

TEST_F(DemoDocPanelTest, MenuItemsOpenTheirPanels)
{
    const std::vector<MenuItem> items = LoadMenuItems(IDR_DEMOTYPE);
    ASSERT_FALSE(items.empty());
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    for (const PanelByMenu& row : kPanelsByMenu) {
        SCOPED_TRACE(Utf8(row.path));
        const UINT id = CommandAt(items, row.path);
        ASSERT_NE(0u, id) << "no such menu item";
        Send(id);
        EXPECT_EQ(row.panel, doc->m_nPanelId);
    }
}

TEST_F(DemoDocPanelTest, BlurBrushAndLocalSmoothingShareAPanelButRebuildIt)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    Send(33020);
    Send(33025);
    EXPECT_EQ(33025, doc->m_nPanelId);
    EXPECT_EQ((std::vector<LPARAM>{1180, 1180}), TakeHints(doc));
}

TEST_F(DemoDocPanelTest, WithoutPictureNothingOpensAndOnlySpinBlurStaysEnabled)
{
    CDemoDoc* doc = NewDoc(nullptr);
    ASSERT_NE(nullptr, doc);
    std::vector<UINT> ids = {kCrop, kRestoreBrush};
    ids.insert(ids.end(), std::begin(kPanelCommands), std::end(kPanelCommands));
    for (UINT id : ids) {
        SCOPED_TRACE(id);
        const CommandState state = StateOf(id);
        EXPECT_TRUE(state.handled);
        EXPECT_EQ(id == kSpinRadialBlur, state.enabled);
        // Even reached directly, the handler finds no picture and does nothing.
        EXPECT_TRUE(doc->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr));
        EXPECT_EQ(0, doc->m_nPanelId);
    }
    EXPECT_EQ(kToolArrow, doc->m_nTool);
    EXPECT_TRUE(TakeHints(doc).empty());
    EXPECT_TRUE(m_shell.m_messages.empty());
}

TEST_F(DemoDocPanelTest, TiltAndFreeRotationStoreTheirIdsEvenWithoutPicture)
{
    const struct {
        UINT id;
        int panel;
    } cases[] = {{kTilt, 421}, {kFreeRotation, 33062}};
    const CDibImage fixture = MakeFixture();
    for (const CDibImage* picture : {static_cast<const CDibImage*>(nullptr), &fixture}) {
        CDemoDoc* doc = NewDoc(picture);
        ASSERT_NE(nullptr, doc);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.id);
            EXPECT_EQ(picture != nullptr, StateOf(c.id).enabled);
            // Reached directly: without a picture the menu item is disabled.
            EXPECT_TRUE(doc->OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr));
            EXPECT_EQ(c.panel, doc->m_nPanelId);
            EXPECT_EQ(std::vector<LPARAM>{1180}, TakeHints(doc));
            EXPECT_EQ(kToolArrow, doc->m_nTool);
        }
        doc->OnCloseDocument();
    }
}

// Unlike closing a panel, opening one keeps the left bar's composition page;
// the crop also leaves the tool to the view.
TEST_F(DemoDocPanelTest, OpeningKeepsTheCompositionPageAndCropKeepsTheTool)
{
    const struct {
        UINT id;
        int panel;
        int tool;
    } cases[] = {{kThreshold, 121, kToolNone}, {kCrop, 353, kToolArrow}};
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        doc->m_nPanelKind = 10;
        doc->m_nTool = kToolArrow;
        Send(c.id);
        EXPECT_EQ(c.panel, doc->m_nPanelId);
        EXPECT_EQ(std::vector<LPARAM>{1180}, TakeHints(doc));
        EXPECT_EQ(c.tool, doc->m_nTool);
        EXPECT_EQ(10, doc->m_nPanelKind);
    }
    EXPECT_TRUE(s_link.m_panelsShown.empty());
}

TEST_F(DemoDocPanelTest, RestoreBrushOpensOnlyWhileTheSizeStayedWithinTwoPixels)
{
    const struct {
        int dw, dh;
        bool opens;
    } cases[] = {{0, 0, true}, {2, 2, true}, {-2, -2, true}, {3, 0, false}, {0, 3, false}, {-3, 0, false}, {0, -3, false}};
    const DWORD w = 10, h = 8;
    const CDibImage fixture = MakeFixture(w, h);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dw << "," << c.dh);
        CDemoDoc* doc = NewDoc(&fixture);
        ASSERT_NE(nullptr, doc);
        CommitPicture(doc, DWORD(int(w) + c.dw), DWORD(int(h) + c.dh));
        TakeHints(doc);
        m_shell.m_messages.clear();
        Send(kRestoreBrush);
        if (c.opens) {
            EXPECT_EQ(405, doc->m_nPanelId);
            EXPECT_EQ(std::vector<LPARAM>{1180}, TakeHints(doc));
            EXPECT_TRUE(m_shell.m_messages.empty());
        } else {
            EXPECT_EQ(0, doc->m_nPanelId);
            EXPECT_TRUE(TakeHints(doc).empty());
            ASSERT_EQ(1u, m_shell.m_messages.size());
            EXPECT_EQ(CString(kRestoreWarning), m_shell.m_messages[0].text);
            EXPECT_EQ(UINT(MB_ICONWARNING), m_shell.m_messages[0].type);
            EXPECT_EQ(CString(L"操作提示"), m_shell.m_messages[0].title);
        }
        doc->OnCloseDocument();
    }
}

TEST_F(DemoDocPanelTest, RestoreBrushComparesWithThePictureBeforeTheLatestChange)
{
    const CDibImage fixture = MakeFixture(10, 8);
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    CommitPicture(doc, 20, 16);
    CommitPicture(doc, 20, 16);  // an effect after the resize
    Send(kRestoreBrush);
    EXPECT_EQ(405, doc->m_nPanelId);
    EXPECT_TRUE(m_shell.m_messages.empty());
}

TEST_F(DemoDocPanelTest, RestoreBrushOpensWhenNoEarlierBackgroundStateIsLeft)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    CDibImage floating = MakeFixture(3, 3);
    CImageLayer* layer = doc->AddImageLayer(&floating);
    ASSERT_NE(nullptr, layer);
    // Steps of the floating layer push the opening out of the history.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(layer->SetOpacity(BYTE(100 + i % 2), TRUE));
    ASSERT_EQ(nullptr, doc->GetPreviousImage());
    TakeHints(doc);
    Send(kRestoreBrush);
    EXPECT_EQ(405, doc->m_nPanelId);
    EXPECT_EQ(std::vector<LPARAM>{1180}, TakeHints(doc));
    EXPECT_TRUE(m_shell.m_messages.empty());
}
