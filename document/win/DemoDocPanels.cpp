// The commands that open an effect or brush panel in the view: each stores
// its panel id, from which the view builds the panel.
#include "DemoDoc.h"

#include "DemoDocCommandIds.h"
#include "DemoDocShell.h"
#include "PanelCommands.h"
#include "document/ImageLayer.h"
#include "imagelib/DibImage.h"

#include <cstdlib>
#include <iterator>

namespace {

// Opened through OpenEffectPanel. The panel id is the panel's dialog number;
// a panel that serves several commands takes the command id, from which the
// view picks its caption and mode. Menu paths under 基本编辑/.
const PanelCommand kPanelCommands[] = {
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
    {33005, 33005}, // 数码暗房/灯光效果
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
    {33020, 33020}, // 调整与修复/模糊笔刷
    {33021, 392},  // 调整与修复/美容专家/牙齿美白
    {33022, 33022}, // 数码暗房/局部放大与收缩
    {33023, 394},  // 调整与修复/高级除雾技术（除灰霾）
    {33024, 395},  // 数码暗房/天空滤镜
    {33025, 33025}, // 调整与修复/美容专家/局部磨皮
    {33026, 33026}, // 调整与修复/摄影灯辅助
    {33027, 33027}, // 调整与修复/扩瞳工具
    {33028, 396},  // 调整与修复/替换颜色
    {33029, 397},  // 数码暗房/我的色彩
    {33030, 404},  // 调整与修复/光比校正
    {33032, 33032}, // 调整与修复/着色画笔
    {33033, 33033}, // 调整与修复/美容专家/头发染色
    {33034, 33034}, // 调整与修复/美容专家/唇彩
    {33035, 33035}, // 调整与修复/美容专家/粉底
    {33037, 409},  // 创意合成/高级抠图工具
    {33040, 444},  // 创意合成/自由创意涂鸦
    {33041, 417},  // 数码暗房/金秋效果（水印金辉）
    {33042, 413},  // 数码暗房/流光溢彩
    {33053, 410},  // 创意合成/高级蒙板抠图工具
    {33054, 414},  // 调整与修复/高级紫边修复
    {33063, 434},  // 创意合成/精美日历
};

// Enabled whatever the document holds (the framework enables it by its
// handler); without a picture the command does nothing.
constexpr UINT kSpinRadialBlur = 33008;

// The restore brush paints from the picture before the latest change, which
// only lines up while the size stayed within this many pixels.
constexpr LONG kRestoreSizeSlack = 3;
const wchar_t kRestoreSizeText[] =
    L"原图片大小已发生变化，无法再使用还原画笔进行还原操作。\n\n"
    L"提示：请您确保以后先进行原图片大小修改操作，再进行效果等编辑，以使还原画笔发挥作用。";

// The view builds the panel of the stored id, or none when there is no
// picture.
void StorePanel(CDemoDoc& doc, int panel)
{
    doc.m_nPanelId = panel;
    doc.UpdateAllViews(nullptr, kHintPanel);
}

void OpenCrop(CDemoDoc& doc, int panel)
{
    if (ActiveImageLayer(&doc)) StorePanel(doc, panel);
}

bool SameSizeWithinSlack(const CDibImage& a, const CDibImage& b)
{
    return std::labs(LONG(a.GetWidth()) - LONG(b.GetWidth())) < kRestoreSizeSlack &&
           std::labs(LONG(a.GetHeight()) - LONG(b.GetHeight())) < kRestoreSizeSlack;
}

// Without an earlier state of the background (all its steps fell out of the
// history) there is no size to compare: the brush opens, and its panel finds
// nothing to restore from.
void OpenRestoreBrush(CDemoDoc& doc, int panel)
{
    const CDibImage* current = doc.GetBackgroundImage();
    if (!current) return;
    const CDibImage* previous = doc.GetPreviousImage();
    if (!previous || SameSizeWithinSlack(*previous, *current)) doc.OpenEffectPanel(panel);
    else GetAppShell().MessageBox(kRestoreSizeText, MB_ICONWARNING, L"操作提示");
}

void OpenThroughDocument(CDemoDoc& doc, int panel) { doc.OpenEffectPanel(panel); }

struct PanelRoad {
    UINT id;
    int panel;
    void (*open)(CDemoDoc& doc, int panel);
};

const PanelRoad kOtherRoads[] = {
    {32820, 353, OpenCrop},            // 自由裁剪
    {33051, 421, StorePanel},          // 调整与修复/倾斜修正
    {33062, 33062, StorePanel},        // 自由旋转
    {33031, 405, OpenRestoreBrush},    // 调整与修复/还原笔刷
};

// The road of a command id; open is NULL for an id that opens no panel.
PanelRoad FindPanelRoad(UINT id)
{
    for (const PanelCommand& command : kPanelCommands)
        if (command.id == id) return {id, command.panel, OpenThroughDocument};
    for (const PanelRoad& road : kOtherRoads)
        if (road.id == id) return road;
    return {id, 0, nullptr};
}

}  // namespace

std::vector<PanelCommand> PanelCommands()
{
    std::vector<PanelCommand> all(std::begin(kPanelCommands), std::end(kPanelCommands));
    for (const PanelRoad& road : kOtherRoads) all.push_back({road.id, road.panel});
    return all;
}

BOOL CDemoDoc::RoutePanelCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const PanelRoad road = FindPanelRoad(nID);
    if (!road.open) return FALSE;
    if (nCode == CN_COMMAND) {
        if (pHandlerInfo) pHandlerInfo->pTarget = this;
        else road.open(*this, road.panel);
        return TRUE;
    }
    if (UINT(nCode) != CN_UPDATE_COMMAND_UI || nID == kSpinRadialBlur) return FALSE;
    OnUpdateNeedsPicture(static_cast<CCmdUI*>(pExtra));
    return TRUE;
}
