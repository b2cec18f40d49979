#include "GifAnimation.h"

#include "document/ImageLoader.h"
#include "document/PictureForFormat.h"
#include "document/SeeThrough.h"
#include "effects/OptimalPalette.h"
#include "imagelib/DibImageGIF.h"
#include "imagelib/DibMemFile.h"
#include "imagelib/TrueColour.h"
#include "imagelib/WorkProgress.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

const wchar_t kNoFramesText[] = L"没有可生成的帧。";
const wchar_t kNoMemoryText[] = L"内存不足，无法生成GIF动画。";

// Bilinear, averaging areas when a frame shrinks; a mask by its nearest pixel.
constexpr int kScaleMode = 0;
constexpr int kNearestMode = 1;

// The pixels the picture shows see-through, white in a two-colour picture of
// its size, which fits the screen as the picture does; black all over when
// there are none. FALSE without memory.
BOOL SeeThroughMask(const CDibImage& picture, CDibImage* mask)
{
    const std::vector<bool> clear = SeeThroughPixels(picture);
    const LONG w = LONG(picture.GetWidth()), h = LONG(picture.GetHeight());
    if (!mask->Create(DWORD(w), DWORD(h), 1)) return FALSE;
    mask->SetGrayPalette();
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) mask->SetPixelIndex(x, y, !clear.empty() && clear[size_t(y) * w + x] ? 1 : 0);
    return TRUE;
}

// Fits the picture inside width x height keeping its proportions, resampled
// by `mode`, and centres it on `canvas`, by default the colour of its
// top-left corner (rows count from the bottom).
BOOL FitOnScreen(CDibImage& img, DWORD width, DWORD height, int mode, const RGBQUAD* canvas = nullptr)
{
    const GifFrameSize fitted = FitInside(img.GetWidth(), img.GetHeight(), width, height);
    if ((img.GetWidth() != fitted.width || img.GetHeight() != fitted.height) &&
        !img.Resample(LONG(fitted.width), LONG(fitted.height), mode))
        return FALSE;
    if (fitted.width == width && fitted.height == height) return TRUE;
    return img.Expand(LONG(width), LONG(height), canvas ? *canvas : img.GetPixelColor(0, LONG(fitted.height) - 1));
}

// The frame's see-through pixels, marked in the fitted mask, take the
// palette's transparent index. A frame without any has one all the same:
// readers clear a keyed frame to see-through only after one that has it.
BOOL KeepSeeThrough(CDibImage& frame, const CDibImage& mask)
{
    const LONG w = LONG(frame.GetWidth()), h = LONG(frame.GetHeight());
    std::vector<bool> clear(size_t(w) * h);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) clear[size_t(y) * w + x] = mask.GetPixelIndex(x, y) != 0;
    return ReduceKeepingSeeThrough(frame, clear, false);
}

}  // namespace

GifFrameSize FitInside(DWORD width, DWORD height, DWORD boxWidth, DWORD boxHeight)
{
    if (width == 0 || height == 0) return {boxWidth, boxHeight};
    // width / boxWidth against height / boxHeight, compared exactly; the
    // side that limits fills the box and the other is rounded, never 0.
    const uint64_t byWidth = uint64_t(width) * boxHeight, byHeight = uint64_t(height) * boxWidth;
    if (byWidth >= byHeight) {
        const uint64_t fitted = (uint64_t(height) * boxWidth * 2 + width) / (uint64_t(width) * 2);
        return {boxWidth, DWORD(std::max<uint64_t>(fitted, 1))};
    }
    const uint64_t fitted = (uint64_t(width) * boxHeight * 2 + height) / (uint64_t(height) * 2);
    return {DWORD(std::max<uint64_t>(fitted, 1)), boxHeight};
}

BOOL MakeGifFrame(const CDibImage& picture, DWORD width, DWORD height, bool transparent, CDibImage* out)
{
    // Keyed, what the picture shows see-through stays so, the margins with
    // it, and every pixel it shows opaque keeps its colour: a photo's dark
    // corner is no key, since the reduced palette gives its entry to every
    // pixel near that colour.
    CDibImage seeThrough;
    if (transparent && !SeeThroughMask(picture, &seeThrough)) return FALSE;
    out->Copy(picture);
    if (!out->IsValid()) return FALSE;
    // Every frame fills the animation's screen: a place another reader gave
    // the picture (a TIFF page's position) is not the frame's.
    out->SetOffset(0, 0);
    // Keyed, the see-through pixels go into an alpha plane, which keeps their
    // hidden colours out of the scaling; unkeyed, the frame holds none, and
    // the picture is drawn onto white as a save without them draws it.
    if (transparent) {
        if (!ToTrueColourAsShown(*out)) return FALSE;
    } else {
        CDibImage onWhite;
        CDibImage* shown = ShownOnWhite(*out, onWhite);
        if (!shown) return FALSE;
        if (shown != out) out->Transfer(onWhite);
        // Left by a picture that shows nothing see-through, they name no pixel.
        out->SetTransIndex(-1);
        out->AlphaPaletteEnable(false);
    }
    if (out->GetBpp() < 24 && !IncreaseToTrueColour(*out)) return FALSE;
    // The margins take the frame's background colour.
    if (!FitOnScreen(*out, width, height, kScaleMode)) return FALSE;
    out->AlphaDelete();
    ReportWorkProgress(20);
    // The reduction to a palette takes the rest of the time.
    ScopedProgressPart reduction(20, 100);
    if (!transparent) return ReduceToOptimalPalette(*out, false);
    const RGBQUAD clear = {255, 255, 255, 0};
    return FitOnScreen(seeThrough, width, height, kNearestMode, &clear) && KeepSeeThrough(*out, seeThrough);
}

BOOL EncodeGifAnimation(CDibFile* out, const std::vector<GifAnimationFrame>& frames, const GifAnimationChoice& choice,
                        CString* error)
{
    if (frames.empty() || !frames[0].picture || !frames[0].picture->IsValid()) {
        if (error) *error = kNoFramesText;
        return FALSE;
    }
    const DWORD width = frames[0].picture->GetWidth(), height = frames[0].picture->GetHeight();
    std::vector<std::unique_ptr<CDibImage>> made;
    std::vector<CDibImage*> pointers;
    // Making the frames is the first half of the work, writing them the second.
    const int count = int(frames.size());
    for (const GifAnimationFrame& frame : frames) {
        const int done = int(made.size());
        ScopedProgressPart stage(50 * done / count, 50 * (done + 1) / count);
        made.emplace_back(new CDibImage());
        if (!frame.picture || !MakeGifFrame(*frame.picture, width, height, choice.transparent, made.back().get())) {
            if (error) *error = frame.picture ? kNoMemoryText : kNoFramesText;
            return FALSE;
        }
        made.back()->SetFrameDelay(DWORD(frame.delay));
        pointers.push_back(made.back().get());
    }
    CDibImageGIF writer;
    writer.SetLoops(choice.loop ? 0 : 1);
    // A keyed frame clears to the background before the next one, so that
    // frames do not show through each other's holes.
    writer.SetDisposalMethod(choice.transparent ? 2 : 1);
    ScopedProgressPart writing(50, 100);
    if (!writer.Encode(out, pointers.data(), int(pointers.size()), true)) {
        if (error) *error = CString(writer.GetLastError());
        return FALSE;
    }
    return TRUE;
}

BOOL WriteGifAnimation(const CString& path, const std::vector<GifAnimationFrame>& frames,
                       const GifAnimationChoice& choice, CString* error)
{
    const FileNameCheck name = CheckFileName(path);
    if (name.fault != FileNameFault::kNone) {
        if (error) *error = FileNameFaultText(name);
        return FALSE;
    }
    CDibMemFile encoded;
    encoded.Open();
    if (!EncodeGifAnimation(&encoded, frames, choice, error)) return FALSE;
    if (!WriteWholeFile(path, encoded.GetBuffer(false), size_t(encoded.Size()))) {
        if (error) *error = L"无法写入文件：" + path;
        return FALSE;
    }
    return TRUE;
}
