// Fuzz target of the TIFF codec: arbitrary bytes through the dispatch as format 6.
#include "DispatchFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return dispatchfuzz::Run(data, size, 6, false);
}
