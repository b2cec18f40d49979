// Fuzz target of the JPEG codec (with its EXIF reader): arbitrary bytes through the dispatch as format 3.
#include "DispatchFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return dispatchfuzz::Run(data, size, 3, false);
}
