// The effect-panel commands through the frame's routing: the panel id each
// stores, the one hint that tells the view, the tool they clear, the enable
// rule, the commands that store their id by other roads, and the restore
// brush's refusal after the picture changed size.
#include "DemoDocTestApp.h"

#include "document/ImageLayer.h"
#include "document/DemoTools.h"

namespace {

struct PanelCase {
    UINT id;
    int panel;
};

// Opened like any effect panel: picture needed, tool cleared.
const PanelCase kPanelCases[] = {
    {32778, 273},  // 数码暗房/怀旧/黑白相片效果
    {32790, 451},  // 创意合成/透明背景颜色
    {32797, 121},  // 数码暗房/阈值
    {32804, 122},  // 调整与修复/调整工具/RGB色彩调整
    {32831, 126},  // 调整与修复/GAMMA校正
    {32845, 137},  // 调整与修复/智能消除噪点
    {32857, 263},  // 调整与修复/模糊（全套）/高斯模糊
    {32939, 197},  // 调整与修复/白平衡校正
    {32940, 204},  // 数码暗房/正片效果
    {32941, 199},  // 数码暗房/柔光
    {32942, 206},  // 数码暗房/晚霞效果
    {32943, 198},  // 调整与修复/消除红眼
    {32946, 203},  // 数码暗房/正片负冲
    {32947, 205},  // 调整与修复/提升明暗细节（HDR）
    {32948, 201},  // 调整与修复/红色细节
    {32949, 207},  // 数码暗房/影楼风格
    {32950, 202},  // 数码暗房/怀旧/LOMO风格
    {32961, 262},  // 调整与修复/调整工具/亮度/对比度
    {32962, 264},  // 调整与修复/调整工具/色相/饱和度
    {32963, 272},  // 数码暗房/晕影效果
    {32964, 274},  // 数码暗房/怀旧/褪色旧相
    {32965, 275},  // 数码暗房/艺术效果/黄色滤镜
    {32966, 277},  // 调整与修复/数码补光
    {32967, 279},  // 调整与修复/数码减光
    {32968, 276},  // 数码暗房/艺术效果/写意画风格
    {32969, 278},  // 数码暗房/艺术效果/素描风格
    {32970, 282},  // 调整与修复/美容专家/人像去黄
    {32972, 285},  // 调整与修复/美容专家/人像美容（磨皮）
    {32973, 284},  // 数码暗房: colour-tone styles
    {32975, 286},  // 数码暗房/单色效果/更多色调
    {32981, 287},  // 数码暗房/增加噪点
    {32986, 314},  // 视图与窗口/原图/效果图对比
    {32987, 312},  // 数码暗房/艺术效果/加马赛克
    {32988, 319},  // 数码暗房/聚焦魔术棒
    {32989, 389},  // 数码暗房/彩色魔术棒
    {32990, 390},  // 数码暗房/小梦效果（柔焦）
    {32991, 317},  // 调整与修复/美容专家/高质量去斑
    {32997, 356},  // 调整与修复/位移紫边修复
    {33000, 359},  // 调整与修复/广角畸变
    {33001, 360},  // 调整与修复/垂直透视校正
    {33002, 361},  // 调整与修复/水平透视校正
    {33003, 362},  // 调整与修复/锐化（全套）/自由锐化
    {33004, 363},  // 调整与修复/锐化（全套）/USM高级锐化
    {33005, 33005},  // 数码暗房/灯光效果
    {33006, 366},  // 调整与修复/模糊（全套）/动感模糊
    {33007, 367},  // 调整与修复/模糊（全套）/缩放径向模糊
    {33008, 368},  // 调整与修复/模糊（全套）/旋转径向模糊
    {33009, 369},  // 数码暗房/下雪效果
    {33010, 370},  // 数码暗房/红外线效果
    {33011, 371},  // 数码暗房/夜视效果
    {33012, 372},  // 数码暗房/幻紫效果
    {33013, 373},  // 数码暗房/双色调
    {33014, 374},  // 数码暗房/扭曲/挤压效果
    {33015, 375},  // 数码暗房/扭曲/球面效果
    {33016, 376},  // 数码暗房/扭曲/漩涡效果
    {33017, 377},  // 数码暗房/扭曲/波浪效果
    {33018, 399},  // 数码暗房/扭曲/摩尔纹效果
    {33019, 398},  // 数码暗房/星光镜
    {33020, 33020},  // 调整与修复/模糊笔刷
    {33021, 392},  // 调整与修复/美容专家/牙齿美白
    {33022, 33022},  // 数码暗房/局部放大与收缩
    {33023, 394},  // 调整与修复/高级除雾技术（除灰霾）
    {33024, 395},  // 数码暗房/天空滤镜
    {33025, 33025},  // 调整与修复/美容专家/局部磨皮
    {33026, 33026},  // 调整与修复/摄影灯辅助
    {33027, 33027},  // 调整与修复/扩瞳工具
    {33028, 396},  // 调整与修复/替换颜色
    {33029, 397},  // 数码暗房/我的色彩
    {33030, 404},  // 调整与修复/光比校正
    {33032, 33032},  // 调整与修复/着色画笔
    {33033, 33033},  // 调整与修复/美容专家/头发染色
    {33034, 33034},  // 调整与修复/美容专家/唇彩
    {33035, 33035},  // 调整与修复/美容专家/粉底
    {33037, 409},  // 创意合成/高级抠图工具
    {33040, 444},  // 创意合成/自由创意涂鸦
    {33041, 417},  // 数码暗房/金秋效果（水印金辉）
    {33042, 413},  // 数码暗房/流光溢彩
    {33053, 410},  // 创意合成/高级蒙板抠图工具
    {33054, 414},  // 调整与修复/高级紫边修复
    {33063, 434},  // 创意合成/精美日历
};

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
    for (const PanelCase& c : kPanelCases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(StateOf(c.id).enabled);
        doc->m_nTool = kToolLasso;
        // Each follows another panel: the stored id differs, so the view rebuilds.
        Send(c.id);
        EXPECT_EQ(c.panel, doc->m_nPanelId);
        EXPECT_EQ(kToolNone, doc->m_nTool);
        EXPECT_EQ(std::vector<LPARAM>{1180}, TakeHints(doc));
        // Again while it is open: the panel stays as it is.
        Send(c.id);
        EXPECT_EQ(c.panel, doc->m_nPanelId);
        EXPECT_TRUE(TakeHints(doc).empty());
    }
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
    EXPECT_TRUE(SamePixels(fixture, *doc->GetBackgroundImage()));
    EXPECT_TRUE(TakeBroadcasts().empty());
    EXPECT_TRUE(m_shell.m_messages.empty());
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
    for (const PanelCase& c : kPanelCases) ids.push_back(c.id);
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
