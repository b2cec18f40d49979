// Fuzz target of the TGA codec: arbitrary bytes through the dispatch as format 7.
#include "DispatchFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return dispatchfuzz::Run(data, size, 7, true);
}
