/*
 * Holds the retouch brush panels as data and answers questions about them. Panel supplies the
 * radius row and the controls the panels share, while each entry adds its strength row, its mode
 * and its tips keys. The list is built on the first call and handed out by reference, so a pointer
 * from FindRetouchPanelSpec stays good after the call.
 */
#include "RetouchPanels.h"

#include "RetouchBrush.h"

namespace {

const ValueFormat W = ValueFormat::Whole;
const int L5 = kLabelOffset;

// The note ends before the tips button, which stands at tipsX plus the
// label gap.
SliderPanelSpec Panel(UINT id, const wchar_t* name, StripMetrics metrics, int radiusMax, int radiusDef,
                      SliderRowSpec strength, int noteWidth, int tipsX)
{
    // The values are matched to the members by position, and the radius row must stay ahead of the
    // strength row.
    return {id,
            name,
            metrics,
            0,
            kRetouchUndoId,
            L"m_undo",
            L"m_cancel",
            {{1228, 1473, 1082, L"m_static1", 1, radiusMax, 5, radiusDef, W, 60, L5, 30}, strength},
            {{ExtraKind::Note, 1084, L"m_static4", 0, noteWidth}, {ExtraKind::Tips, 1531, L"m_static3", tipsX, 20}}};
}

}  // namespace

const std::vector<RetouchPanelSpec>& RetouchPanelSpecs()
{
    static const std::vector<RetouchPanelSpec> specs = [] {
        const StripMetrics wide{25, 115, 12, 0, 574, 76, 440, 76};
        std::vector<RetouchPanelSpec> all;
        all.push_back({Panel(kFuzzyBrushPanel, L"IDD_FUZZYBRUSH", wide, 300, 30,
                             {1364, 1481, 1083, L"m_static2", 1, 10, 1, 1, W, 60, L5, 30}, 225, 215),
                       kRetouchBlur,
                       {L"m_static3IDD_FUZZYBRUSH", L"m_static5IDD_FUZZYBRUSH"}});
        all.push_back({Panel(kTeethWhitenPanel, L"IDD_TEETHWHITEN", wide, 100, 30,
                             {1364, 1481, 1083, L"m_static2", 0, 100, 2, 10, W, 60, L5, 30}, 245, 235),
                       kRetouchWhiten,
                       {L"m_static3IDD_TEETHWHITEN"}});
        // The enlarge and shrink radios stand over the rows.
        RetouchPanelSpec pupil{Panel(kPupilDilationPanel, L"IDD_PUPILDILATION", {16, 180, 12, 0, 420, 94, 285, 94},
                                     300, 40, {1364, 1481, 1083, L"m_static2", 0, 100, 1, 10, W, 60, L5, 30}, 245, 235),
                               kRetouchEnlarge,
                               {L"m_static3IDD_PUPILDILATION0", L"m_static3IDD_PUPILDILATION1"}};
        // Each radio carries a mode constant as its value, which lets RetouchModeOf return the
        // chosen value unchanged.
        pupil.panel.radios = {{kEnlargeRadioId, L"m_enlarge", kRetouchEnlarge, true, {0, false, 0, 42, 16, 20}},
                              {kShrinkRadioId, L"m_contraction", kRetouchShrink, false, {60, true, 0, 42, 16, 20}}};
        // One row's height and gap, read from the panel's own metrics so the two stay in step.
        pupil.panel.rowsDrop = pupil.panel.metrics.rowHeight + pupil.panel.metrics.rowGap;
        all.push_back(pupil);
        return all;
    }();
    return specs;
}

const RetouchPanelSpec* FindRetouchPanelSpec(UINT templateId)
{
    for (const RetouchPanelSpec& spec : RetouchPanelSpecs())
        if (spec.panel.templateId == templateId) return &spec;
    return nullptr;
}

int RetouchModeOf(const RetouchPanelSpec& spec, const PanelValues& values)
{
    // Without radios the panel has one fixed mode and values.radio is ignored.
    return spec.panel.radios.empty() ? spec.mode : values.radio;
}

const wchar_t* RetouchTipsKey(const RetouchPanelSpec& spec, int variant)
{
    // The negative test precedes the cast, which would turn -1 into a huge index. An unknown
    // variant gets the first key, so each entry needs at least one: whitening has a single key,
    // and variant 1 falls back to it.
    if (variant < 0 || size_t(variant) >= spec.tipsKeys.size()) return spec.tipsKeys.front();
    return spec.tipsKeys[size_t(variant)];
}
