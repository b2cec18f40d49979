// Fuzz target of the PNM codec: arbitrary bytes through the dispatch as format 14.
#include "DispatchFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return dispatchfuzz::Run(data, size, 14, true);
}
