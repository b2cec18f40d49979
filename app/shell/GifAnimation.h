// The file the GIF animation maker writes: its frames' pictures in list order,
// each scaled to the first one's size and given its own optimal palette, with
// their delays, looping forever or played once, and on request the colour of
// each frame's top-left corner (its background) keyed out as transparent.
#pragma once

#include "framework/Afx.h"

#include <vector>

class CDibFile;
class CDibImage;

struct GifAnimationFrame {
    const CDibImage* picture;   // not owned
    int delay;                  // hundredths of a second
};

struct GifAnimationChoice {
    bool loop = true;
    bool transparent = false;
};

// The frame as the file holds it: scaled to width x height, quantised to an
// 8-bit palette, its background keyed when asked. FALSE without memory.
BOOL MakeGifFrame(const CDibImage& picture, DWORD width, DWORD height, bool transparent, CDibImage* out);

// Writes the animation to the stream; FALSE, with the reason in *error, for
// no frames, a frame without a picture or when a frame cannot be made.
BOOL EncodeGifAnimation(CDibFile* out, const std::vector<GifAnimationFrame>& frames, const GifAnimationChoice& choice,
                        CString* error);
// The same into the file at path, which is left alone when the frames
// cannot be encoded.
BOOL WriteGifAnimation(const CString& path, const std::vector<GifAnimationFrame>& frames,
                       const GifAnimationChoice& choice, CString* error);
