/*
 * Holds both colour-picking panels in one constant table, looked up by template id; the entry
 * found carries the function that renders it. Both render functions copy the source into the
 * working image first and run their effect only if that succeeds.
 */
#include "ColorPickPanels.h"

#include "SliderPanelSpec.h"
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"

namespace {

bool RenderMyColor(CEffectProcessor& fx, const CDibImage& source, CDibImage& work, const int (&p)[kColorPickRows],
                   const ReferenceColor& c)
{
    return CopyIntoWork(source, work) &&
           bool(fx.MyColor(&source, &work, p[0], p[1], double(p[2]), c.red, c.green, c.blue));
}

bool RenderReplaceColor(CEffectProcessor& fx, const CDibImage& source, CDibImage& work,
                        const int (&p)[kColorPickRows], const ReferenceColor& c)
{
    // This panel's first two rows stand the other way round from the effect's arguments, hence
    // p[1] before p[0]: the starting positions -100, 40 and 4 are passed as 40, -100 and 4.0.
    return CopyIntoWork(source, work) &&
           bool(fx.ReplaceColor(&source, &work, p[1], p[0], double(p[2]), c.red, c.green, c.blue));
}

const ColorPickPanelSpec kSpecs[] = {
    {kMyColorPanel, L"IDD_MYCOLOR", {30, 144, 12, 12, 404, 98, 302, 98},
     {{1257, 1609, 1084, L"m_static3", 0, 200, 1, 30},
      {1324, 1475, 1405, L"m_static4", 0, 100, 10, 90},
      {1292, 1610, 1409, L"m_static5", 0, 10, 1, 4}},
     1410, L"m_static6", 240, 0, nullptr, RenderMyColor},
    {kReplaceColorPanel, L"IDD_REPLACECOLOR", {30, 155, 12, 12, 404, 98, 302, 98},
     {{1324, 1475, 1405, L"m_static4", -180, 180, 10, -100},
      {1257, 1609, 1084, L"m_static3", 0, 200, 1, 40},
      {1292, 1610, 1409, L"m_static5", 0, 10, 1, 4}},
     1410, L"m_static7", 290, 1531, L"m_static6", RenderReplaceColor},
};

}  // namespace

const ColorPickPanelSpec* FindColorPickSpec(UINT templateId)
{
    for (const ColorPickPanelSpec& spec : kSpecs)
        if (spec.templateId == templateId) return &spec;
    return nullptr;
}
