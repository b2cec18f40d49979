// The menu states of every command the document answers, as a menu about to
// open asks for them: without a picture, with a plain picture, and with the
// picture each rule needs.
#include "DemoDocCommandLists.h"
#include "DemoDocTestApp.h"

#include "document/ImageLayer.h"
#include "imagelib/DibImageJPG.h"

#include <string>
#include <vector>

namespace {

// Adds one helper to the shared document fixture, so that the tests below can state their rules as
// lists of command ids and an expected state.
class DemoDocEnableRulesTest : public DemoDocTest {
protected:
    // Uses EXPECT, not ASSERT, so one wrong id does not hide the ones after it. The handled check
    // stands apart from the enabled one: a command that nobody answers is reported even where the
    // list is expected to be disabled.
    void ExpectEnabled(const std::vector<UINT>& ids, bool enabled, const char* when)
    {
        for (UINT id : ids) {
            const CommandState state = StateOf(id);
            EXPECT_TRUE(state.handled) << id << " has no state " << when;
            EXPECT_EQ(enabled, state.enabled) << id << " " << when;
        }
    }
};

TEST_F(DemoDocEnableRulesTest, PictureRulesWithoutAndWithAPicture)
{
    ASSERT_NE(nullptr, NewDoc(nullptr));
    ExpectEnabled(kNeedPicture, false, "without a picture");
    ExpectEnabled(kNeedLayers, false, "without a picture");
    ExpectEnabled(kAlways, true, "without a picture");
    ExpectEnabled(kNever, false, "without a picture");

    const CDibImage fixture = MakeFixture();
    ASSERT_NE(nullptr, NewDoc(&fixture));
    ExpectEnabled(kNeedPicture, true, "with a picture");
    ExpectEnabled(kNeedLayers, true, "with a picture");
    ExpectEnabled(kAlways, true, "with a picture");
    ExpectEnabled(kNever, false, "with a picture");
}

// The rules that look at the picture's alpha, palette and layers.
TEST_F(DemoDocEnableRulesTest, RulesOfAlphaPaletteAndLayers)
{
    CDibImage plain = MakeFixture(), withAlpha = MakeAlphaFixture();
    CDibImage palette = MakeFixture();
    // The order matters: alphaPalette is copied after this reduction, so both pictures have a
    // palette and differ only in the alpha set below.
    palette.DecreaseBpp(8, false);
    CDibImage alphaPalette(palette);
    // RGBQUAD runs blue, green, red, reserved, so 128 goes into the reserved byte of entry 0, used
    // here as its alpha.
    alphaPalette.SetPaletteColor(0, RGBQUAD{1, 2, 3, 128});
    alphaPalette.AlphaPaletteEnable(true);

    // A row names only the commands its picture decides. For example, 32824 is enabled for a
    // palette with alpha and disabled for 24 bits, an alpha plane or a plain palette, while 32840
    // is enabled for both palette pictures.
    const struct {
        const char* name;
        const CDibImage* picture;
        bool floatingSelected;
        std::vector<UINT> enabled, disabled;
    } cases[] = {
        {"24 bits", &plain, false, {}, {32821, 32823, 32847, 32824, 32825, 32840, 32955, 33060, 32902}},
        {"alpha plane", &withAlpha, false, {32821, 32823, 32847, 32825}, {32824, 32840}},
        {"palette", &palette, false, {32840}, {32821, 32824, 32825}},
        {"palette alpha", &alphaPalette, false, {32824, 32825, 32840}, {32821, 32823, 32847}},
        {"selected floating layer", &plain, true, {32955, 33060}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDemoDoc* doc = NewDoc(c.picture);
        ASSERT_NE(nullptr, doc);
        // Same picture as the first row, so 32955 and 33060 can change from disabled to enabled
        // only through the added layer.
        if (c.floatingSelected) {
            ASSERT_NE(nullptr, doc->AddImageLayer(&plain));
        }
        ExpectEnabled(c.enabled, true, c.name);
        ExpectEnabled(c.disabled, false, c.name);
        doc->OnCloseDocument();
    }
}

// Items whose mark never changes: text insert always checked, text mirror
// and blur never.
TEST_F(DemoDocEnableRulesTest, ItemsOfFixedMark)
{
    ASSERT_NE(nullptr, NewDoc(nullptr));
    const struct {
        UINT id;
        int check;
    } cases[] = {{32888, 1}, {32891, 0}, {32892, 0}};
    for (const auto& c : cases) {
        const CommandState state = StateOf(c.id);
        EXPECT_TRUE(state.enabled) << c.id;
        EXPECT_EQ(c.check, state.check) << c.id;
    }
}

}  // namespace
