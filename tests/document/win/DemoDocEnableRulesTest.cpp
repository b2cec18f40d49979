// The menu states of every command the document answers, as a menu about to
// open asks for them: without a picture, with a plain picture, and with the
// picture each rule needs.
#include "DemoDocTestApp.h"

#include "document/ImageLayer.h"
#include "imagelib/DibImageJPG.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

std::vector<UINT> Ids(std::initializer_list<UINT> single, UINT rangeFirst = 0, UINT rangeLast = 0)
{
    std::vector<UINT> ids(single);
    for (UINT id = rangeFirst; rangeFirst && id <= rangeLast; ++id) ids.push_back(id);
    return ids;
}

// Enabled exactly when there is a picture.
const std::vector<UINT> kNeedPicture = Ids(
    {32774, 32775, 32776, 32777, 32778, 32779, 32790, 32792, 32796, 32797, 32798, 32799, 32800, 32801, 32804,
     32805, 32806, 32807, 32808, 32809, 32810, 32811, 32812, 32813, 32814, 32820, 32826, 32827, 32831, 32832,
     32833, 32841, 32842, 32843, 32844, 32845, 32849, 32851, 32852, 32853, 32854, 32855, 32856, 32857, 32858,
     32860, 32861, 32938, 32939, 32940, 32941, 32942, 32943, 32946, 32947, 32948, 32949, 32950, 32953, 32956,
     32960, 32961, 32962, 32963, 32964, 32965, 32966, 32967, 32968, 32969, 32970, 32971, 32972, 32973, 32974,
     32975, 32976, 32977, 32978, 32979, 32981, 32982, 32984, 32986, 32987, 32988, 32989, 32990, 32991, 32996,
     32997, 32998, 32999, 33000, 33001, 33002, 33003, 33004, 33005, 33006, 33007, 33037, 33038, 33039, 33040,
     33041, 33042, 33043, 33044, 33045, 33051, 33053, 33054, 33059, 33062, 33063, 33080, 33081, 57604, 57634,
     32772},
    33009, 33035);

// No rule: enabled whenever the document is there, picture or not.
const std::vector<UINT> kAlways = {32793, 32794, 32822, 32850, 32877, 32872, 32887, 32895, 32896, 32897,
                                   32898, 32905, 32910, 32912, 32914, 32928, 32932, 32936, 32957, 33008};

// Never offered.
const std::vector<UINT> kNever = {57603, 32835, 32889, 32890, 32894, 32899, 32922, 32958};

// Enabled with a picture and at least one layer: the art-text page and the
// commands not offered yet.
const std::vector<UINT> kNeedLayers = {33061, 33071, 33072, 33073, 33076};

class DemoDocEnableRulesTest : public DemoDocTest {
protected:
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
    palette.DecreaseBpp(8, false);
    CDibImage alphaPalette(palette);
    alphaPalette.SetPaletteColor(0, RGBQUAD{1, 2, 3, 128});
    alphaPalette.AlphaPaletteEnable(true);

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
        if (c.floatingSelected) ASSERT_NE(nullptr, doc->AddImageLayer(&plain));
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
