// Fuzz target of a load that names no format: arbitrary bytes through the
// whole detection chain, each reader that claims the head tried in turn.
#include "DispatchFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return dispatchfuzz::Run(data, size, 0, false);
}
