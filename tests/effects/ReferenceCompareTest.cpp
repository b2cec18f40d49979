// Every routine against its plain reference on random and photo-like
// pictures, palette pictures included, with and without a selection; each
// case must also change some pixel.
#include "Reference.h"
#include "RoutineCompare.h"

using namespace effecttest;

namespace {

// Each row holds a name, a call on the processor under test and the matching call on the plain
// reference. The first lambda takes the processor and two picture pointers, the second two picture
// references. The arguments are written out twice, so a number changed in one lambda must be
// changed in the other, or the row compares two different effects. Names must also stay distinct
// once RoutineCaseName has turned spaces and punctuation into underscores: "GaussianBlur r2.5 t10"
// becomes GaussianBlur_r2_5_t10.
const RoutineCase kReferenceCases[] = {
    {"GaussianBlur r3", [](auto& p, auto s, auto d) { return p.GaussianBlur(s, d, 3.0, 0, 1); },
     [](auto& s, auto& d) { ref::GaussianBlur(s, d, 3.0, 0, 1); }},
    {"GaussianBlur r2.5 t10", [](auto& p, auto s, auto d) { return p.GaussianBlur(s, d, 2.5, 10, 1); },
     [](auto& s, auto& d) { ref::GaussianBlur(s, d, 2.5, 10, 1); }},
    {"GaussianBlur r40 (limited)", [](auto& p, auto s, auto d) { return p.GaussianBlur(s, d, 40.0, 0, 1); },
     [](auto& s, auto& d) { ref::GaussianBlur(s, d, 40.0, 0, 1); }},
    {"GaussianBlur selection ignored", [](auto& p, auto s, auto d) { return p.GaussianBlur(s, d, 4.0, 0, 0); },
     [](auto& s, auto& d) { ref::GaussianBlur(s, d, 4.0, 0, 0); }},
    {"UnsharpMask", [](auto& p, auto s, auto d) { return p.UnsharpMask(s, d, 150, 3.0, 4); },
     [](auto& s, auto& d) { ref::UnsharpMask(s, d, 150, 3.0, 4); }},
    {"ApplyLevels", [](auto& p, auto s, auto d) { return p.ApplyLevels(s, d, 2, 30, 90, 220, 0); },
     [](auto& s, auto& d) {
         // The knots repeat the 30, 90 and 220 handed to ApplyLevels and send them to 0, 127 and
         // 255. This row builds its reference on the spot from Curve and Each, so these numbers
         // have to follow the call above.
         const auto t = ref::Curve({{30, 0}, {90, 127}, {220, 255}});
         // Only green goes through the table, so the two sides can agree only if the leading 2
         // makes ApplyLevels work on green alone. A byte index cannot run past the 256 entries
         // that Curve returns, so no clamp is needed.
         ref::Each(s, d, [&](RGBQUAD& c, LONG, LONG) { c.rgbGreen = BYTE(t[c.rgbGreen]); return true; });
     }},
    {"WhiteBalance", [](auto& p, auto s, auto d) { return p.WhiteBalance(s, d, 210, 180, 120); },
     [](auto& s, auto& d) { ref::WhiteBalance(s, d, 210, 180, 120); }},
    {"YellowFilter", [](auto& p, auto s, auto d) { return p.YellowFilter(s, d, 70); },
     [](auto& s, auto& d) { ref::YellowFilter(s, d, 70); }},
    {"BlackAndWhite", [](auto& p, auto s, auto d) { return p.BlackAndWhite(s, d, 80, 30); },
     [](auto& s, auto& d) { ref::BlackAndWhite(s, d, 80, 30); }},
    {"OldPhoto", [](auto& p, auto s, auto d) { return p.OldPhoto(s, d, 140, 10, 25); },
     [](auto& s, auto& d) { ref::OldPhoto(s, d, 140, 10, 25); }},
    {"HueSaturation up", [](auto& p, auto s, auto d) { return p.HueSaturation(s, d, 40, 60, 30); },
     [](auto& s, auto& d) { ref::HueSaturation(s, d, 40, 60, 30); }},
    {"HueSaturation down", [](auto& p, auto s, auto d) { return p.HueSaturation(s, d, -150, -40, -30); },
     [](auto& s, auto& d) { ref::HueSaturation(s, d, -150, -40, -30); }},
    {"HueSaturation 100", [](auto& p, auto s, auto d) { return p.HueSaturation(s, d, 0, 100, 0); },
     [](auto& s, auto& d) { ref::HueSaturation(s, d, 0, 100, 0); }},
    {"CoolYellowing", [](auto& p, auto s, auto d) { return p.CoolYellowing(s, d); },
     [](auto& s, auto& d) { ref::CoolYellowing(s, d); }},
    {"LevelsMidtoneLift", [](auto& p, auto s, auto d) { return p.LevelsMidtoneLift(s, d); },
     [](auto& s, auto& d) { ref::LevelsMidtoneLift(s, d); }},
    {"AddLight", [](auto& p, auto s, auto d) { return p.AddLight(s, d, 100, 40, 3); },
     [](auto& s, auto& d) { ref::AddLight(s, d, 100, 40, 3); }},
    {"AddLight default", [](auto& p, auto s, auto d) { return p.AddLight(s, d, 300, 40, 0); },
     [](auto& s, auto& d) { ref::AddLight(s, d, 300, 40, 0); }},
    {"SubLight", [](auto& p, auto s, auto d) { return p.SubLight(s, d, 65, 1); },
     [](auto& s, auto& d) { ref::SubLight(s, d, 65, 1); }},
    {"Afterglow", [](auto& p, auto s, auto d) { return p.Afterglow(s, d, 200, 50, 120); },
     [](auto& s, auto& d) { ref::Afterglow(s, d, 200, 50, 120); }},
    {"Afterglow threshold 0", [](auto& p, auto s, auto d) { return p.Afterglow(s, d, 0, 1, 300); },
     [](auto& s, auto& d) { ref::Afterglow(s, d, 0, 1, 300); }},
    {"HdrDetail", [](auto& p, auto s, auto d) { return p.HdrDetail(s, d, 50, 75); },
     [](auto& s, auto& d) { ref::HdrDetail(s, d, 50, 75); }},
    {"Positive", [](auto& p, auto s, auto d) { return p.Positive(s, d, 50, 33, 25, 20, 0); },
     [](auto& s, auto& d) { ref::Positive(s, d, 50, 33, 25, 20, 0); }},
    {"Positive portrait", [](auto& p, auto s, auto d) { return p.Positive(s, d, 70, -20, -40, -30, 1); },
     [](auto& s, auto& d) { ref::Positive(s, d, 70, -20, -40, -30, 1); }},
    {"NegativePress", [](auto& p, auto s, auto d) { return p.NegativePress(s, d, 65, 10, 45, 0); },
     [](auto& s, auto& d) { ref::NegativePress(s, d, 65, 10, 45, 0); }},
    {"NegativePress portrait", [](auto& p, auto s, auto d) { return p.NegativePress(s, d, 30, 50, 80, 1); },
     [](auto& s, auto& d) { ref::NegativePress(s, d, 30, 50, 80, 1); }},
    {"ReduceRedSaturation", [](auto& p, auto s, auto d) { return p.ReduceRedSaturation(s, d, 60, 10); },
     [](auto& s, auto& d) { ref::ReduceRedSaturation(s, d, 60, 10); }},
    {"FadeYellow balance", [](auto& p, auto s, auto d) { return p.FadeYellow(s, d, 80, 0); },
     [](auto& s, auto& d) { ref::FadeYellow(s, d, 80, 0); }},
    {"FadeYellow saturation", [](auto& p, auto s, auto d) { return p.FadeYellow(s, d, 80, 1); },
     [](auto& s, auto& d) { ref::FadeYellow(s, d, 80, 1); }},
    {"AbStyle", [](auto& p, auto s, auto d) { return p.AbStyle(s, d, 100); },
     [](auto& s, auto& d) { ref::AbStyle(s, d, 100); }},
    {"Prettify", [](auto& p, auto s, auto d) { return p.Prettify(s, d, 2, 30, 25, 0); },
     [](auto& s, auto& d) { ref::Prettify(s, d, 2, 30, 25, 0); }},
    {"Prettify softened", [](auto& p, auto s, auto d) { return p.Prettify(s, d, 5, 60, 70, 1); },
     [](auto& s, auto& d) { ref::Prettify(s, d, 5, 60, 70, 1); }},
    {"Lambency", [](auto& p, auto s, auto d) { return p.Lambency(s, d, 80, 51); },
     [](auto& s, auto& d) { ref::Lambency(s, d, 80, 51); }},
    {"EnjoyableStyle", [](auto& p, auto s, auto d) { return p.EnjoyableStyle(s, d, 5, 20, 100); },
     [](auto& s, auto& d) { ref::EnjoyableStyle(s, d, 5, 20, 100); }},
    {"StudioStyle", [](auto& p, auto s, auto d) { return p.StudioStyle(s, d, 50, 23, 160, 238); },
     [](auto& s, auto& d) { ref::StudioStyle(s, d, 50, 23, 160, 238); }},
    {"Lomo", [](auto& p, auto s, auto d) { return p.Lomo(s, d, 80, 20, 30, 255, 170, 0); },
     [](auto& s, auto& d) { ref::Lomo(s, d, 80, 20, 30, 255, 170, 0); }},
    {"Lomo untinted", [](auto& p, auto s, auto d) { return p.Lomo(s, d, 40, 0, 60, 0, 0, 0); },
     [](auto& s, auto& d) { ref::Lomo(s, d, 40, 0, 60, 0, 0, 0); }},
    {"Vignette", [](auto& p, auto s, auto d) { return p.Vignette(s, d, 50, 50, 200, 30, 90); },
     [](auto& s, auto& d) { ref::Vignette(s, d, 50, 50, 200, 30, 90); }},
    {"CharcoalDraw", [](auto& p, auto s, auto d) { return p.CharcoalDraw(s, d, 5, 30, 0, 20); },
     [](auto& s, auto& d) { ref::CharcoalDraw(s, d, 5, 30, 0, 20); }},
    {"CharcoalDraw charcoal", [](auto& p, auto s, auto d) { return p.CharcoalDraw(s, d, 3, 0, 1, 20); },
     [](auto& s, auto& d) { ref::CharcoalDraw(s, d, 3, 0, 1, 20); }},
    {"Mosaic", [](auto& p, auto s, auto d) { return p.Mosaic(s, d, 7); },
     [](auto& s, auto& d) { ref::Mosaic(s, d, 7); }},
};

// The fixture is empty because rows share no state: each test gets its row from GetParam, and
// CompareWithPlain builds its own pictures and processor and reseeds rand. Rows can therefore run
// alone or in any order.
class ReferenceCompare : public ::testing::TestWithParam<RoutineCase> {};

// One test covers one row on all its pictures. A colour mismatch is recorded and the loop goes on
// to the next picture, while a routine that returns false ends CompareWithPlain at once, so the
// later pictures of that row are then not tried.
TEST_P(ReferenceCompare, MatchesPlainVersion)
{
    // The final 1 is the first seed. CompareWithPlain raises it by one per picture, so these six
    // use seeds 1 to 6, and inserting an entry shifts the seed of those behind it. The odd sizes
    // also leave partial blocks at the edges: with the Mosaic row's size of 7, a width of 67 gives
    // nine full cells and one of 4 pixels, and a height of 45 gives six full cells and one of 3.
    CompareWithPlain(GetParam(),
                     {{Kind::Photo, 67, 45, false}, {Kind::Photo, 67, 45, true}, {Kind::Noise, 33, 50, false},
                      {Kind::Noise, 33, 50, true}, {Kind::Palette, 29, 23, false}, {Kind::Palette, 29, 23, true}},
                     1);
}

// ValuesIn turns each table row into a test of its own, so a new row needs no further
// registration. The name function makes the tests selectable by name, for example
// Routines/ReferenceCompare.MatchesPlainVersion/GaussianBlur_r3. GoogleTest requires those names
// to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Routines, ReferenceCompare, ::testing::ValuesIn(kReferenceCases), RoutineCaseName);

}  // namespace
