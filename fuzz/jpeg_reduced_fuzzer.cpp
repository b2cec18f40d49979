// Fuzz target of the reduced JPEG decode of the thumbnail cache: the first
// two bytes give the box, the rest is the file. A reduced picture is never
// larger than the full one, and no smaller than the box allows.
#include "FuzzCheck.h"
#include "DibImageJPG.h"
#include "DibMemFile.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const DWORD box = DWORD(data[0] | (data[1] << 8));
    std::vector<BYTE> file(data + 2, data + size);
    BYTE* bytes = file.empty() ? nullptr : file.data();

    CDibMemFile reducedStream(bytes, (DWORD)file.size());
    CDibImageJPG reduced;
    if (!reduced.DecodeReduced(&reducedStream, box)) return 0;
    FuzzCheck(reduced.IsValid(), "a decoded picture has pixels");
    CDibMemFile fullStream(bytes, (DWORD)file.size());
    CDibImageJPG full;
    if (!full.DecodeReduced(&fullStream, 0)) return 0;
    FuzzCheck(reduced.GetWidth() <= full.GetWidth() && reduced.GetHeight() <= full.GetHeight(),
              "a reduced picture is no larger");
    const DWORD larger = reduced.GetWidth() > reduced.GetHeight() ? reduced.GetWidth() : reduced.GetHeight();
    const DWORD fullLarger = full.GetWidth() > full.GetHeight() ? full.GetWidth() : full.GetHeight();
    FuzzCheck(larger == fullLarger || larger >= box, "reduced only while the box stays covered");
    return 0;
}
