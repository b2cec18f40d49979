// Fuzz target of the PGX codec: arbitrary bytes through the dispatch as format 13.
#include "DispatchFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return dispatchfuzz::Run(data, size, 13, true);
}
