// The colour, lens, warp, blur, light and retouch routines against their
// plain versions on random and photo-like pictures (palette pictures and
// alpha planes included), with and without a selection, and in place.
#include "PlainEffects.h"
#include "RoutineCompare.h"

using namespace effecttest;

namespace {

// Builds one case from a label and two lambdas that capture nothing. Both name their pictures s
// and d, pointers for the processor and references for the plain version, so the same argument
// text compiles in either. The plain:: prefix lands on the first name of plainCall only, so that
// must be the function itself. Commas inside a call's own parentheses do not split the macro's
// arguments.
#define CASE(label, call, plainCall)                                                      \
    RoutineCase                                                                           \
    {                                                                                     \
        label, [](CEffectProcessor& p, const CDibImage* s, CDibImage* d) { return p.call; }, \
            [](const CDibImage& s, CDibImage& d) { plain::plainCall; }                   \
    }

// Both calls in a row must ask for the same operation, though their arguments need not look alike.
// A left-right shift changes sign, because ShiftChannel takes the sample offset: moving red right
// by 3 reads from dx -3, and moving green left by 5 reads from dx 5. Up-down shifts pass the same
// sign. The balance rows cover ranges 1 to 3 with keep off and on, and the signed lens amounts
// appear in both directions because each sign takes its own branch in the plain code.
const RoutineCase kPlainCases[] = {
    CASE("balance shadows", ColorBalance(s, d, 100, -40, 25, 1, 0), ColorBalance(s, d, 100, -40, 25, 1, 0)),
    CASE("balance midtones", ColorBalance(s, d, -100, 60, 100, 2, 0), ColorBalance(s, d, -100, 60, 100, 2, 0)),
    CASE("balance highlights", ColorBalance(s, d, 30, -100, 80, 3, 0), ColorBalance(s, d, 30, -100, 80, 3, 0)),
    CASE("balance keep shadows", ColorBalance(s, d, -80, 100, 20, 1, 1), ColorBalance(s, d, -80, 100, 20, 1, 1)),
    CASE("balance keep midtones", ColorBalance(s, d, -30, 70, 10, 2, 1), ColorBalance(s, d, -30, 70, 10, 2, 1)),
    CASE("balance keep highlights", ColorBalance(s, d, 100, -90, 0, 3, 1), ColorBalance(s, d, 100, -90, 0, 3, 1)),
    CASE("mixer mono", ChannelMixer(s, s, d, 1, 0, 110, 43, -79, 0), ChannelMixer(s, s, d, 1, 0, 110, 43, -79, 0)),
    CASE("mixer red", ChannelMixer(s, s, d, 2, 1, 115, -31, 62, -11), ChannelMixer(s, s, d, 2, 1, 115, -31, 62, -11)),
    CASE("mixer blue", ChannelMixer(s, s, d, 2, 3, -19, 59, 33, 10), ChannelMixer(s, s, d, 2, 3, -19, 59, 33, 10)),
    CASE("shift red right", ShiftRedLeftRight(s, d, 3), ShiftChannel(s, d, 0, -3, 0)),
    CASE("shift red down", ShiftRedUpDown(s, d, -4), ShiftChannel(s, d, 0, 0, -4)),
    CASE("shift green left", ShiftGreenLeftRight(s, d, -5), ShiftChannel(s, d, 1, 5, 0)),
    CASE("shift green up", ShiftGreenUpDown(s, d, 7), ShiftChannel(s, d, 1, 0, 7)),
    CASE("blue pass red", PurpleFringeRedPass(s, d, -180), BluePass(s, d, false, -180)),
    CASE("blue pass green", PurpleFringeGreenPass(s, d, 40), BluePass(s, d, true, 40)),
    CASE("wide angle", WideAngleCorrect(s, d, 100), WideAngle(s, d, 100)),
    CASE("wide angle negative", WideAngleCorrect(s, d, -70), WideAngle(s, d, -70)),
    CASE("perspective vertical", PerspectiveVertical(s, d, 60), Perspective(s, d, 60, true)),
    CASE("perspective vertical top", PerspectiveVertical(s, d, -100), Perspective(s, d, -100, true)),
    CASE("perspective horizontal", PerspectiveHorizontal(s, d, 35), Perspective(s, d, 35, false)),
    CASE("perspective horizontal left", PerspectiveHorizontal(s, d, -80), Perspective(s, d, -80, false)),
    CASE("pinch", Pinch(s, d, 60, 40, 55), Pinch(s, d, 60, 40, 55)),
    CASE("spherize", Spherize(s, d, 45, 50, 70, 30), Spherize(s, d, 45, 50, 70, 30)),
    CASE("spherize tall", Spherize(s, d, 20, 80, 100, 100), Spherize(s, d, 20, 80, 100, 100)),
    CASE("swirl", Swirl(s, d, 150, 50, 40), Swirl(s, d, 150, 50, 40)),
    CASE("wave", Wave(s, d, 20), Wave(s, d, 20)),
    CASE("moire", MoireFringe(s, d, 10, 50, 50, 99), Moire(s, d, 10, 50, 50, 99)),
    CASE("motion 0 by 15", MotionBlur(s, d, 0, 15), MotionBlur(s, d, 0, 15)),
    CASE("motion 45 by 10", MotionBlur(s, d, 45, 10), MotionBlur(s, d, 45, 10)),
    CASE("motion -30 by 23", MotionBlur(s, d, -30, 23), MotionBlur(s, d, -30, 23)),
    CASE("motion 100 by 40", MotionBlur(s, d, 100, 40), MotionBlur(s, d, 100, 40)),
    CASE("zoom", RadialBlurZoom(s, d, 60, 30, 60, 2), ZoomBlur(s, d, 60, 30, 60, 2)),
    CASE("zoom rough", RadialBlurZoom(s, d, 100, 50, 50, 16), ZoomBlur(s, d, 100, 50, 50, 16)),
    CASE("spin", RadialBlurSpin(s, d, 25, 50, 50, 0), SpinBlur(s, d, 25, 50, 50, 0)),
    CASE("spin clockwise", RadialBlurSpin(s, d, 60, 20, 70, 1), SpinBlur(s, d, 60, 20, 70, 1)),
    CASE("sharpen", Sharpen(s, d, 15), Sharpen(s, d, 15)),
    CASE("lighting", Lighting(s, d, 160, 30, 40, 60), Lighting(s, d, 160, 30, 40, 60)),
    CASE("gradient map", GradientMap(s, d, RGB(239, 13, 13), RGB(244, 219, 10)),
         GradientMap(s, d, RGB(239, 13, 13), RGB(244, 219, 10))),
    CASE("gradient map reversed", GradientMap(s, d, RGB(255, 255, 255), RGB(0, 40, 0)),
         GradientMap(s, d, RGB(255, 255, 255), RGB(0, 40, 0))),
    CASE("sepia", Sepia(s, d), Sepia(s, d)),
};

#undef CASE

// Holds no state of its own; it only ties the parameter type to the test below.
class PlainCompare : public ::testing::TestWithParam<RoutineCase> {};

// Runs once per table row, so a failure points to one routine with one set of arguments.
TEST_P(PlainCompare, MatchesPlainVersion)
{
    // Each entry gives a kind, two sizes and one or two flags; the first six leave the last flag
    // at its default. The widths 67, 33, 29 and 41 are not multiples of 4, so 24-bit DIB rows of
    // those widths end in padding and a wrong row stride would show. Wide and tall shapes both
    // occur, which matters to routines that scale by the longer side.
    CompareWithPlain(GetParam(),
                     {{Kind::Photo, 67, 45, false}, {Kind::Photo, 67, 45, true}, {Kind::Noise, 33, 50, false},
                      {Kind::Noise, 33, 50, true}, {Kind::Palette, 29, 23, false}, {Kind::Palette, 29, 23, true},
                      {Kind::Photo, 41, 38, false, true}, {Kind::Noise, 40, 31, true, true}},
                     100);
}

// RoutineCaseName supplies the name of each test. Googletest needs these names to be unique within
// the suite, so a new row must not end up with a name already taken.
INSTANTIATE_TEST_SUITE_P(Routines, PlainCompare, ::testing::ValuesIn(kPlainCases), RoutineCaseName);

}  // namespace
