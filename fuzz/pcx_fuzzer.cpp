// Fuzz target of the PCX codec: arbitrary bytes through the dispatch as format 8
// (one-bit pictures come back black and white, so colours are not compared).
#include "DispatchFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return dispatchfuzz::Run(data, size, 8, false);
}
