// The slider panels inside the view, opened as the menu commands open them:
// their texts, ranges and defaults, their first render against the routine
// called directly, the slider, edit, check box, dial and Default behaviour,
// the compact strip, OK and Cancel, the view's zoom questions answered by
// the panel, and the faults OK must not commit.
#include "SliderPanelFixture.h"

#include "app/shell/win/PanelClasses.h"
#include "app/shell/win/ProgramPanels.h"
#include "app/win/LangText.h"
#include "document/ImageCache.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/LayerUndoRecord.h"
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"
#include "panels/PurpleFantasy.h"
#include "panels/win/DlgSnow.h"
#include "panels/win/MagicPurpleDlg.h"
#include "panels/win/PanelMessages.h"
#include "panels/win/SliderPanels.h"
#include "skin/win/SkinCheckBox.h"
#include "win/GdiCanvas.h"
#include "win/TestWindow.h"

#include "imagelib/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <thread>

namespace {

using namespace slidertest;

// What the menu texts and the template show, and the routine each panel
// runs at its defaults, called directly with the arguments of its rows.
struct RowExpectation {
    const char* label;
    int min, max, page;
    const char* edit;
};
struct PanelExpectation {
    UINT id;
    const char* caption;
    std::vector<RowExpectation> rows;
    // Null for the panels whose noise is random.
    std::function<bool(CEffectProcessor&, const CDibImage&, CDibImage&)> routine;
    // False for the panels whose defaults leave the photo as it is.
    bool changes = true;
};

const std::vector<PanelExpectation>& Expectations()
{
    using Fx = CEffectProcessor;
    using Img = CDibImage;
    static const std::vector<PanelExpectation> table = {
        {263, "高斯模糊", {{"模糊半径：", 10, 2500, 100, "3.0"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.GaussianBlur(&s, &w, 3.0, 0, 1)); }},
        {363, "USM高级锐化",
         {{"数量：", 1, 500, 10, "50"}, {"半径：", 1, 2500, 10, "2.0"}, {"阈值：", 0, 255, 10, "0"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.UnsharpMask(&s, &w, 50, 2.0, 0)); }},
        {362, "自由锐化", {{"锐化度:", 0, 100, 5, "5"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.Sharpen(&s, &w, 5)); }},
        {394, "高级除雾技术", {{"细节清晰度：", 1, 500, 10, "123"}, {"除雾力度：", 1, 2500, 10, "73.2"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.UnsharpMask(&s, &w, 123, 73.2, 0)); }},
        {413, "流光溢彩", {{"溢光度：", 0, 100, 5, "72"}},
         [](Fx& fx, const Img& s, Img& w) {
             Img t(s);
             return fx.GaussianBlur(&t, &t, 50.0, 0, 1) && fx.UnsharpMask(&t, &t, 360, 72 * 1.2925, 3) &&
                    fx.ScreenLayer(&t, &w, &w, 100, 0);
         }},
        {366, "动感模糊", {{"距离：", 1, 200, 5, "15"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.MotionBlur(&s, &w, 0, 15)); }},
        {287, "增加噪点", {{"噪点数量：", 0, 255, 5, "80"}}, nullptr},
        {137, "智能消除噪点", {{"去除噪点的力度：", 1, 50, 5, "0.100"}, {"重复检查次数：", 1, 10, 1, "2"}},
         [](Fx&, const Img&, Img& w) { return w.Repair(0.1f, 2, 0); }},
        {312, "加马赛克", {{"马赛克大小：", 1, 50, 2, "10"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.Mosaic(&s, &w, 10)); }},
        {121, "阈值", {{"黑色比重：", 0, 255, 10, "127"}}, [](Fx&, const Img&, Img& w) { return w.Threshold(127); }},
        {278, "素描风格", {{"画笔半径：", 1, 30, 1, "5"}, {"着色浓度：", 0, 100, 5, "0"}, {"使用炭笔：", 0, 100, 5, "20"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.CharcoalDraw(&s, &w, 5, 0, 0, 20)); }},
        {276, "写意画风格", {{"画笔半径：", 0, 10, 1, "5"}, {"饱和度：", 0, 100, 5, "20"}, {"强度：", 0, 100, 5, "100"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.EnjoyableStyle(&s, &w, 5, 20, 100)); }},
        // Tone, colour and film looks.
        {126, "GAMMA校正", {{"色彩亮度纠正：", 100, 5000, 100, "1.000"}},
         [](Fx&, const Img&, Img& w) { return w.Gamma(1.0f); }, false},
        {262, "亮度/对比度", {{"亮度：", -255, 255, 10, "0"}, {"对比度：", -100, 100, 10, "0"}},
         [](Fx&, const Img&, Img&) { return true; }, false},
        {122, "RGB色彩调整", {{"红色：", -255, 255, 5, "0"}, {"绿色：", -255, 255, 5, "0"}, {"蓝色：", -255, 255, 5, "0"}},
         [](Fx&, const Img&, Img&) { return true; }, false},
        // At 0, 0, 0 a plain copy, byte for byte.
        {264, "色相/饱和度", {{"色相：", -180, 180, 10, "0"}, {"饱和度：", -100, 100, 5, "0"}, {"明度：", -100, 100, 10, "0"}},
         [](Fx&, const Img&, Img&) { return true; }, false},
        {286, "更多色调", {{"色调：", 0, 360, 5, "0"}}, [](Fx&, const Img&, Img& w) { return w.Colorize(0, 64); }},
        {373, "双色调",
         {{"开始(R)", 0, 255, 5, "0"}, {"开始(G)", 0, 255, 5, "0"}, {"开始(B)", 0, 255, 5, "0"},
          {"结束(R)", 0, 255, 5, "255"}, {"结束(G)", 0, 255, 5, "255"}, {"结束(B)", 0, 255, 5, "255"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.GradientMap(&s, &w, RGB(0, 0, 0), RGB(255, 255, 255))); }},
        {277, "数码补光", {{"补光范围：", 0, 400, 5, "300"}, {"补光强度：", 0, 100, 5, "40"}, {"强力追补：", 0, 10, 1, "0"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.AddLight(&s, &w, 300, 40, 0)); }},
        {279, "数码减光", {{"减光范围：", 0, 400, 5, "65"}, {"强力增效：", 0, 5, 1, "1"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.SubLight(&s, &w, 65, 1)); }},
        {199, "柔光", {{"柔化程度：", 0, 100, 10, "30"}, {"光强：", 0, 100, 5, "80"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.Lambency(&s, &w, 80, 51)); }},
        {404, "光比校正", {{"中间值：", 0, 100, 10, "62"}, {"阴影：", 0, 100, 10, "27"}, {"高光：", 0, 100, 10, "24"}},
         [](Fx& fx, const Img& s, Img& w) {
             if (!fx.LightRatioBlend(&s, &s, &w, 0, 0, LONG(s.GetWidth()), LONG(s.GetHeight()))) return false;
             const Img blended(w);
             return bool(fx.ApplyLevels(&blended, &w, 0, 68, 155, 210, 0));
         }},
        {273, "黑白相片效果", {{"反差：", 0, 100, 10, "50"}, {"对比度：", -100, 100, 10, "0"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.BlackAndWhite(&s, &w, 50, 0)); }},
        {201, "红色细节", {{"数量：", 0, 100, 10, "20"}, {"饱和度：", 0, 100, 10, "10"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.ReduceRedSaturation(&s, &w, 20, 10)); }},
        {202, "LOMO风格",
         {{"噪点数量：", 0, 100, 10, "20"}, {"暗角范围：", 0, 100, 10, "80"}, {"对比加强：", 0, 100, 10, "30"},
          {"色调：", 0, 180, 10, "20"}},
         nullptr},
        {204, "正片效果",
         {{"细节：", 0, 100, 5, "50"}, {"曝光：", -100, 100, 5, "25"}, {"对比度：", -100, 100, 5, "33"},
          {"饱和度：", -100, 100, 5, "0"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.Positive(&s, &w, 50, 33, 25, 0, 0)); }},
        {203, "正片负冲", {{"绿色饱和度：", 0, 100, 5, "65"}, {"红色饱和度：", 0, 100, 5, "10"}, {"黄色饱和度：", 0, 100, 5, "45"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.NegativePress(&s, &w, 65, 10, 45, 0)); }},
        {205, "提升明暗细节（HDR）", {{"暗部细节：", 0, 100, 5, "50"}, {"亮部细节：", 0, 100, 5, "75"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.HdrDetail(&s, &w, 50, 75)); }},
        {370, "红外线效果", {{"亮度：", -255, 255, 10, "0"}, {"对比度：", -100, 100, 10, "0"}},
         [](Fx& fx, const Img& s, Img& w) {
             return fx.ChannelMixer(&s, &s, &w, 1, 0, 110, 43, -79, 0) && fx.OverlayBlend(&s, &w, &w, 100) &&
                    w.Light(0, 0);
         }},
        {371, "夜视效果", {{"饱和度：", 0, 100, 5, "90"}, {"明度：", -100, 100, 10, "0"}, {"噪点数：", 0, 255, 5, "50"}},
         nullptr},
        // Without its cloud texture in the program's data: no clouds.
        {372, "幻紫效果", {{"强度：", 0, 100, 5, "100"}},
         [](Fx& fx, const Img& s, Img& w) { return RenderPurpleFantasy(fx, s, nullptr, w, 100); }},
        {417, "金秋效果（水印金辉）", {{"金黄浓度：", 0, 100, 5, "85"}},
         [](Fx& fx, const Img& s, Img& w) {
             Img map(s);
             return fx.GradientMap(&map, &map, RGB(239, 13, 13), RGB(244, 219, 10)) &&
                    fx.OverlayBlend(&map, &w, &w, 85);
         }},
        {206, "晚霞效果", {{"域值：", 0, 255, 5, "200"}, {"过渡范围：", 1, 100, 5, "50"}, {"色彩艳丽度：", 1, 300, 10, "120"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.Afterglow(&s, &w, 200, 50, 120)); }},
        {284, "阿宝色调", {{"效果强度：", 0, 100, 5, "100"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.AbStyle(&s, &w, 100)); }},
        {275, "黄色滤镜", {{"强度：", 0, 100, 5, "50"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.YellowFilter(&s, &w, 50)); }},
        {274, "褪色旧相", {{"褪色程度：", 0, 200, 5, "140"}, {"反差增强：", 0, 100, 5, "10"}, {"加入噪点：", 0, 100, 5, "25"}},
         nullptr},
        {207, "影楼风格", {{"力量：", 0, 100, 5, "100"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.StudioStyle(&s, &w, 50, 23, 160, 238)); }},
        // The lens panels crop what the correction leaves uncovered: on the
        // 96 x 64 photo at 15, 0.0375 of each side, truncated.
        {359, "广角畸变校正", {{"消除扭曲程度：", -100, 100, 5, "15"}},
         [](Fx& fx, const Img& s, Img& w) { return fx.WideAngleCorrect(&s, &w, 15) && w.Crop(3, 2, 93, 62); }},
        {360, "垂直透视校正", {{"垂直透视校正：", -100, 100, 5, "15"}},
         [](Fx& fx, const Img& s, Img& w) { return fx.PerspectiveVertical(&s, &w, 15) && w.Crop(3, 0, 93, 64); }},
        {361, "水平透视校正", {{"水平透视校正：", -100, 100, 5, "15"}},
         [](Fx& fx, const Img& s, Img& w) { return fx.PerspectiveHorizontal(&s, &w, 15) && w.Crop(0, 2, 96, 62); }},
        // Purple fringes: two passes chained through a copy; four shifts of 0.
        {414, "高级紫边修复", {{"红通道：", -255, 255, 5, "-180"}, {"绿通道：", -255, 255, 5, "-180"}},
         [](Fx& fx, const Img& s, Img& w) {
             Img t(s);
             return fx.PurpleFringeRedPass(&t, &t, -180) && fx.PurpleFringeGreenPass(&t, &w, -180);
         }},
        {356, "位移紫边修复",
         {{"左右移动：", -10, 10, 1, "0"}, {"上下移动：", -10, 10, 1, "0"}, {"左右移动：", -10, 10, 1, "0"},
          {"上下移动：", -10, 10, 1, "0"}},
         nullptr},
        // The centre-placed panels start about the picture's centre; the
        // coverage starts at its upper end, half the larger side.
        {374, "挤压效果", {{"X轴坐标：", 0, 100, 5, "50"}, {"Y轴坐标：", 0, 100, 5, "50"}, {"半径：", 0, 100, 2, "50"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.Pinch(&s, &w, 50, 50, 50)); }},
        {375, "球面效果", {{"半径：", 0, 100, 5, "50"}, {"高度：", 0, 100, 5, "30"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.Spherize(&s, &w, 50, 50, 50, 30)); }},
        {376, "漩涡效果",
         {{"X轴坐标：", 0, 100, 5, "50"}, {"Y轴坐标：", 0, 100, 5, "50"}, {"幅度调节：", 1, 500, 2, "10"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.Swirl(&s, &w, 10, 50, 50)); }},
        {377, "波浪效果", {{"幅度调节：", 1, 32, 2, "20"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.Wave(&s, &w, 20)); }},
        {399, "摩尔纹效果",
         {{"X轴坐标：", 0, 100, 5, "50"},
          {"Y轴坐标：", 0, 100, 5, "50"},
          {"幅度调节：", 1, 16, 2, "10"},
          {"透明度：", 1, 100, 5, "50"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.MoireFringe(&s, &w, 10, 50, 50, 50)); }},
        {368, "旋转径向模糊",
         {{"X轴坐标：", 0, 100, 5, "50"}, {"Y轴坐标：", 0, 100, 5, "50"}, {"距离：", 1, 100, 5, "5"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.RadialBlurSpin(&s, &w, 5, 50, 50, 0)); }},
        {367, "缩放径向模糊",
         {{"X轴坐标：", 0, 100, 5, "50"}, {"Y轴坐标：", 0, 100, 5, "50"}, {"距离：", 1, 100, 5, "16"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.RadialBlurZoom(&s, &w, 16, 50, 50, 2)); }},
        {364, "灯光效果", {{"覆盖范围：", 1, kPhotoWidth / 2, 5, "48"}, {"光强度：", 0, 255, 10, "160"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.Lighting(&s, &w, 160, kPhotoWidth / 2, 50, 50)); }},
        // Atmosphere and portrait retouch. The test's program folder has no
        // snow texture: no snow (AtmospherePanelsTest.cpp renders with one).
        {369, "下雪效果", {{"方向：", 30, 150, 5, "130"}, {"大小：", 5, 40, 5, "10"}, {"密度：", 0, 255, 5, "50"}},
         [](Fx&, const Img&, Img&) { return true; }, false},
        {272, "晕影效果", {{"晕影大小：", 0, 100, 5, "50"}, {"晕影浓度：", 0, 100, 10, "50"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.Vignette(&s, &w, 50, 50, 0, 0, 0)); }},
        {282, "人像去黄", {{"强度：", 0, 100, 5, "25"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.FadeYellow(&s, &w, 25, 0)); }},
        {285, "人像美容（磨皮）", {{"磨皮力度：", 0, 8, 1, "2"}, {"亮白程度：", 0, 100, 5, "30"}, {"范围：", 0, 100, 5, "25"}},
         [](Fx& fx, const Img& s, Img& w) { return bool(fx.Prettify(&s, &w, 2, 30, 25, 0)); }},
    };
    return table;
}


TEST_F(SliderPanelsTest, EachPanelShowsItsTextsRangesAndDefaultsAndFirstRendersItsRoutine)
{
    for (const PanelExpectation& expected : Expectations()) {
        SCOPED_TRACE(expected.caption);
        ASSERT_NE(nullptr, FindSliderPanelSpec(expected.id));
        CSliderPanelDlg* panel = Open(expected.id);
        ASSERT_NE(nullptr, panel);
        CString title;
        panel->GetWindowText(title);
        EXPECT_EQ(expected.caption, Narrow(panel->GetCaption()));
        EXPECT_EQ(expected.caption, Narrow(title));
        ASSERT_EQ(expected.rows.size(), panel->GetSpec().rows.size());
        for (size_t i = 0; i < expected.rows.size(); ++i) {
            const RowExpectation& row = expected.rows[i];
            CString label;
            panel->Label(i).GetWindowText(label);
            EXPECT_EQ(row.label, Narrow(label));
            EXPECT_EQ(row.min, panel->Slider(i).GetRangeMin());
            EXPECT_EQ(row.max, panel->Slider(i).GetRangeMax());
            EXPECT_EQ(row.page, panel->Slider(i).GetPageStep());
            EXPECT_EQ(row.edit, Narrow(EditText(*panel, i)));
        }
        CString ok;
        panel->GetDlgItem(IDOK)->GetWindowText(ok);
        EXPECT_EQ("确定", Narrow(ok));
        EXPECT_EQ(OpeningRenders(panel->GetSpec()), panel->GetRenderCount());
        EXPECT_TRUE(panel->LastRenderSucceeded());
        ASSERT_NE(nullptr, panel->GetPreviewImage());
        EXPECT_EQ(panel->GetPreviewImage(), panel->Preview().GetImage());
        if (expected.routine) {
            CEffectProcessor fx;
            CDibImage direct(*Photo());
            ASSERT_TRUE(expected.routine(fx, *Photo(), direct));
            EXPECT_TRUE(SamePixels(direct, *panel->GetPreviewImage()));
            EXPECT_EQ(expected.changes, !SamePixels(*Photo(), *panel->GetPreviewImage()));
        }
        Close();
    }
}

TEST_F(SliderPanelsTest, MovingOnlyWritesTheEditWhileReleaseRendersOnce)
{
    for (const SliderPanelSpec* spec : AllSliderPanelSpecs()) {
        SCOPED_TRACE(Narrow(spec->resourceName));
        CSliderPanelDlg* panel = Open(spec->templateId);
        ASSERT_NE(nullptr, panel);
        const size_t last = spec->rows.size() - 1;
        const SliderRowSpec& row = spec->rows[last];
        const int opening = OpeningRenders(*spec);
        panel->Slider(last).EnableWindow(TRUE);
        const int pos = row.max - 1;
        panel->Slider(last).SetPos(pos);
        panel->SendMessage(WM_SLIDER_MOVING, row.slider, pos);
        EXPECT_EQ(Narrow(FormatPosition(row.format, pos)), Narrow(EditText(*panel, last)));
        EXPECT_EQ(opening, panel->GetRenderCount());
        EXPECT_FALSE(panel->IsRenderOnEdit());
        // Another control's id does nothing.
        panel->SendMessage(WM_SLIDER_RELEASED, 9999, 0);
        EXPECT_EQ(opening, panel->GetRenderCount());
        panel->SendMessage(WM_SLIDER_RELEASED, row.slider, pos);
        EXPECT_EQ(opening + 1, panel->GetRenderCount());
        EXPECT_EQ(pos, panel->ReadValues().positions[last]);
        EXPECT_TRUE(panel->IsRenderOnEdit());
        Close();
    }
}

TEST_F(SliderPanelsTest, ReleasedAtATenthTheSliderKeepsItAndRendersIt)
{
    CSliderPanelDlg* panel = Open(263);
    ASSERT_NE(nullptr, panel);
    panel->Slider(0).SetPos(125);
    panel->SendMessage(WM_SLIDER_RELEASED, 1228, 125);
    EXPECT_EQ("12.5", Narrow(EditText(*panel, 0)));
    EXPECT_EQ(125, panel->Slider(0).GetPos());
    CEffectProcessor fx;
    CDibImage direct(*Photo());
    ASSERT_TRUE(fx.GaussianBlur(Photo(), &direct, 12.5, 0, 1));
    EXPECT_TRUE(SamePixels(direct, *panel->GetPreviewImage()));
}

TEST_F(SliderPanelsTest, TypedValuesMoveTheSliderClampedAndRenderOnce)
{
    struct Case {
        UINT panel;
        size_t row;
        const wchar_t* typed;
        int position;
        const char* shown;  // the edit afterwards
    } cases[] = {
        {263, 0, L"400", 2500, "400"},       // above the range: the maximum, the text kept
        {263, 0, L"abc", 10, "abc"},          // letters: the minimum
        {263, 0, L"7.25", 73, "7.25"},        // to the nearest tenth
        {287, 0, L"99999999999999", 255, "99999999999999"},
        {363, 2, L"-5", 0, "-5"},
        // The noise-removal edits rewrite what can no longer become valid.
        {137, 0, L"0.9", 50, "0.5"},
        {137, 0, L"0.001", 1, "0.01"},
        {137, 0, L"0", 1, "0"},  // on the way to 0.2: left alone
        {137, 0, L"0.29", 29, "0.29"},
        {137, 1, L"25", 10, "10"},
        {137, 1, L"-3", 1, "0"},  // the text's limit is 0, the slider's 1
        // The gamma edit: thousandths to the nearest position; only text that
        // can no longer become valid is rewritten, so 0.5 can be typed.
        {126, 0, L"2.5", 2500, "2.5"},
        {126, 0, L"0.1234", 123, "0.1234"},
        {126, 0, L"0.102", 102, "0.102"},
        {126, 0, L"9", 5000, "5"},
        {126, 0, L"abc", 100, "0.1"},
        {126, 0, L"-1", 100, "0.1"},
        {126, 0, L"0", 100, "0"},
        {126, 0, L"0.5", 500, "0.5"},
        {262, 0, L"300", 255, "300"},
        {277, 2, L"12", 10, "12"},
        {206, 2, L"400", 300, "400"},
        {206, 1, L"0", 1, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.typed));
        CSliderPanelDlg* panel = Open(c.panel);
        ASSERT_NE(nullptr, panel);
        Type(*panel, c.row, c.typed);
        EXPECT_EQ(c.position, panel->Slider(c.row).GetPos());
        EXPECT_EQ(c.shown, Narrow(EditText(*panel, c.row)));
        EXPECT_EQ(2, panel->GetRenderCount());
        Close();
    }
}

// Real keys, as a user types a negative value over the default 15 of a
// row that reaches below zero: the minus alone waits, the slider and the
// picture as they were; each number typed after it moves the slider and
// renders; an emptied edit waits too, and left, shows the slider's value.
TEST_F(SliderPanelsTest, ANegativeValueIsTypedKeyByKey)
{
    CSliderPanelDlg* panel = Open(kCalibrationPanel);
    ASSERT_NE(nullptr, panel);
    ASSERT_EQ(15, panel->Slider(0).GetPos());
    ASSERT_EQ(-100, panel->Slider(0).GetRangeMin());
    Frame()->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(Frame()->m_hWnd);
    ASSERT_TRUE(testsupport::SelectTextByKeys(panel->Edit(0).m_hWnd)) << "the edit's text selected";
    const struct {
        WORD key;
        const char* shows;
        int position, renders;  // afterwards
    } steps[] = {{VK_OEM_MINUS, "-", 15, 1}, {'1', "-1", -1, 2},  {'2', "-12", -12, 3},
                 {VK_BACK, "-1", -1, 4},     {VK_BACK, "-", -1, 4}, {VK_BACK, "", -1, 4}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string("shows \"") + step.shows + "\"");
        ASSERT_TRUE(testsupport::PressKeys({step.key}));
        ASSERT_TRUE(HandleUntil([&] { return Narrow(EditText(*panel, 0)) == step.shows && !(::GetQueueStatus(QS_INPUT) >> 16); }))
            << "the edit shows " << Narrow(EditText(*panel, 0));
        EXPECT_EQ(step.position, panel->Slider(0).GetPos());
        EXPECT_EQ(step.renders, panel->GetRenderCount());
    }
    panel->Slider(0).SetFocus();
    EXPECT_EQ("-1", Narrow(EditText(*panel, 0)));
    EXPECT_EQ(-1, panel->Slider(0).GetPos());
    EXPECT_EQ(4, panel->GetRenderCount());
}

TEST_F(SliderPanelsTest, DefaultPutsEveryControlBackAndRendersOnce)
{
    for (const SliderPanelSpec* spec : AllSliderPanelSpecs()) {
        if (!spec->defaultId) continue;
        SCOPED_TRACE(Narrow(spec->resourceName));
        CSliderPanelDlg* panel = Open(spec->templateId);
        ASSERT_NE(nullptr, panel);
        for (size_t i = 0; i < spec->rows.size(); ++i) {
            if (spec->rows[i].labelIsCheck) Tick(*panel, panel->Label(i));
            panel->Slider(i).SetPos(spec->rows[i].min == spec->rows[i].def ? spec->rows[i].max : spec->rows[i].min);
            panel->SendMessage(WM_SLIDER_RELEASED, spec->rows[i].slider, 0);
        }
        for (size_t i = 0; i < spec->extras.size(); ++i)
            if (spec->extras[i].kind == ExtraKind::Check) Tick(*panel, panel->Extra(i));
        for (size_t i = 0; i < spec->radios.size(); ++i)
            if (!spec->radios[i].startsOn) PressAndRelease(panel->Radio(i));
        const int before = panel->GetRenderCount();
        Click(*panel, spec->defaultId);
        // Its own render, and one for each colour button's colour set again.
        EXPECT_EQ(before + OpeningRenders(*spec), panel->GetRenderCount());
        const PanelValues values = panel->ReadValues();
        EXPECT_EQ(spec->Defaults().positions, values.positions);
        EXPECT_EQ(spec->Defaults().checks, values.checks);
        EXPECT_EQ(spec->Defaults().extraChecks, values.extraChecks);
        EXPECT_EQ(spec->Defaults().radio, values.radio);
        for (size_t i = 0; i < spec->radios.size(); ++i)
            EXPECT_EQ(spec->radios[i].startsOn ? 1 : 0, panel->Radio(i).GetCheck());
        for (size_t i = 0; i < spec->rows.size(); ++i) {
            EXPECT_EQ(Narrow(FormatPosition(spec->rows[i].format, spec->rows[i].def)), Narrow(EditText(*panel, i)));
            EXPECT_EQ(!spec->rows[i].labelIsCheck, bool(panel->Slider(i).IsWindowEnabled()));
        }
        Close();
    }
}

TEST_F(SliderPanelsTest, ChecksRenderOnTheirClickAndTheDialOnItsRelease)
{
    // The sketch box switches its row on, renders, and the render uses it.
    CSliderPanelDlg* sketch = Open(278);
    ASSERT_NE(nullptr, sketch);
    EXPECT_FALSE(sketch->Slider(2).IsWindowEnabled());
    EXPECT_FALSE(sketch->Edit(2).IsWindowEnabled());
    Tick(*sketch, sketch->Label(2));
    EXPECT_TRUE(sketch->Slider(2).IsWindowEnabled());
    EXPECT_TRUE(sketch->Edit(2).IsWindowEnabled());
    EXPECT_EQ(2, sketch->GetRenderCount());
    CEffectProcessor fx;
    CDibImage direct(*Photo());
    ASSERT_TRUE(fx.CharcoalDraw(Photo(), &direct, 5, 0, 1, 20));
    EXPECT_TRUE(SamePixels(direct, *sketch->GetPreviewImage()));

    // Ticking 单色 renders at once, grey noise: each pixel's three channels
    // move alike (where none met an end of its range), and most pixels move.
    CSliderPanelDlg* noise = Open(287);
    ASSERT_NE(nullptr, noise);
    Tick(*noise, noise->Extra(0));
    EXPECT_EQ(2, noise->GetRenderCount());
    EXPECT_EQ(1, noise->ReadValues().extraChecks[0]);
    int coloured = 0, noisy = 0;
    for (LONG y = 0; y < kPhotoHeight; ++y)
        for (LONG x = 0; x < kPhotoWidth; ++x) {
            const RGBQUAD a = Photo()->GetPixelColor(x, y), b = noise->GetPreviewImage()->GetPixelColor(x, y);
            const int dr = b.rgbRed - a.rgbRed, dg = b.rgbGreen - a.rgbGreen, db = b.rgbBlue - a.rgbBlue;
            const bool clipped = std::min({b.rgbRed, b.rgbGreen, b.rgbBlue}) == 0 ||
                                 std::max({b.rgbRed, b.rgbGreen, b.rgbBlue}) == 255;
            coloured += !clipped && (dr != dg || dg != db);
            noisy += dr || dg || db;
        }
    EXPECT_EQ(0, coloured);
    EXPECT_GT(noisy, kPhotoWidth * kPhotoHeight / 2);

    // The dial: dragging reports through WM_HSCROLL, which renders nothing.
    CSliderPanelDlg* motion = Open(366);
    ASSERT_NE(nullptr, motion);
    EXPECT_EQ(1, motion->Dial().GetKnobCount());
    motion->Dial().SetAngle(0, 45);
    motion->SendMessage(WM_HSCROLL, SB_THUMBTRACK, LPARAM(motion->Dial().m_hWnd));
    motion->SendMessage(WM_ANGLE_RELEASED, 1289, 0);
    EXPECT_EQ(1, motion->GetRenderCount());
    motion->SendMessage(WM_ANGLE_RELEASED, 1252, 0);
    EXPECT_EQ(2, motion->GetRenderCount());
    CDibImage moved(*Photo());
    ASSERT_TRUE(fx.MotionBlur(Photo(), &moved, 45, 15));
    EXPECT_TRUE(SamePixels(moved, *motion->GetPreviewImage()));
}

TEST_F(SliderPanelsTest, TheStripIsPaintedGreyWithTheCaptionInWhiteAtItsRight)
{
    CSliderPanelDlg* panel = Open(263);
    ASSERT_NE(nullptr, panel);
    CRect client;
    panel->GetClientRect(&client);
    const int strip = panel->GetStripHeight();
    ASSERT_EQ(100, strip);
    uint32_t stripColour = 0;
    int white = 0;
    ASSERT_TRUE(testsupport::PumpUntil([&] {
        const testsupport::Capture shot = testsupport::CaptureClient(panel->m_hWnd);
        stripColour = shot.At(2, client.bottom - 5);
        // The caption's line: 19 pixels from 59 above the bottom, right-aligned.
        white = 0;
        for (int y = client.bottom - 59; y < client.bottom - 40; ++y)
            for (int x = client.right - 120; x < client.right - 3; ++x) white += shot.At(x, y) == 0xFFFFFF;
        return stripColour == 0xBBBBBB && white > 20;
    }));
    EXPECT_EQ(0xBBBBBBu, stripColour);
    EXPECT_GT(white, 20);
    Close();
}

TEST_F(SliderPanelsTest, TheTipsButtonShowsItsBalloonWhileTheMouseRestsOnIt)
{
    CSliderPanelDlg* panel = Open(137);
    ASSERT_NE(nullptr, panel);
    CWnd& tips = panel->Extra(1);
    CString text;
    tips.GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty());
    const CString expected = g_dialogText.GetText(L"m_static3IDD_REPAIR");
    ASSERT_FALSE(expected.IsEmpty());
    EXPECT_NE(-1, expected.Find(L'\n'));  // written "\n" in the text file
    CRect button;
    tips.GetWindowRect(&button);
    ::SetCursorPos(button.CenterPoint().x, button.CenterPoint().y);
    // Every message the panel pre-translates reaches the balloon first.
    MSG move = {tips.m_hWnd, WM_MOUSEMOVE, 0, 0};
    panel->PreTranslateMessage(&move);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return panel->Tips().GetText() == expected; }));
    EXPECT_EQ(-1, panel->Tips().m_nHideCheck);
    Close();
}

TEST_F(SliderPanelsTest, ANarrowPanelGoesCompactAndBackWithItsPreviewRefitted)
{
    for (const SliderPanelSpec* spec : AllSliderPanelSpecs()) {
        SCOPED_TRACE(Narrow(spec->resourceName));
        CSliderPanelDlg* panel = Open(spec->templateId);
        ASSERT_NE(nullptr, panel);
        // As the panel holds them: a bottom padding of 0 is the top's.
        const StripMetrics& m = panel->GetMetrics();
        const int narrow = m.areaWidth + m.minRightMargin + m.minLeft - 1;
        CRect client = panel->Place(CRect(0, 0, narrow, 400));
        EXPECT_TRUE(panel->IsCompact());
        EXPECT_EQ(m.minLeft, panel->GetControlArea().left);
        EXPECT_EQ(m.compactHeight + m.padTop + m.padBottom, panel->GetStripHeight());
        CRect label;
        panel->Label(0).GetWindowRect(&label);
        panel->ScreenToClient(&label);
        EXPECT_EQ(m.minLeft + (spec->dialId ? 140 : 0), label.left);

        client = panel->Place(CRect(0, 0, 1000, 500));
        EXPECT_FALSE(panel->IsCompact());
        EXPECT_EQ(1000 - (1000 - m.areaWidth) / 2 - m.areaWidth, panel->GetControlArea().left);
        CRect preview;
        panel->Preview().GetClientRect(&preview);
        EXPECT_EQ(CSize(1000, 500 - panel->GetStripHeight()), preview.Size());
        // The small photo (as rendered: the lens panels crop it) fits at
        // 100 %, centred in the new preview.
        const CRect shown = panel->GetImageRect();
        EXPECT_EQ(CSize(int(panel->GetPreviewImage()->GetWidth()), int(panel->GetPreviewImage()->GetHeight())),
                  shown.Size());
        EXPECT_NEAR(preview.CenterPoint().x, shown.CenterPoint().x, 1);
        EXPECT_NEAR(preview.CenterPoint().y, shown.CenterPoint().y, 1);
        Close();
    }
}

TEST_F(SliderPanelsTest, OkCommitsTheWholePictureOnceAsOneStepNamedByTheCaption)
{
    struct Case {
        UINT panel;
        bool selection;
    } cases[] = {{263, false}, {263, true}, {121, true}};
    const RECT box = {10, 8, 50, 40};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.panel) + (c.selection ? " with a selection" : ""));
        CDemoDoc* doc = OpenPicture(PatternPicture());
        m_doc = doc;
        m_view = ViewOf(doc);
        if (c.selection) Select(box);
        const CDibImage before(*Photo());
        CSliderPanelDlg* panel = Open(c.panel);
        ASSERT_NE(nullptr, panel);
        const bool onPart = c.selection && c.panel == 263;
        EXPECT_EQ(onPart ? 40u : DWORD(kPhotoWidth), panel->GetPreviewImage()->GetWidth());
        const int renders = panel->GetRenderCount();
        const int history = History();
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        // Enter held: a second OK before the view removes the panel.
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(history + 1, History());
        EXPECT_EQ(onPart ? renders + 1 : renders, panel->GetRenderCount());
        EXPECT_FALSE(panel->Preview().IsWindowVisible());
        POSITION pos = m_doc->m_layers.GetCurrentHistoryPosition();
        ASSERT_NE(nullptr, pos);
        EXPECT_EQ(Narrow(panel->GetCaption()), Narrow(m_doc->m_layers.GetNextHistoryRecord(pos)->m_strCaption));

        CEffectProcessor fx;
        CDibImage expected(before);
        if (c.panel == 263) {
            ASSERT_TRUE(fx.GaussianBlur(&before, &expected, 3.0, 0, 1));
        } else {
            ASSERT_TRUE(expected.Threshold(127));
        }
        EXPECT_TRUE(SamePixels(expected, *Photo()));
        ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
        EXPECT_EQ(0, m_doc->m_nPanelId);
    }
}

// With the selection turned inside out, the part previewed is the whole
// photo around a hole that OK leaves as it is: the preview shows the hole's
// own pixels (on the screen too, not a see-through checkerboard), and OK
// commits what the preview showed.
TEST_F(SliderPanelsTest, AnInvertedSelectionPreviewsTheHoleAsOkLeavesIt)
{
    Select(RECT{30, 40, 60, 20});
    m_doc->OnCmdMsg(ID_SELECTION_INVERT, CN_COMMAND, nullptr, nullptr);
    ASSERT_FALSE(Photo()->SelectionIsInside(44, 28));
    const CDibImage before(*Photo());
    CSliderPanelDlg* panel = Open(263);
    ASSERT_NE(nullptr, panel);
    panel->Place(CRect(0, 0, 400, 300));
    const CDibImage* shown = panel->GetPreviewImage();
    ASSERT_EQ(DWORD(kPhotoWidth), shown->GetWidth());
    ASSERT_EQ(DWORD(kPhotoHeight), shown->GetHeight());
    CEffectProcessor fx;
    CDibImage expected(before);
    ASSERT_TRUE(fx.GaussianBlur(&before, &expected, 3.0, 0, 1));
    EXPECT_TRUE(SamePixels(expected, *shown));
    // The blur shows around the hole and the hole is the photo's own.
    EXPECT_FALSE(SamePixels(before, *shown));
    const RGBQUAD hole = before.GetPixelColor(44, 28);
    for (LONG y = 20; y < 40; ++y)
        for (LONG x = 30; x < 60; ++x) {
            ASSERT_TRUE(!shown->AlphaIsValid() || shown->AlphaGet(x, y) == 255) << x << "," << y;
            const RGBQUAD p = shown->GetPixelColor(x, y), q = before.GetPixelColor(x, y);
            ASSERT_TRUE(p.rgbRed == q.rgbRed && p.rgbGreen == q.rgbGreen && p.rgbBlue == q.rgbBlue) << x << "," << y;
        }
    panel->Preview().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const CRect on = panel->GetImageRect();
    const testsupport::Capture screen = testsupport::CaptureClient(panel->Preview().m_hWnd);
    // Stored rows count from the bottom; the screen's from the top.
    const int sx = on.left + (2 * 44 + 1) * on.Width() / (2 * kPhotoWidth);
    const int sy = on.top + (2 * (kPhotoHeight - 1 - 28) + 1) * on.Height() / (2 * kPhotoHeight);
    const uint32_t seen = screen.At(sx, sy);
    EXPECT_NEAR(hole.rgbRed, int(seen >> 16 & 0xFF), 8) << std::hex << seen;
    EXPECT_NEAR(hole.rgbGreen, int(seen >> 8 & 0xFF), 8) << std::hex << seen;
    EXPECT_NEAR(hole.rgbBlue, int(seen & 0xFF), 8) << std::hex << seen;

    panel->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(SamePixels(expected, *Photo()));
}

// A picture large enough to render apart; every pixel says where it is.
CDibImage LargePicture()
{
    const LONG width = 2000, height = LONG(CSliderPanelDlg::kRenderApartPixels / width);
    CDibImage large(DWORD(width), DWORD(height), 24);
    for (LONG y = 0; y < height; ++y) {
        BYTE* row = large.GetBits(DWORD(y));
        for (LONG x = 0; x < width; ++x) {
            row[3 * x] = BYTE((x / 16 + y / 16) % 2 ? 220 : 30);
            row[3 * x + 1] = BYTE(y * 255 / height);
            row[3 * x + 2] = BYTE(x * 255 / width);
        }
    }
    return large;
}

TEST_F(SliderPanelsTest, ALargePictureRendersApartDroppingStaleRendersAndTheLastValueWins)
{
    m_doc = OpenPicture(LargePicture());
    m_view = ViewOf(m_doc);
    const CDibImage before(*Photo());
    CSliderPanelDlg* panel = Open(263);
    ASSERT_NE(nullptr, panel);
    // The opening render runs apart: the command has returned, the panel
    // shows the photo as it is and its controls answer.
    EXPECT_TRUE(panel->IsRendering());
    EXPECT_TRUE(SamePixels(before, *panel->GetPreviewImage()));
    // Three releases while it runs start no render of their own.
    for (int pos : {50, 80, 125}) {
        panel->Slider(0).SetPos(pos);
        panel->SendMessage(WM_SLIDER_RELEASED, 1228, pos);
    }
    EXPECT_EQ("12.5", Narrow(EditText(*panel, 0)));
    EXPECT_EQ(1, panel->GetRenderCount());
    const int kRounds = 6000;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !panel->IsRendering(); }, kRounds))
        << "the renders apart did not end";
    // The opening render dropped, then one render: of the last value.
    EXPECT_EQ(2, panel->GetRenderCount());
    CEffectProcessor fx;
    CDibImage last(before);
    ASSERT_TRUE(fx.GaussianBlur(&before, &last, 12.5, 0, 1));
    EXPECT_TRUE(SamePixels(last, *panel->GetPreviewImage()));

    // OK while a render runs commits what the controls say, once.
    panel->Slider(0).SetPos(30);
    panel->SendMessage(WM_SLIDER_RELEASED, 1228, 30);
    EXPECT_TRUE(panel->IsRendering());
    const int history = History();
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(history + 1, History());
    CDibImage opening(before);
    ASSERT_TRUE(fx.GaussianBlur(&before, &opening, 3.0, 0, 1));
    EXPECT_TRUE(SamePixels(opening, *Photo()));
    EXPECT_FALSE(panel->IsRendering());
    // The news of the render OK waited for comes after: it changes nothing.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
    EXPECT_TRUE(SamePixels(opening, *Photo()));
    EXPECT_EQ(history + 1, History());
}

TEST_F(SliderPanelsTest, AfterCancelARenderApartIsDroppedAndNoLaterValueRenders)
{
    m_doc = OpenPicture(LargePicture());
    m_view = ViewOf(m_doc);
    const CDibImage before(*Photo());
    const int history = History();
    CSliderPanelDlg* panel = Open(263);
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(panel->IsRendering());
    // A later value waits for the opening render; then Cancel.
    panel->Slider(0).SetPos(125);
    panel->SendMessage(WM_SLIDER_RELEASED, 1228, 125);
    panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
    // Only the render's news is handed to the panel, so that it is still
    // there to be asked (the view deletes it on the cancel notice).
    MSG msg;
    bool news = false;
    for (int round = 0; round < 6000 && !news; ++round) {
        news = PeekMessageW(&msg, panel->m_hWnd, WM_PANEL_RENDERED, WM_PANEL_RENDERED, PM_REMOVE) != 0;
        if (!news) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_POSTMESSAGE);
    }
    ASSERT_TRUE(news) << "the opening render never reported its end";
    DispatchMessageW(&msg);
    EXPECT_FALSE(panel->IsRendering());
    EXPECT_EQ(1, panel->GetRenderCount());
    EXPECT_TRUE(SamePixels(before, *panel->GetPreviewImage()));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
    EXPECT_TRUE(SamePixels(before, *Photo()));
    EXPECT_EQ(history, History());
}

// The Gaussian panel with another render call.
template <RenderFn kRender>
class CGaussianPanelRenderedBy : public CSliderPanelDlg {
public:
    static SliderPanelSpec& Spec()
    {
        static SliderPanelSpec spec = [] {
            SliderPanelSpec copy = *FindSliderPanelSpec(263);
            copy.render = kRender;
            return copy;
        }();
        return spec;
    }
    CGaussianPanelRenderedBy(CDemoDoc* doc, int sel, CWnd* view) : CSliderPanelDlg(Spec(), doc, 0, sel, view) {}
};

// The Gaussian panel whose render first walks 64 rows in bands, the first
// band of the first render held until the test lets it go, so that a value
// can be given while a render is surely under way.
class RenderGate {
public:
    void Reset()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_held = false;
        m_open = false;
    }
    // Holds the first caller until Open (at most half a minute).
    void Pass()
    {
        std::unique_lock<std::mutex> hold(m_lock);
        if (m_held) return;
        m_held = true;
        m_opened.notify_all();
        m_opened.wait_for(hold, std::chrono::seconds(30), [this] { return m_open; });
    }
    // Waits (at most half a minute) until a caller is held.
    bool WaitHeld()
    {
        std::unique_lock<std::mutex> hold(m_lock);
        return m_opened.wait_for(hold, std::chrono::seconds(30), [this] { return m_held; });
    }
    void Open()
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_open = true;
        }
        m_opened.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_opened;
    bool m_held = false, m_open = false;
};

RenderGate g_gate;
std::atomic<int> g_gatedRenders{0};
std::atomic<LONG> g_gatedRows[2];  // of the first two renders

bool GatedGaussianRender(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    const int render = g_gatedRenders++;
    workerpool::ForEachBand(0, 64, [render](LONG first, LONG end) {
        g_gate.Pass();
        if (render < 2) g_gatedRows[render] += end - first;
        return true;
    }, nullptr, 1);
    return FindSliderPanelSpec(263)->render(fx, src, work, v);
}

using CGatedGaussianPanel = CGaussianPanelRenderedBy<GatedGaussianRender>;

// A value given while a render runs apart stops that render before its next
// band, so that the last value's render starts at once rather than after
// the stale one has run out; the last value still wins.
TEST_F(SliderPanelsTest, ALaterValueStopsTheStaleRenderApartBeforeItsNextBand)
{
    // One thread: the bands run in order on the render's thread.
    workerpool::ScopedThreads threads(1);
    g_gate.Reset();
    g_gatedRenders = 0;
    for (auto& rows : g_gatedRows) rows = 0;
    CSliderPanelDlg* panel = OpenGaussianAs<CGatedGaussianPanel>(LargePicture());
    const CDibImage before(*Photo());
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(panel->IsRendering());
    ASSERT_TRUE(g_gate.WaitHeld()) << "the opening render never reached its first band";
    panel->Slider(0).SetPos(125);
    panel->SendMessage(WM_SLIDER_RELEASED, 1228, 125);
    g_gate.Open();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !panel->IsRendering(); }, 6000))
        << "the renders apart did not end";
    // The opening render ran its held band only; the last value's, every row.
    EXPECT_EQ(2, g_gatedRenders.load());
    EXPECT_GT(g_gatedRows[0].load(), 0);
    EXPECT_LT(g_gatedRows[0].load(), 64 / 2);
    EXPECT_EQ(64, g_gatedRows[1].load());
    EXPECT_EQ(2, panel->GetRenderCount());
    CEffectProcessor fx;
    CDibImage last(before);
    ASSERT_TRUE(fx.GaussianBlur(&before, &last, 12.5, 0, 1));
    EXPECT_TRUE(SamePixels(last, *panel->GetPreviewImage()));
    Close();
    RegisterProgramPanels();
}

// The Gaussian panel previewing reduced, whose renders of the photo itself
// wait at the gate once it is armed.
std::atomic<bool> g_gateArmed{false};

bool GatedPhotoRender(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    if (g_gateArmed && v.scale == 1.0) g_gate.Pass();
    return FindSliderPanelSpec(263)->render(fx, src, work, v);
}

class CReducingGaussianPanel : public CGaussianPanelRenderedBy<GatedPhotoRender> {
public:
    CReducingGaussianPanel(CDemoDoc* doc, int sel, CWnd* view) : CGaussianPanelRenderedBy(doc, sel, view)
    {
        Spec().reducedLook = ReducedLook::Alike;
    }
};

// Seen at a quarter of its size, a large photo shows the look of a value
// rendered on a reduced copy while the photo renders; the photo's render
// then replaces it, and OK commits the full render.
TEST_F(SliderPanelsTest, AReducedLookShowsUntilThePhotoIsRendered)
{
    g_gateArmed = false;
    CSliderPanelDlg* panel = OpenGaussianAs<CReducingGaussianPanel>(LargePicture());
    const CDibImage before(*Photo());
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !panel->IsRendering(); }, 6000))
        << "the opening render did not end";
    m_view->SetZoom(0.25f);
    ASSERT_EQ(nullptr, panel->Preview().GetInterimImage());
    const CDibImage opening(*panel->GetPreviewImage());

    g_gate.Reset();
    g_gateArmed = true;
    panel->Slider(0).SetPos(125);
    panel->SendMessage(WM_SLIDER_RELEASED, 1228, 125);
    ASSERT_TRUE(g_gate.WaitHeld()) << "the photo's render never started";
    ASSERT_TRUE(testsupport::PumpUntil([&] { return panel->Preview().GetInterimImage() != nullptr; }, 6000))
        << "no reduced look came while the photo rendered";
    CDibImage* look = panel->Preview().GetInterimImage();
    EXPECT_EQ(500u, look->GetWidth());
    EXPECT_EQ(LargePicture().GetHeight() / 4, look->GetHeight());
    CEffectProcessor fx;
    CReducedPreview reduced;
    const std::unique_ptr<CDibImage> expected =
        reduced.Render(CReducingGaussianPanel::Spec(), fx, before, 1, panel->ReadValues(), 0.25);
    ASSERT_TRUE(expected);
    EXPECT_TRUE(SamePixels(*expected, *look));
    // The working image is still the last one rendered of the photo.
    EXPECT_TRUE(SamePixels(opening, *panel->GetPreviewImage()));

    g_gate.Open();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !panel->IsRendering(); }, 6000))
        << "the photo's render did not end";
    EXPECT_EQ(nullptr, panel->Preview().GetInterimImage());
    CDibImage full(before);
    ASSERT_TRUE(fx.GaussianBlur(&before, &full, 12.5, 0, 1));
    EXPECT_TRUE(SamePixels(full, *panel->GetPreviewImage()));
    g_gateArmed = false;
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
    EXPECT_TRUE(SamePixels(full, *Photo()));
    RegisterProgramPanels();
}

// A render apart held at its start until its panel tells it to stop, at
// most half a minute. A banded loop started on the render's thread throws
// Stopped once the panel has raised the flag: that is how a render learns.
class StopWait {
public:
    void Reset()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_held = false;
        m_told = false;
    }
    // On the render's thread.
    void HoldUntilTold()
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_held = true;
        }
        m_changed.notify_all();
        for (int round = 0; round < 3000 && !m_told; ++round) {
            try {
                workerpool::ForEachBand(0, 1, [](LONG, LONG) { return true; });
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            } catch (const workerpool::Stopped&) {
                m_told = true;
            }
        }
    }
    // Waits (at most half a minute) until a render is held.
    bool WaitHeld()
    {
        std::unique_lock<std::mutex> hold(m_lock);
        return m_changed.wait_for(hold, std::chrono::seconds(30), [this] { return m_held; });
    }
    bool Told() const { return m_told; }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_held = false;
    std::atomic<bool> m_told{false};
};

StopWait g_stopWait;

// A panel of its own class whose render first waits to be told to stop,
// then renders as the panel does; like the panel it derives from, it has
// no destructor that waits for its render.
template <class Panel>
class CStopWaitingPanel : public Panel {
public:
    CStopWaitingPanel(CDemoDoc* doc, int sel, CWnd* view) : Panel(doc, 0, sel, view) {}

protected:
    bool RenderImages(CEffectProcessor& fx, const CDibImage& src, CDibImage& work,
                      const PanelValues& values) const override
    {
        g_stopWait.HoldUntilTold();
        return Panel::RenderImages(fx, src, work, values);
    }
};

template <class Panel>
CEffectPanelDlg* MakeStopWaiting(CDemoDoc* doc, int sel, CWnd* view)
{
    return new CStopWaitingPanel<Panel>(doc, sel, view);
}

// The snow and purple-fantasy panels render with layers of their own. Closed
// by any road while their render apart runs, the render is told to stop
// before the panel goes, and the window's thread is free as soon as it has
// stopped: the held render would otherwise keep it half a minute.
TEST_F(SliderPanelsTest, ClosingAPanelStopsItsRenderApartBeforeThePanelGoes)
{
    enum class Road { Cancel, AnotherPanel, ClosingThePhoto };
    const struct {
        const char* what;
        const char* className;
        CEffectPanelDlg* (*make)(CDemoDoc* doc, int sel, CWnd* view);
        UINT id;
        Road road;
    } cases[] = {
        {"snow, cancel", "CDlgSnow", MakeStopWaiting<CDlgSnow>, kSnowPanel, Road::Cancel},
        {"snow, another panel", "CDlgSnow", MakeStopWaiting<CDlgSnow>, kSnowPanel, Road::AnotherPanel},
        {"snow, closing the photo", "CDlgSnow", MakeStopWaiting<CDlgSnow>, kSnowPanel, Road::ClosingThePhoto},
        {"purple, cancel", "CDlgMagicPurple", MakeStopWaiting<CDlgMagicPurple>, kMagicPurplePanel, Road::Cancel},
        {"purple, another panel", "CDlgMagicPurple", MakeStopWaiting<CDlgMagicPurple>, kMagicPurplePanel,
         Road::AnotherPanel},
        {"purple, closing the photo", "CDlgMagicPurple", MakeStopWaiting<CDlgMagicPurple>, kMagicPurplePanel,
         Road::ClosingThePhoto},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RegisterPanelClass({c.className, c.make, nullptr});
        g_stopWait.Reset();
        CDemoDoc* doc = OpenPicture(LargePicture());
        ASSERT_NE(nullptr, doc);
        CDemoView* view = ViewOf(doc);
        doc->OpenEffectPanel(int(c.id));
        auto* panel = dynamic_cast<CSliderPanelDlg*>(view->GetPanel());
        ASSERT_NE(nullptr, panel);
        ASSERT_TRUE(panel->IsRendering());
        ASSERT_TRUE(g_stopWait.WaitHeld()) << "the opening render never started";
        switch (c.road) {
        case Road::Cancel: panel->SendMessage(WM_COMMAND, IDCANCEL, 0); break;
        case Road::AnotherPanel: doc->OpenEffectPanel(int(kThresholdPanel)); break;
        case Road::ClosingThePhoto: view->GetParentFrame()->SendMessage(WM_CLOSE); break;
        }
        testsupport::PumpPending();
        EXPECT_TRUE(g_stopWait.Told()) << "the render was not told to stop";
        if (c.road == Road::ClosingThePhoto) continue;
        EXPECT_EQ(c.road == Road::AnotherPanel ? UINT(kThresholdPanel) : 0u, view->GetPanelId());
        doc->CloseEffectPanel();
    }
    RegisterProgramPanels();
}

// The Gaussian panel whose values cannot be copied while the test says so,
// as when memory runs out as a render apart starts.
std::atomic<bool> g_valuesFail{false};

bool PlainGaussianRender(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    return FindSliderPanelSpec(263)->render(fx, src, work, v);
}

class CValuesFailingPanel : public CGaussianPanelRenderedBy<PlainGaussianRender> {
public:
    using CGaussianPanelRenderedBy::CGaussianPanelRenderedBy;
    PanelValues ReadValues() const override
    {
        if (g_valuesFail) throw std::bad_alloc();
        return CGaussianPanelRenderedBy::ReadValues();
    }
};

// A render apart that cannot start fails as a render out of memory does:
// the handler returns, nothing is left rendering, the picture stays the
// last one rendered, OK has nothing to commit; the next value renders.
TEST_F(SliderPanelsTest, ARenderApartThatCannotStartFailsAndTheNextValueRenders)
{
    g_valuesFail = false;
    CSliderPanelDlg* panel = OpenGaussianAs<CValuesFailingPanel>(LargePicture());
    const CDibImage before(*Photo());
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !panel->IsRendering(); }, 6000))
        << "the opening render did not end";
    ASSERT_TRUE(panel->LastRenderSucceeded());
    const CDibImage opening(*panel->GetPreviewImage());

    g_valuesFail = true;
    panel->Slider(0).SetPos(125);
    panel->SendMessage(WM_SLIDER_RELEASED, 1228, 125);
    g_valuesFail = false;
    EXPECT_FALSE(panel->IsRendering());
    EXPECT_FALSE(panel->LastRenderSucceeded());
    EXPECT_TRUE(SamePixels(opening, *panel->GetPreviewImage()));

    panel->Slider(0).SetPos(50);
    panel->SendMessage(WM_SLIDER_RELEASED, 1228, 50);
    EXPECT_TRUE(panel->IsRendering());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !panel->IsRendering(); }, 6000))
        << "the next render did not end";
    EXPECT_TRUE(panel->LastRenderSucceeded());
    CEffectProcessor fx;
    CDibImage expected(before);
    ASSERT_TRUE(fx.GaussianBlur(&before, &expected, 5.0, 0, 1));
    EXPECT_TRUE(SamePixels(expected, *panel->GetPreviewImage()));
    Close();
    RegisterProgramPanels();
}

TEST_F(SliderPanelsTest, CancelLeavesLayerHistoryAndModifiedFlagAndNothingIsLeftBehind)
{
    const CDibImage before(*Photo());
    const int history = History();
    const BOOL modified = m_doc->IsModified();
    // A first opening of each panel loads what stays loaded (fonts, skins).
    for (const SliderPanelSpec* spec : AllSliderPanelSpecs()) {
        Open(spec->templateId);
        Close();
    }
    testsupport::PumpPending();
    g_imageCache.Trim();
    const DWORD gdiObjects = testsupport::GdiObjectCount();
    const int cached = g_imageCache.GetUsed();
    for (const SliderPanelSpec* spec : AllSliderPanelSpecs()) {
        SCOPED_TRACE(Narrow(spec->resourceName));
        CSliderPanelDlg* panel = Open(spec->templateId);
        ASSERT_NE(nullptr, panel);
        panel->Slider(0).SetPos(spec->rows[0].max);
        panel->SendMessage(WM_SLIDER_RELEASED, spec->rows[0].slider, 0);
        panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
        EXPECT_EQ(0, m_doc->m_nPanelId);
        EXPECT_TRUE(SamePixels(before, *Photo()));
        EXPECT_EQ(history, History());
        EXPECT_EQ(modified, m_doc->IsModified());
    }
    testsupport::PumpPending();
    g_imageCache.Trim();
    EXPECT_EQ(gdiObjects, testsupport::GdiObjectCount());
    EXPECT_EQ(cached, g_imageCache.GetUsed());
}

TEST_F(SliderPanelsTest, TheViewAnswersZoomAndPictureQuestionsFromTheOpenPanel)
{
    CSliderPanelDlg* panel = Open(263);
    ASSERT_NE(nullptr, panel);
    Frame()->m_broadcasts.clear();
    m_view->SetZoom(2.0f);
    EXPECT_FLOAT_EQ(2.0f, panel->GetZoom());
    EXPECT_FLOAT_EQ(2.0f, m_view->GetZoom());
    bool notified = false;
    for (const auto& sent : Frame()->m_broadcasts) notified |= sent.first == 0x20 && sent.second == m_doc;
    EXPECT_TRUE(notified);
    EXPECT_EQ(panel->GetPreviewImage(), m_view->GetImage());
    RECT canvas, background, visible;
    m_view->GetCanvasRect(&canvas);
    m_view->GetBackgroundRect(&background);
    m_view->GetVisibleRect(&visible);
    EXPECT_EQ(panel->GetImageRect(), CRect(canvas));
    EXPECT_EQ(CRect(0, 0, 2 * kPhotoWidth, 2 * kPhotoHeight), CRect(background));
    EXPECT_EQ(panel->GetVisibleRect(), CRect(visible));

    // The document's zoom commands reach the same preview through the main
    // window.
    m_view->GetParentFrame()->ActivateFrame();
    ASSERT_EQ(panel, GetActiveViewPanel());
    CPreviewZoom* zoom = Frame()->GetActivePanelZoom();
    ASSERT_NE(nullptr, zoom);
    EXPECT_FLOAT_EQ(2.0f, zoom->GetZoom());
    zoom->SetZoom(1.5f);
    EXPECT_FLOAT_EQ(1.5f, panel->GetZoom());
    Close();
    EXPECT_EQ(nullptr, Frame()->GetActivePanelZoom());
}

TEST_F(SliderPanelsTest, CtrlVPastesIntoAnEditButOpensTheClipboardPhotoElsewhere)
{
    CSliderPanelDlg* panel = Open(263);
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::SetClipboardData(CF_DIB, SolidPicture(8, 8, RGB(200, 10, 10)).CopyToHandle());
    ::CloseClipboard();
    BYTE keys[256];
    ::GetKeyboardState(keys);
    const BYTE control = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    const int documents = g_shellApp.GetOpenDocumentCount();
    struct Case {
        const char* where;
        HWND focus;
        int newDocuments;
    } cases[] = {
        {"in the radius edit", panel->Edit(0).m_hWnd, 0},
        {"on the slider", panel->Slider(0).m_hWnd, 1},
    };
    for (const Case& c : cases) {
        const int before = g_shellApp.GetOpenDocumentCount();
        MSG msg = {c.focus, WM_KEYDOWN, 'V', 0};
        panel->PreTranslateMessage(&msg);
        testsupport::PumpPending();
        EXPECT_EQ(before + c.newDocuments, g_shellApp.GetOpenDocumentCount()) << c.where;
    }
    keys[VK_CONTROL] = control;
    ::SetKeyboardState(keys);
    EXPECT_EQ(documents + 1, g_shellApp.GetOpenDocumentCount());
}

TEST_F(SliderPanelsTest, APanelWithoutPicturesSetsUpRendersAndCommitsNothing)
{
    CDemoDoc empty;  // no layer at all
    CDlgGaussianBlur panel(&empty, 0, 1, m_view);
    ASSERT_TRUE(panel.Create(kGaussianBlurPanel, m_view));
    panel.InitPanel();
    EXPECT_EQ(nullptr, panel.GetPreviewImage());
    EXPECT_EQ(0, panel.GetRenderCount());
    EXPECT_EQ("3.0", Narrow(EditText(panel, 0)));
    panel.SendMessage(WM_SLIDER_RELEASED, 1228, 0);
    Click(panel, 1140);
    EXPECT_EQ(0, panel.GetRenderCount());
    panel.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(IDOK, panel.GetModalResult());
    EXPECT_TRUE(g_shellApp.m_messages.empty());
    EXPECT_EQ(0, empty.m_layers.GetHistoryCount());
    testsupport::PumpPending();
}

// ---- OK with nothing sound to commit stays open and says so

bool g_renderFails = false;

bool FailingGaussianRender(CEffectProcessor& fx, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    if (g_renderFails) return false;
    return FindSliderPanelSpec(263)->render(fx, src, work, v);
}

class CFaultyGaussianPanel : public CGaussianPanelRenderedBy<FailingGaussianRender> {
public:
    using CGaussianPanelRenderedBy::CGaussianPanelRenderedBy;
    // A working copy that could not be made.
    void LoseWorkImage()
    {
        delete m_pWorkImage;
        m_pWorkImage = nullptr;
        OnWorkImageChanged();
    }
};

TEST_F(SliderPanelsTest, OkAfterAFailureCommitsNothingStaysOpenAndSaysSo)
{
    RegisterPanelClass({"CDlgGaussianBlur",
                        [](CDemoDoc* doc, int sel, CWnd* view) -> CEffectPanelDlg* {
                            return new CFaultyGaussianPanel(doc, sel, view);
                        },
                        nullptr});
    struct Case {
        const char* what;
        bool selection;
        std::function<void(CFaultyGaussianPanel&)> fault;
    } cases[] = {
        {"a failed render", false,
         [](CFaultyGaussianPanel& p) {
             g_renderFails = true;
             p.SendMessage(WM_SLIDER_RELEASED, 1228, 0);
         }},
        {"a failed render on the whole picture", true, [](CFaultyGaussianPanel&) { g_renderFails = true; }},
        {"no working image", false, [](CFaultyGaussianPanel& p) { p.LoseWorkImage(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_renderFails = false;
        m_doc = OpenPicture(PatternPicture());
        m_view = ViewOf(m_doc);
        if (c.selection) Select(RECT{10, 8, 50, 40});
        const CDibImage before(*Photo());
        const int history = History();
        auto* panel = dynamic_cast<CFaultyGaussianPanel*>(Open(263));
        ASSERT_NE(nullptr, panel);
        c.fault(*panel);
        g_shellApp.m_messages.clear();
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        testsupport::PumpPending();
        EXPECT_EQ(panel, m_view->GetPanel());
        EXPECT_EQ(263, m_doc->m_nPanelId);
        EXPECT_EQ(history, History());
        EXPECT_TRUE(SamePixels(before, *Photo()));
        ASSERT_EQ(1u, g_shellApp.m_messages.size());
        EXPECT_EQ(Narrow(g_messageText.GetText(L"EffectPanel1")), Narrow(g_shellApp.m_messages[0].text));
        EXPECT_FALSE(g_shellApp.m_messages[0].text.IsEmpty());
        Close();
    }
    g_renderFails = false;
    RegisterProgramPanels();
}

}  // namespace
