// The file the GIF animation maker writes: its frames' pictures in list order,
// each scaled to fit inside the first one's size keeping its proportions,
// centred on its own background, and given its own optimal palette, with
// their delays, looping forever or played once, and on request each frame's
// background see-through: the pixels a picture shows see-through and the
// margins around it, never a pixel it shows opaque.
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

struct GifFrameSize {
    DWORD width;
    DWORD height;
};

// The size a width x height picture is scaled to so that it fits inside the
// box keeping its proportions, touching two of its sides.
GifFrameSize FitInside(DWORD width, DWORD height, DWORD boxWidth, DWORD boxHeight);

// The frame as the file holds it: the picture as it shows, fitted inside
// width x height and centred, the margins in the colour of the picture's
// top-left corner (its background), quantised to an 8-bit palette. Unkeyed
// the frame holds no see-through pixels: the picture is drawn onto white.
// Keyed, the picture's own see-through pixels (under half opaque) and the
// margins are see-through and every other pixel keeps its colour; a picture
// without see-through pixels has only its margins keyed. FALSE without
// memory.
BOOL MakeGifFrame(const CDibImage& picture, DWORD width, DWORD height, bool transparent, CDibImage* out);

// Writes the animation to the stream; FALSE, with the reason in *error, for
// no frames, a frame without a picture or when a frame cannot be made.
BOOL EncodeGifAnimation(CDibFile* out, const std::vector<GifAnimationFrame>& frames, const GifAnimationChoice& choice,
                        CString* error);
// The same into the file at path, which is left alone when the frames
// cannot be encoded; a name that cannot be a file (CheckFileName) is
// refused unopened, its cause in *error.
BOOL WriteGifAnimation(const CString& path, const std::vector<GifAnimationFrame>& frames,
                       const GifAnimationChoice& choice, CString* error);
