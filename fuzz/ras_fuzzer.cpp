// Fuzz target of the Sun raster codec: arbitrary bytes through the dispatch as format 15.
#include "DispatchFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return dispatchfuzz::Run(data, size, 15, true);
}
