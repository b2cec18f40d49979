// Fuzz target of the layer drag data another program may drop: arbitrary
// bytes are taken only when they are a block of this process, which a block
// written here always is.
#include "FuzzCheck.h"
#include "document/LayerDragData.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> input(data, data + size);
    const uint32_t process = 4242;
    uint64_t serial = 0;
    if (ReadLayerDragData(input.empty() ? nullptr : input.data(), input.size(), process, &serial)) {
        unsigned char again[kLayerDragDataSize];
        WriteLayerDragData(process, serial, again);
        // The allocator may round a block up: only its start counts.
        FuzzCheck(size >= kLayerDragDataSize && memcmp(again, input.data(), kLayerDragDataSize) == 0,
                  "only a block as this process writes it is taken");
    }
    // The print title field from the same bytes as text.
    wchar_t field[kPrintTitleChars];
    CopyTitleField(CString::FromUtf8(reinterpret_cast<const char*>(data), int(size)), field, kPrintTitleChars);
    FuzzCheck(wcsnlen(field, kPrintTitleChars) < size_t(kPrintTitleChars), "the title field is terminated");
    return 0;
}
