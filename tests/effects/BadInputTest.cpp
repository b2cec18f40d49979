// Bad input: null or empty pictures, a destination of another size or depth,
// parameters outside their ranges. Each gives its own error and leaves the
// destination untouched.
#include "EffectPictures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace effecttest;

namespace {

using Call = std::function<EffectResult(CEffectProcessor&, const CDibImage*, CDibImage*)>;

// One row of the table. The lambdas fix the parameters and leave processor, source and destination
// open, so one stored call can be run with good, missing or mismatched pictures.
struct Routine {
    const char* name;
    // Used with each kind of bad picture, where its good parameters make sure that the refusal
    // comes from the picture, and then once with good pictures.
    Call valid;                  // in-range parameters
    // Run with good pictures only, so that the parameter is the one thing to refuse. It is empty
    // for the two routines that take no parameters, and the loop over it then does nothing.
    std::vector<Call> outOfRange;
};

// One entry for each 8-bit level. Zeros are enough, because the test asks whether a call is
// accepted or refused and not what picture comes out.
const int kTable[256] = {};
// All the ApplySplineCurve rows share these points, so its two refusals come from the integer
// arguments 0 and -1 and not from the points.
const int kX[3] = {0, 10, 200}, kY[3] = {0, 20, 220};

// Builds the table on the first call and returns the same object afterwards, so the reference
// stays valid. To cover a new routine, add a row with one accepted call and its out-of-range ones;
// the test below picks it up by itself.
const std::vector<Routine>& Routines()
{
    // Two rows need care. GaussianBlur gets 0.0 / 0.0, a NaN, which compares false with every
    // number, so a check written only as "less than 0" would let it through. OverlayBlend takes s
    // for both of its inputs, so a null or empty source hits both at once; the texture alone is
    // tested at the end of the file.
    static const std::vector<Routine> routines = {
        {"ApplyChannelCurve", [](auto& p, auto s, auto d) { return p.ApplyChannelCurve(s, d, 0, kTable, 0); },
         {[](auto& p, auto s, auto d) { return p.ApplyChannelCurve(s, d, 4, kTable, 0); },
          [](auto& p, auto s, auto d) { return p.ApplyChannelCurve(s, d, 0, nullptr, 0); }}},
        {"ApplySplineCurve", [](auto& p, auto s, auto d) { return p.ApplySplineCurve(s, d, 1, 2, kX, kY, 0); },
         {[](auto& p, auto s, auto d) { return p.ApplySplineCurve(s, d, 1, 0, kX, kY, 0); },
          [](auto& p, auto s, auto d) { return p.ApplySplineCurve(s, d, -1, 2, kX, kY, 0); }}},
        {"ApplyCurves", [](auto& p, auto s, auto d) { return p.ApplyCurves(s, d, kTable, kTable, kTable, kTable, 0); },
         {[](auto& p, auto s, auto d) { return p.ApplyCurves(s, d, kTable, nullptr, kTable, kTable, 0); }}},
        {"ApplyLevels", [](auto& p, auto s, auto d) { return p.ApplyLevels(s, d, 0, 10, 100, 200, 0); },
         {[](auto& p, auto s, auto d) { return p.ApplyLevels(s, d, 5, 10, 100, 200, 0); }}},
        {"GaussianBlur", [](auto& p, auto s, auto d) { return p.GaussianBlur(s, d, 2.0, 0, 1); },
         {[](auto& p, auto s, auto d) { return p.GaussianBlur(s, d, -1.0, 0, 1); },
          [](auto& p, auto s, auto d) { return p.GaussianBlur(s, d, 0.0 / 0.0, 0, 1); },
          [](auto& p, auto s, auto d) { return p.GaussianBlur(s, d, 2.0, 256, 1); }}},
        {"GaussianBlurPerPixel", [](auto& p, auto s, auto d) { return p.GaussianBlurPerPixel(s, d, 2.0, 0, 1); },
         {[](auto& p, auto s, auto d) { return p.GaussianBlurPerPixel(s, d, 2.0, -1, 1); }}},
        {"UnsharpMask", [](auto& p, auto s, auto d) { return p.UnsharpMask(s, d, 100, 2.0, 0); },
         {[](auto& p, auto s, auto d) { return p.UnsharpMask(s, d, 501, 2.0, 0); },
          [](auto& p, auto s, auto d) { return p.UnsharpMask(s, d, 100, -2.0, 0); }}},
        {"UnsharpMaskPerPixel", [](auto& p, auto s, auto d) { return p.UnsharpMaskPerPixel(s, d, 100, 2.0, 0); },
         {[](auto& p, auto s, auto d) { return p.UnsharpMaskPerPixel(s, d, -1, 2.0, 0); }}},
        {"WhiteBalance", [](auto& p, auto s, auto d) { return p.WhiteBalance(s, d, 10, 20, 30); },
         {[](auto& p, auto s, auto d) { return p.WhiteBalance(s, d, 256, 20, 30); }}},
        {"YellowFilter", [](auto& p, auto s, auto d) { return p.YellowFilter(s, d, 50); },
         {[](auto& p, auto s, auto d) { return p.YellowFilter(s, d, 101); }}},
        {"BlackAndWhite", [](auto& p, auto s, auto d) { return p.BlackAndWhite(s, d, 50, 0); },
         {[](auto& p, auto s, auto d) { return p.BlackAndWhite(s, d, 50, -101); }}},
        {"OldPhoto", [](auto& p, auto s, auto d) { return p.OldPhoto(s, d, 140, 10, 25); },
         {[](auto& p, auto s, auto d) { return p.OldPhoto(s, d, 201, 10, 25); }}},
        {"HueSaturation", [](auto& p, auto s, auto d) { return p.HueSaturation(s, d, 10, 10, 10); },
         {[](auto& p, auto s, auto d) { return p.HueSaturation(s, d, 181, 10, 10); },
          [](auto& p, auto s, auto d) { return p.HueSaturation(s, d, 0, 101, 10); }}},
        {"CoolYellowing", [](auto& p, auto s, auto d) { return p.CoolYellowing(s, d); }, {}},
        {"LevelsMidtoneLift", [](auto& p, auto s, auto d) { return p.LevelsMidtoneLift(s, d); }, {}},
        {"AddLight", [](auto& p, auto s, auto d) { return p.AddLight(s, d, 300, 40, 0); },
         {[](auto& p, auto s, auto d) { return p.AddLight(s, d, 300, 40, 11); }}},
        {"SubLight", [](auto& p, auto s, auto d) { return p.SubLight(s, d, 65, 1); },
         {[](auto& p, auto s, auto d) { return p.SubLight(s, d, 401, 1); }}},
        {"Afterglow", [](auto& p, auto s, auto d) { return p.Afterglow(s, d, 200, 50, 120); },
         {[](auto& p, auto s, auto d) { return p.Afterglow(s, d, 200, 0, 120); }}},
        {"HdrDetail", [](auto& p, auto s, auto d) { return p.HdrDetail(s, d, 50, 75); },
         {[](auto& p, auto s, auto d) { return p.HdrDetail(s, d, 50, 175); }}},
        {"Positive", [](auto& p, auto s, auto d) { return p.Positive(s, d, 50, 33, 25, 0, 0); },
         {[](auto& p, auto s, auto d) { return p.Positive(s, d, 50, 33, 25, 0, 2); }}},
        {"NegativePress", [](auto& p, auto s, auto d) { return p.NegativePress(s, d, 65, 10, 45, 0); },
         {[](auto& p, auto s, auto d) { return p.NegativePress(s, d, 165, 10, 45, 0); }}},
        {"ReduceRedSaturation", [](auto& p, auto s, auto d) { return p.ReduceRedSaturation(s, d, 20, 10); },
         {[](auto& p, auto s, auto d) { return p.ReduceRedSaturation(s, d, -20, 10); }}},
        {"FadeYellow", [](auto& p, auto s, auto d) { return p.FadeYellow(s, d, 25, 0); },
         {[](auto& p, auto s, auto d) { return p.FadeYellow(s, d, 25, 2); }}},
        {"AbStyle", [](auto& p, auto s, auto d) { return p.AbStyle(s, d, 100); },
         {[](auto& p, auto s, auto d) { return p.AbStyle(s, d, 1000); }}},
        {"Prettify", [](auto& p, auto s, auto d) { return p.Prettify(s, d, 2, 30, 25, 0); },
         {[](auto& p, auto s, auto d) { return p.Prettify(s, d, 9, 30, 25, 0); }}},
        // A softness above 100 would index the curve below 0.
        {"Lambency", [](auto& p, auto s, auto d) { return p.Lambency(s, d, 80, 51); },
         {[](auto& p, auto s, auto d) { return p.Lambency(s, d, 80, 200); }}},
        {"EnjoyableStyle", [](auto& p, auto s, auto d) { return p.EnjoyableStyle(s, d, 5, 20, 100); },
         {[](auto& p, auto s, auto d) { return p.EnjoyableStyle(s, d, 11, 20, 100); }}},
        {"OverlayBlend", [](auto& p, auto s, auto d) { return p.OverlayBlend(s, s, d, 85); },
         {[](auto& p, auto s, auto d) { return p.OverlayBlend(s, s, d, 101); }}},
        {"StudioStyle", [](auto& p, auto s, auto d) { return p.StudioStyle(s, d, 50, 23, 160, 238); },
         {[](auto& p, auto s, auto d) { return p.StudioStyle(s, d, 50, 23, 160, 300); }}},
        {"Lomo", [](auto& p, auto s, auto d) { return p.Lomo(s, d, 80, 20, 30, 255, 0, 0); },
         {[](auto& p, auto s, auto d) { return p.Lomo(s, d, 180, 20, 30, 255, 0, 0); }}},
        {"Vignette", [](auto& p, auto s, auto d) { return p.Vignette(s, d, 50, 50, 0, 0, 0); },
         {[](auto& p, auto s, auto d) { return p.Vignette(s, d, -1, 50, 0, 0, 0); }}},
        {"CharcoalDraw", [](auto& p, auto s, auto d) { return p.CharcoalDraw(s, d, 5, 0, 0, 20); },
         {[](auto& p, auto s, auto d) { return p.CharcoalDraw(s, d, 0, 0, 0, 20); }}},
        {"Mosaic", [](auto& p, auto s, auto d) { return p.Mosaic(s, d, 10); },
         {[](auto& p, auto s, auto d) { return p.Mosaic(s, d, 0); },
          [](auto& p, auto s, auto d) { return p.Mosaic(s, d, 51); }}},
    };
    return routines;
}

// Calls the routine and checks the error and that dst kept every byte.
void ExpectRefused(const Call& call, const CDibImage* src, CDibImage* dst, EffectError expected)
{
    const CDibImage before = dst ? CDibImage(*dst) : CDibImage();
    // A new processor for each call keeps anything left by an earlier refusal out of this one.
    CEffectProcessor proc;
    // EXPECT and not ASSERT, so the check of the destination still runs when the error is the
    // wrong one.
    EXPECT_EQ(call(proc, src, dst).Error(), expected);
    // A null or empty destination has no pixels to compare; for those only the error counts.
    if (dst && dst->IsValid()) {
        EXPECT_EQ(ColourDifference(*dst, before), "");
    }
}

// Takes each row through bad pictures, then bad parameters, then one good call. The good call must
// stay last, since it may write to dst, which the refusals before it share.
TEST(BadInput, EveryRoutineRefusesWithTheMatchingError)
{
    auto src = MakePicture(Kind::Photo, 12, 10, 1);
    for (const Routine& r : Routines()) {
        // ExpectRefused reports the same few lines for all the routines, so the name in the trace
        // is what tells a reader which row failed.
        SCOPED_TRACE(r.name);
        // Same size as the source but another kind and seed, so that a routine which wrote to it
        // before refusing would leave a visible change.
        auto dst = MakePicture(Kind::Noise, 12, 10, 2);
        ExpectRefused(r.valid, nullptr, dst.get(), EffectError::NoImage);
        ExpectRefused(r.valid, src.get(), nullptr, EffectError::NoImage);
        // Not null but without pixels, so a test of the pointer alone does not catch it. It serves
        // as source and then as destination.
        CDibImage empty;
        ExpectRefused(r.valid, &empty, dst.get(), EffectError::NoImage);
        ExpectRefused(r.valid, src.get(), &empty, EffectError::NoImage);
        // One column short. At 24 bits a DIB row of 11 pixels takes 33 bytes, padded to 36, and 12
        // pixels also take 36, so comparing row lengths in bytes would not tell them apart.
        auto narrower = MakePicture(Kind::Noise, 11, 10, 3);
        ExpectRefused(r.valid, src.get(), narrower.get(), EffectError::SizeMismatch);
        // The width matches here and only the height is one row short, so both dimensions have to
        // be checked.
        auto lower = MakePicture(Kind::Noise, 12, 9, 3);
        ExpectRefused(r.valid, src.get(), lower.get(), EffectError::SizeMismatch);
        // The size is right, which leaves the depth as the only reason to refuse.
        auto palette = MakePicture(Kind::Palette, 12, 10, 3);
        ExpectRefused(r.valid, src.get(), palette.get(), EffectError::DepthMismatch);
        for (const Call& bad : r.outOfRange) ExpectRefused(bad, src.get(), dst.get(), EffectError::BadParameter);
        CEffectProcessor proc;
        // Proves that the parameters in valid are in range. Without it a bad value there could
        // hide behind the picture errors above.
        EXPECT_TRUE(r.valid(proc, src.get(), dst.get()));
    }
}

// These routines take bare bytes and a row length in place of pictures, so the geometry arguments
// are all they have to judge the buffers by.
TEST(BadInput, RawRowRoutinesRefuseMissingBuffersAndBadGeometry)
{
    // Both buffers hold 8 rows of 64 bytes, 512 in all, which matches the 64 passed as the row
    // length below.
    std::vector<BYTE> a(64 * 8, 100), b(a);
    CEffectProcessor proc;
    EXPECT_EQ(proc.GaussianBlurBuffer(nullptr, b.data(), 0, 0, 4, 4, 64, 1.0, 0).Error(), EffectError::NoImage);
    // Even at 3 bytes a pixel, 30 pixels need 90 bytes, more than the 64 in a row.
    EXPECT_EQ(proc.GaussianBlurBuffer(a.data(), b.data(), 0, 0, 30, 4, 64, 1.0, 0).Error(), EffectError::BadParameter);
    // A start of -1 would address memory in front of the buffer.
    EXPECT_EQ(proc.GaussianBlurBuffer(a.data(), b.data(), -1, 0, 4, 4, 64, 1.0, 0).Error(), EffectError::BadParameter);
    // An empty area counts as a bad parameter and not as a call with nothing to do.
    EXPECT_EQ(proc.UnsharpMaskBuffer(a.data(), b.data(), 0, 0, 0, 4, 64, 100, 1.0, 0).Error(),
              EffectError::BadParameter);
    EXPECT_EQ(b, std::vector<BYTE>(64 * 8, 100));
}

// Spoils only the first input of OverlayBlend, which the table cannot do because it passes one
// picture for both.
TEST(BadInput, ATextureWithoutPixelsIsRefused)
{
    auto src = MakePicture(Kind::Photo, 12, 10, 1);
    // A copy of src has its size and depth, so no mismatch can be reported ahead of the missing
    // texture.
    CDibImage dst(*src), empty;
    CEffectProcessor proc;
    EXPECT_EQ(proc.OverlayBlend(&empty, src.get(), &dst, 50).Error(), EffectError::NoImage);
    EXPECT_EQ(proc.OverlayBlend(nullptr, src.get(), &dst, 50).Error(), EffectError::NoImage);
}

}  // namespace
