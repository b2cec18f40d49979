// Fuzz target of the PNG codec: arbitrary bytes through the dispatch as format 4.
#include "DispatchFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return dispatchfuzz::Run(data, size, 4, false);
}
