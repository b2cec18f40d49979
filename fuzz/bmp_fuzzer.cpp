// Fuzz target of the BMP codec: arbitrary bytes through the dispatch as format 1.
#include "DispatchFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return dispatchfuzz::Run(data, size, 1, true);
}
