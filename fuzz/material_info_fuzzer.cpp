// Fuzz target of the material folders' "info.ini" reader: arbitrary bytes
// give a record whose name is at most 1023 characters, and reading the same
// bytes again gives the same record.
#include "imagectrls/MaterialScan.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void Check(bool ok, const char* what)
{
    if (!ok) {
        fprintf(stderr, "fuzz target: invariant broken: %s\n", what);
        abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<BYTE> input(data, data + size);
    const BYTE* p = input.empty() ? nullptr : input.data();
    const MaterialInfo a = ParseMaterialInfo(p, input.size());
    const MaterialInfo b = ParseMaterialInfo(p, input.size());
    Check(a.name.GetLength() <= 1023, "names are cut to 1023 characters");
    Check(a.name == b.name && a.hasButtonId == b.hasButtonId && a.buttonId == b.buttonId, "reading is repeatable");
    Check(a.hasButtonId || a.buttonId == 0, "no button id without the key");
    return 0;
}
