// CEffectProcessor: the pixel routines behind every effect panel, brush panel,
// adjustment dialog and darkroom command, with their tone, blur and
// compositing helpers.
//
// Every routine takes (source, destination, parameters). The destination is a
// copy of the source or the source itself; only pixels inside the source's
// selection box that the selection accepts are written, with alpha off, and
// every real-to-integer conversion truncates toward zero. A routine returns
// false and leaves the destination untouched for a null or empty picture, a
// destination of another size or depth, or a parameter outside its range.
// The pixel loop all routines share is in PixelLoop.h.
#pragma once

#include "EffectResult.h"
#include "ProgressMessage.h"
#include "imagelib/DibImage.h"

#include <string>

// A colour in hue, saturation, lightness order, on the scale of the
// conversion that made it.
struct HslColor {
    double hue;
    double saturation;
    double lightness;
};

// A colour in hue (degrees), saturation, value (0..1) order.
struct HsvColor {
    double hue;
    double saturation;
    double value;
};

// One entry of the studio style list: the tint and the factor the strength
// slider is multiplied by.
struct StudioStyleTint {
    BYTE red, green, blue;
    double factor;
};

class CEffectProcessor {
public:
    // The window that receives progress messages; null reaches no window.
    HWND m_hProgressWnd = nullptr;

    // Sends one progress percentage to m_hProgressWnd.
    void ReportProgress(int percent) const;

    // ------------------------------------------------------------------
    // Tone helpers. Channel numbers: 0 all three, 1 red, 2 green, 3 blue.
    // Control points x[1..n], y[1..n] (entry 0 unused), 1 <= n <= 254.
    // ------------------------------------------------------------------
    static EffectResult SplineCurve(int n, const int* x, const int* y, int* table);
    EffectResult ApplyChannelCurve(const CDibImage* src, CDibImage* dst, int channel, const int* table,
                                   int ignoreSelection);
    EffectResult ApplySplineCurve(const CDibImage* src, CDibImage* dst, int channel, int n, const int* x,
                                  const int* y, int ignoreSelection);
    EffectResult ApplyCurves(const CDibImage* src, CDibImage* dst, const int* master, const int* red,
                             const int* green, const int* blue, int ignoreSelection);
    // Out-of-range levels are normalised, not refused.
    static EffectResult LevelsCurve(int black, int mid, int white, int* table);
    EffectResult ApplyLevels(const CDibImage* src, CDibImage* dst, int channel, int black, int mid, int white,
                             int ignoreSelection);

    // Hue 0..360, saturation and lightness 0..255.
    static HslColor RgbToHsl255(RGBQUAD colour);
    static RGBQUAD HslToRgb255(double hue, double saturation, double lightness);
    static float HueToChannel255(float m1, float m2, float hue);
    // Everything 0..1; the hue of RgbToHsl lies in -1/6..5/6.
    static HslColor RgbToHsl(RGBQUAD colour);
    static RGBQUAD HslToRgb(double hue, double saturation, double lightness);
    static double HueToRgb(double m1, double m2, double hue);

    // ------------------------------------------------------------------
    // Blur, sharpening and compositing. src and dst may be one image.
    // A radius of 0 changes nothing; thresholds are 0..255.
    // ------------------------------------------------------------------
    EffectResult GaussianBlur(const CDibImage* src, CDibImage* dst, double radius, int threshold,
                              int honourSelection);
    EffectResult GaussianBlurPerPixel(const CDibImage* src, CDibImage* dst, double radius, int threshold,
                                      int honourSelection);
    // Raw 24-bit rows; the caller vouches that both buffers hold the area.
    EffectResult GaussianBlurBuffer(const BYTE* src, BYTE* dst, LONG x0, LONG y0, LONG width, LONG height,
                                    LONG stride, double radius, int threshold);
    // amount 0..500 per cent.
    EffectResult UnsharpMask(const CDibImage* src, CDibImage* dst, int amount, double radius, int threshold);
    EffectResult UnsharpMaskPerPixel(const CDibImage* src, CDibImage* dst, int amount, double radius,
                                     int threshold);
    EffectResult UnsharpMaskBuffer(const BYTE* src, BYTE* dst, LONG x0, LONG y0, LONG width, LONG height,
                                   LONG stride, int amount, double radius, int threshold);
    // Placement: x is the column of bottom (back) where top's (front's) left
    // edge lies, y the rows from bottom's top edge down to top's top edge.
    EffectResult AlphaCompositeAt(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult CompositeBehindAt(const CDibImage* front, const CDibImage* back, CDibImage* out, LONG x,
                                   LONG y);

    // ------------------------------------------------------------------
    // Tone adjustments
    // ------------------------------------------------------------------
    EffectResult WhiteBalance(const CDibImage* src, CDibImage* dst, int red, int green, int blue);
    EffectResult YellowFilter(const CDibImage* src, CDibImage* dst, int strength);
    EffectResult BlackAndWhite(const CDibImage* src, CDibImage* dst, int tonal, int contrast);
    EffectResult OldPhoto(const CDibImage* src, CDibImage* dst, int fade, int contrast, int noise);
    EffectResult HueSaturation(const CDibImage* src, CDibImage* dst, int hue, int saturation, int lightness);
    EffectResult CoolYellowing(const CDibImage* src, CDibImage* dst);
    EffectResult LevelsMidtoneLift(const CDibImage* src, CDibImage* dst);
    EffectResult AddLight(const CDibImage* src, CDibImage* dst, int range, int strength, int boost);
    EffectResult SubLight(const CDibImage* src, CDibImage* dst, int range, int boost);
    EffectResult Afterglow(const CDibImage* src, CDibImage* dst, int threshold, int transition, int vividness);
    EffectResult HdrDetail(const CDibImage* src, CDibImage* dst, int shadowDetail, int highlightDetail);

    // ------------------------------------------------------------------
    // Portrait and colour-style effects (check boxes are 0 or 1)
    // ------------------------------------------------------------------
    EffectResult Positive(const CDibImage* src, CDibImage* dst, int detail, int contrast, int exposure,
                          int saturation, int portrait);
    EffectResult NegativePress(const CDibImage* src, CDibImage* dst, int blackPoint, int greenCompression,
                               int blueCompression, int portrait);
    EffectResult ReduceRedSaturation(const CDibImage* src, CDibImage* dst, int amount, int saturation);
    EffectResult FadeYellow(const CDibImage* src, CDibImage* dst, int strength, int mode);
    EffectResult AbStyle(const CDibImage* src, CDibImage* dst, int strength);
    EffectResult Prettify(const CDibImage* src, CDibImage* dst, int smoothing, int whitening, int range,
                          int soften);
    EffectResult Lambency(const CDibImage* src, CDibImage* dst, int light, int softness);
    EffectResult EnjoyableStyle(const CDibImage* src, CDibImage* dst, int radius, int saturation, int strength);

    // ------------------------------------------------------------------
    // Style effects with textures and masks
    // ------------------------------------------------------------------
    EffectResult OverlayBlend(const CDibImage* texture, const CDibImage* src, CDibImage* dst, int opacity);
    EffectResult StudioStyle(const CDibImage* src, CDibImage* dst, int strength, int tintRed, int tintGreen,
                             int tintBlue);
    EffectResult Lomo(const CDibImage* src, CDibImage* dst, int range, int noise, int contrast, int tintRed,
                      int tintGreen, int tintBlue);
    EffectResult Vignette(const CDibImage* src, CDibImage* dst, int size, int density, int red, int green,
                          int blue);
    EffectResult CharcoalDraw(const CDibImage* src, CDibImage* dst, int radius, int density, int charcoal,
                              int level);
    EffectResult Mosaic(const CDibImage* src, CDibImage* dst, int size);

    // The studio style list (0..3); null for another index.
    static const StudioStyleTint* StudioStyleTintOf(int style);
    // The LOMO tint of a hue strip position 0..180 (0: black, no tint).
    static RGBQUAD LomoHueTint(int hue);

    // ------------------------------------------------------------------
    // Retouching, colour balance, channel mixer, lens corrections, warps,
    // radial blurs, light and noise, two-image blends, colour-selective
    // effects, brush dabs, colour key and layer blend modes. Percent centres
    // place a point in the picture (or the selection box) from the left and
    // from the bottom row. A source is never changed: where it lacks an alpha
    // plane it reads as opaque.
    // ------------------------------------------------------------------
    // Clicks on a picture changed in place; radius 1..100, a click outside
    // the picture does nothing.
    EffectResult RemoveRedEye(CDibImage* image, LONG x, LONG y, int radius, int strength);
    EffectResult RemoveSpot(CDibImage* image, LONG x, LONG y, int radius, int strength);

    // Amounts -100..100; toneRange 1 shadows, 2 midtones, 3 highlights.
    EffectResult ColorBalance(const CDibImage* src, CDibImage* dst, int cyanRed, int magentaGreen, int yellowBlue,
                              int toneRange, int preserveLightness);
    // The three tone ranges in one pass: shifts[r] is the row (cyanRed,
    // magentaGreen, yellowBlue) of range r + 1. The same pixels as
    // ColorBalance for ranges 1, 2 and 3 in turn, the first from src into
    // dst and the others on dst in place (dst with src's selection); a
    // palette picture, which takes its nearest colours after each range,
    // gets one pass a range. Nothing is written when a row is refused.
    EffectResult ColorBalanceRanges(const CDibImage* src, CDibImage* dst, const int (&shifts)[3][3],
                                    int preserveLightness);

    // mode 1 monochrome, 2 colour (outputChannel 0..3); weights in percent
    // -200..200. base (same size) gives the channels colour mode keeps.
    EffectResult ChannelMixer(const CDibImage* src, const CDibImage* base, CDibImage* dst, int mode,
                              int outputChannel, double red, double green, double blue, double constant);
    // The colour mode's three outputs in one pass: red, green and blue each
    // from its row of weights (red, green, blue, constant in percent,
    // -200..200), all from the source pixel; on 24-bit pictures the same
    // pixels as ChannelMixer for outputs 1, 2 and 3 in turn into dst.
    EffectResult ChannelMixerRgb(const CDibImage* src, CDibImage* dst, const double (&weights)[3][4]);
    EffectResult ShiftRedLeftRight(const CDibImage* src, CDibImage* dst, int shift);
    EffectResult ShiftRedUpDown(const CDibImage* src, CDibImage* dst, int shift);
    EffectResult ShiftGreenLeftRight(const CDibImage* src, CDibImage* dst, int shift);
    EffectResult ShiftGreenUpDown(const CDibImage* src, CDibImage* dst, int shift);
    EffectResult PurpleFringeRedPass(const CDibImage* src, CDibImage* dst, int offset);
    EffectResult PurpleFringeGreenPass(const CDibImage* src, CDibImage* dst, int offset);

    // Reads between pixels; neighbours past the last column or row repeat it.
    static RGBQUAD SampleBilinear(const CDibImage* image, LONG x, LONG y, double fx, double fy);
    // Whole picture; uncovered destination pixels become transparent.
    EffectResult WideAngleCorrect(const CDibImage* src, CDibImage* dst, int amount);
    EffectResult PerspectiveVertical(const CDibImage* src, CDibImage* dst, int amount);
    EffectResult PerspectiveHorizontal(const CDibImage* src, CDibImage* dst, int amount);

    // Warps of the whole picture (moire honours the selection).
    EffectResult Pinch(const CDibImage* src, CDibImage* dst, int radius, int centreX, int centreY);
    EffectResult Spherize(const CDibImage* src, CDibImage* dst, int centreX, int centreY, int radius, int height);
    static int PointDistance(int x1, int y1, int x2, int y2);
    static POINT PointAlongSegment(int x1, int y1, int x2, int y2, double t);
    EffectResult Swirl(const CDibImage* src, CDibImage* dst, int amount, int centreX, int centreY);
    EffectResult Wave(const CDibImage* src, CDibImage* dst, int amplitude);
    EffectResult MoireFringe(const CDibImage* src, CDibImage* dst, int amplitude, int centreX, int centreY,
                             int weight);
    // out = a + weight x (b - a) / 255; all three of one size.
    EffectResult MixImages(const CDibImage* a, const CDibImage* b, CDibImage* out, int weight);

    // Directional blurs.
    EffectResult MotionBlur(const CDibImage* src, CDibImage* dst, int angle, int distance);
    static int RoundHalfEven(double value);
    // count in and out: with points null or count not the segment's length,
    // only sets count to it.
    static void RasterizeSegment(int x1, int y1, int x2, int y2, int& count, POINT* points);
    EffectResult RadialBlurZoom(const CDibImage* src, CDibImage* dst, int distance, int centreX, int centreY,
                                int step);
    EffectResult RadialBlurSpin(const CDibImage* src, CDibImage* dst, int angle, int centreX, int centreY,
                                int clockwise);

    // Light, tone and noise.
    EffectResult Sharpen(const CDibImage* src, CDibImage* dst, int amount);
    EffectResult Lighting(const CDibImage* src, CDibImage* dst, int intensity, int range, int centreX, int centreY);
    EffectResult GradientMap(const CDibImage* src, CDibImage* dst, COLORREF dark, COLORREF light);
    EffectResult AddMonoNoise(const CDibImage* src, CDibImage* dst, int amount);
    EffectResult Sepia(const CDibImage* src, CDibImage* dst);

    // Two-image blends. ScreenLayer knows opacity 100 with mode 0 only.
    EffectResult ScreenLayer(const CDibImage* base, const CDibImage* layer, CDibImage* dst, int opacity, int mode);
    EffectResult MixByStrength(const CDibImage* src, CDibImage* dst, int strength);
    // gradient (top) placed at column x, y rows below out's top edge; out
    // has photo's size and gains an alpha plane.
    EffectResult OverlaySkyGradient(const CDibImage* gradient, const CDibImage* photo, CDibImage* out, LONG x, LONG y,
                                    LONG width, LONG height);
    EffectResult LightRatioBlend(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y,
                                 LONG width, LONG height);
#ifdef _WIN32
    // Drawn with GDI+; null when the size is not positive or memory runs out.
    CDibImage* MakeSkyGradient(int width, int height, float angle);
    // image is drawn (tiled when smaller) into a new picture that replaces out.
    EffectResult RenderImageToDib(CDibImage* image, CDibImage* out, int width, int height);
#endif

    // Colour-selective effects; tolerance 0..200, feather 0..10 pixels.
    EffectResult ReplaceColor(const CDibImage* src, CDibImage* dst, int tolerance, int hueShift, double feather,
                              int red, int green, int blue);
    EffectResult MyColor(const CDibImage* src, CDibImage* dst, int tolerance, int strength, double feather, int red,
                         int green, int blue);

    // Brush dabs at (xc, yc); radius 1..300, strength 0..100.
    EffectResult WhitenDab(const CDibImage* src, CDibImage* dst, LONG xc, LONG yc, int radius, int strength);
    EffectResult MagnifyDab(const CDibImage* src, CDibImage* dst, LONG xc, LONG yc, int radius, int strength);
    EffectResult ShrinkDab(const CDibImage* src, CDibImage* dst, LONG xc, LONG yc, int radius, int strength);

    // Colour key: marks holds one int per pixel of the area the picture
    // visits (markCount of them), the number of the click that took it.
    EffectResult PickTransparentColor(const CDibImage* src, CDibImage* dst, int red, int green, int blue, int newAlpha,
                                      int tolerance, int* marks, size_t markCount, int clickNumber);
    EffectResult UndoTransparentPick(const CDibImage* src, CDibImage* dst, int* marks, size_t markCount,
                                     int clickNumber);
    EffectResult ClearMarkedPixels(const CDibImage* src, CDibImage* dst, int* marks, size_t markCount);

    // Layer blend modes 1..24 of top over bottom into out (bottom's size),
    // placed as AlphaCompositeAt places it; BlendLayers picks one by index
    // and takes AlphaCompositeAt for any other index.
    EffectResult BlendLayers(int mode, const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendDissolve(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendDarken(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendMultiply(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendColorBurn(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendLinearBurn(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendDarkerColor(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendLighten(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendScreen(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendColorDodge(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendLinearDodge(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendLighterColor(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendOverlay(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendSoftLight(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendHardLight(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendVividLight(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendLinearLight(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendPinLight(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendHardMix(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendDifference(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendExclusion(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendHue(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendSaturation(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendColor(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    EffectResult BlendLuminosity(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y);
    // Hue in degrees, saturation and value 0..1.
    static HsvColor RgbToHsv(RGBQUAD colour);
#ifdef _WIN32
    // Character picture: byte strings in the Chinese double-byte code page
    // (936). The ink is the count of lit pixels of the character drawn white
    // on a 20 x 20 black field, -1 when it cannot be drawn; cells 1..20.
    static int GlyphInkCoverage(const std::string& character);
    static int CountTextChars(const std::string& text);
    static EffectResult ImageToText(const CDibImage* image, const std::string& candidates, int cellWidth,
                                    int cellHeight, std::string& text);
#endif
};
