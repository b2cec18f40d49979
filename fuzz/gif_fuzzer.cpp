// Fuzz target of the GIF codec: every frame the input has (up to four), then
// each coder's output of what decoded must read back to the same colours.
#include "DibImageGIF.h"
#include "OwnCodecFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDibImageGIF first;
    if (!ownfuzz::Decode(first, data, size, 0)) return 0;
    for (LONG frame = 1; frame < first.GetNumFrames() && frame < 4; ++frame) {
        CDibImageGIF gif;
        ownfuzz::Decode(gif, data, size, frame);
    }
    // A true-colour picture is written as a mosaic of 17 x 15 frames, each
    // with its own palette: a sixteenth of the area shows every tile shape.
    const DWORD area = first.GetBpp() > 8 ? 1 << 12 : 1 << 16;
    if ((DWORD)first.GetWidth() * first.GetHeight() > area) return 0;
    for (DWORD option : {0u, 1u, 2u}) {
        first.SetEncodeOption(option);
        ownfuzz::RoundTrip<CDibImageGIF>(first, true);
    }
    return 0;
}
