/*
 * Runs a routine and its plain reference on the same generated pictures and demands equal colours.
 * For each picture it checks that the source is unchanged, that a picture without a palette did
 * change, and that using one picture as source and target gives the same result. Generated
 * pictures depend only on the case and its seed, so failures can be repeated.
 */
#include "RoutineCompare.h"

#include <cctype>
#include <cstdlib>
#include <random>

namespace effecttest {

namespace {

std::unique_ptr<CDibImage> Picture(const PictureCase& pc, uint32_t seed)
{
    auto img = MakePicture(pc.kind, pc.w, pc.h, seed);
    if (pc.alpha) {
        std::mt19937 rng(seed);
        img->AlphaCreate();
        for (LONG y = 0; y < LONG(pc.h); y++)
            for (LONG x = 0; x < LONG(pc.w); x++) img->AlphaSet(x, y, BYTE(rng() % 4 == 0 ? 0 : rng() & 255));
    }
    if (pc.selection) AddSelection(*img);
    return img;
}

}  // namespace

void CompareWithPlain(const RoutineCase& rc, std::initializer_list<PictureCase> pictures, uint32_t firstSeed)
{
    uint32_t seed = firstSeed;
    for (const PictureCase& pc : pictures) {
        SCOPED_TRACE(CaseName(pc.kind, pc.selection) + (pc.alpha ? " with alpha" : ""));
        const auto src = Picture(pc, seed++);
        const CDibImage untouched(*src);
        CDibImage fast(*src), plain(*src);
        CEffectProcessor proc;
        srand(7);
        ASSERT_TRUE(rc.fast(proc, src.get(), &fast));
        // Restarting rand with the same seed before each run gives both versions the same
        // sequence; otherwise routines drawing random numbers could not match.
        srand(7);
        rc.plain(*src, plain);
        EXPECT_EQ(ColourDifference(fast, plain), "");
        EXPECT_EQ(ColourDifference(*src, untouched), "") << "the source changed";
        // Palette pictures may round every change back to the same entries.
        if (pc.kind != Kind::Palette) {
            EXPECT_NE(ColourDifference(fast, *src), "") << "the routine changed nothing";
        }
        CDibImage inPlace(*src);
        srand(7);
        ASSERT_TRUE(rc.fast(proc, &inPlace, &inPlace));
        EXPECT_EQ(ColourDifference(inPlace, plain), "") << "in place";
    }
}

std::string RoutineCaseName(const ::testing::TestParamInfo<RoutineCase>& info)
{
    std::string n;
    for (const char* p = info.param.name; *p; p++) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
}

}  // namespace effecttest
