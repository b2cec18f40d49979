// Fuzz target of the material container reader: arbitrary bytes unscrambled
// in place and decoded as the loader does; a container read back must pack
// again into the very same bytes.
#include "MaterialContainer.h"
#include "MaterialContainerWriter.h"
#include "DibImage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Check(bool ok, const char* what)
{
    if (!ok) {
        fprintf(stderr, "fuzz target: invariant broken: %s\n", what);
        abort();
    }
}

const BYTE kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Exactly the input's size, so that any access past it is caught.
    std::vector<BYTE> buffer(data, data + size);
    const int kind = UnscrambleMaterial(buffer.empty() ? NULL : buffer.data(), buffer.size());
    if (kind == -1) {
        Check(buffer == std::vector<BYTE>(data, data + size), "a non-container is left unchanged");
        return 0;
    }
    Check(kind == 1 || kind == 2, "a container is of kind 1 or 2");
    const size_t start = kind == 1 ? 0 : 8;
    std::vector<BYTE> png(buffer.begin() + start, buffer.end());

    if (png.size() >= 8 && memcmp(png.data(), kPngSignature, 8) == 0)
        Check(PackMaterial(png, kind) == std::vector<BYTE>(data, data + size), "packing inverts unpacking");

    CDibImage img;
    if (img.Decode(png.empty() ? NULL : png.data(), (DWORD)png.size(), 4)) Check(img.IsValid(), "a decoded picture has pixels");
    return 0;
}
