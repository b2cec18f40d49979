// Fuzz target of the frames after the first of multi-frame files (TIFF
// pages, GIF frames, ICO images), as the picture and thumbnail caches read
// the last one and the open of every frame reads each: the first byte picks
// the format, the rest is the file. The first frame decodes through the
// format dispatch; then the second, the last and one past the last, each
// into a fresh picture set to that frame.
#include "DibImage.h"
#include "FuzzCheck.h"
#include "TiffFaxGuard.h"

#include <cstdint>
#include <vector>

namespace {

const DWORD kTypes[] = {6, 2, 5};  // TIFF, GIF, ICO

// Decodes frame `frame` of the file; false, naming its reason, when it did
// not decode.
bool DecodeFrame(const std::vector<BYTE>& file, DWORD type, LONG frame, CDibImage& picture)
{
    std::vector<BYTE> copy = file;  // a block of exactly its size: reads past it are caught
    picture.SetFrame(frame);
    if (picture.Decode(copy.empty() ? NULL : copy.data(), (DWORD)copy.size(), type)) {
        FuzzCheck(picture.IsValid(), "a decoded frame has pixels");
        return true;
    }
    FuzzCheck(picture.GetLastError()[0] != 0, "a frame that does not decode names its reason");
    return false;
}

bool Guarded(const std::vector<BYTE>& file, DWORD type, LONG frame)
{
    return type == 6 && tifffuzz::ClaimsALargeFaxPage(file.data(), file.size(), frame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const DWORD type = kTypes[data[0] % 3];
    const std::vector<BYTE> file(data + 1, data + size);
    if (Guarded(file, type, 0)) return 0;
    CDibImage first;
    if (!DecodeFrame(file, type, 0, first)) return 0;
    const LONG frames = first.GetNumFrames();
    FuzzCheck(frames >= 1, "a file that decoded has a frame");
    LONG previous = 0;
    for (const LONG frame : {LONG(1), frames - 1, frames}) {
        if (frame <= previous || Guarded(file, type, frame)) continue;
        previous = frame;
        CDibImage picture;
        const bool decoded = DecodeFrame(file, type, frame, picture);
        FuzzCheck(!decoded || frame < frames, "no frame past the last");
        if (decoded) FuzzCheck(picture.GetNumFrames() == frames, "every frame counts the same frames");
    }
    return 0;
}
