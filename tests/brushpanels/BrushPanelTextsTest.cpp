// Every text key the brush, click, tilt, colour pen and retouch panels compose from their specs
// (caption, labels, notes, tips, buttons) is in the dialog text table.
#include "brushpanels/ClickRetouchPanels.h"
#include "brushpanels/ColourPenPanel.h"
#include "brushpanels/CutoutPanels.h"
#include "brushpanels/MaskBrushPanels.h"
#include "brushpanels/RetouchPanels.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

// Gathers the text keys the panels will ask for and looks each one up in the dialog text table.
// The table is read from the ini file into a set, and a key with nothing after its equals sign is
// left out, so an empty text counts as missing. Sections are ignored and keys are not trimmed.
// KeysOf lists what a slider panel spec composes by itself; the test adds the keys that lie
// outside it. A file that cannot be opened gives an empty set, which the test rejects first.
std::set<std::string> DialogKeys()
{
    std::set<std::string> keys;
    std::ifstream in(testsupport::FixturePath("../../data/FRAME.ini"));
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos && eq + 1 < line.size()) keys.insert(line.substr(0, eq));
    }
    return keys;
}

// Radios are not collected here, so a caller whose panels have them must add their keys.
std::vector<std::string> KeysOf(const SliderPanelSpec& spec)
{
    std::vector<std::string> keys = {CString(spec.resourceName).ToUtf8(), spec.ButtonKey(L"m_ok").ToUtf8(),
                                     spec.ButtonKey(spec.cancelMember).ToUtf8(),
                                     spec.ButtonKey(spec.defaultMember).ToUtf8()};
    for (const SliderRowSpec& row : spec.rows) keys.push_back(spec.Key(row.labelMember).ToUtf8());
    for (const ExtraSpec& extra : spec.extras) keys.push_back(spec.Key(extra.member).ToUtf8());
    return keys;
}

TEST(BrushPanelTexts, EveryComposedKeyIsInTheDialogTable)
{
    const std::set<std::string> table = DialogKeys();
    ASSERT_FALSE(table.empty());
    // These keys are written out by hand, as no spec is read for this panel.
    std::vector<std::string> keys = {"IDD_SLANTINGAMEND", "m_okIDD_SLANTINGAMEND", "m_cancelIDD_SLANTINGAMEND",
                                     "m_static1IDD_SLANTINGAMEND", "m_static2IDD_SLANTINGAMEND"};
    for (const MaskBrushPanelSpec& spec : MaskBrushPanelSpecs())
        for (const std::string& key : KeysOf(spec.panel)) keys.push_back(key);
    for (const SliderPanelSpec& spec : ClickRetouchPanelSpecs())
        for (const std::string& key : KeysOf(spec)) keys.push_back(key);
    for (const CutoutPanelSpec& spec : CutoutPanelSpecs()) {
        for (const std::string& key : KeysOf(spec.panel)) keys.push_back(key);
        // The two tool buttons are not part of what KeysOf collects.
        for (const wchar_t* tool : {L"m_brush", L"m_eraser"}) keys.push_back(spec.panel.Key(tool).ToUtf8());
    }
    const SliderPanelSpec& pen = ColourPenPanelSpec();
    for (const std::string& key : KeysOf(pen)) keys.push_back(key);
    for (const wchar_t* member : {L"m_static4", L"m_brush", L"m_eraser", L"m_apply", L"m_tips"})
        keys.push_back(pen.Key(member).ToUtf8());
    for (const char* caption : {"IDD_COLORPEN", "IDD_HAIRCOLOR", "IDD_LIPGLOSS", "IDD_FOUNDATION"})
        keys.push_back(caption);
    // The retouch panels' tips go by variant, their radios by member.
    for (const RetouchPanelSpec& spec : RetouchPanelSpecs()) {
        // rfind from position 0 can match only at the start, so this skips the keys that begin
        // with m_static3; the variants' own tips keys are added in their place.
        for (const std::string& key : KeysOf(spec.panel))
            if (key.rfind("m_static3", 0) != 0) keys.push_back(key);
        for (const wchar_t* tips : spec.tipsKeys) keys.push_back(CString(tips).ToUtf8());
        for (const RadioSpec& radio : spec.panel.radios) keys.push_back(spec.panel.Key(radio.member).ToUtf8());
    }
    for (const char* caption : {"IDD_FUZZYBRUSH2", "IDD_PUPILDILATION2"}) keys.push_back(caption);
    // EXPECT rather than ASSERT, so one run names every missing key.
    for (const std::string& key : keys) EXPECT_TRUE(table.count(key)) << key;
}

}  // namespace
