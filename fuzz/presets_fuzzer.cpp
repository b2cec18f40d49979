// Fuzz target of the gradient presets file: arbitrary text read as an INI
// file and as presets; the presets written back, over the damaged file and
// into a fresh one, must read again as the very same presets.
#include "skin/GradientPresets.h"
#include "skin/IniText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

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
    CString text;
    for (size_t i = 0; i < size; ++i) text += wchar_t(data[i]);  // bytes as Latin-1
    CIniText file(text);
    const std::vector<GradientPreset> presets = ReadGradientPresets(file);
    Check(presets.size() <= size_t(kMaxGradientPresets), "the count is capped");

    WriteGradientPresets(file, presets);
    Check(ReadGradientPresets(file) == presets, "presets written over the file read back");
    CIniText fresh;
    WriteGradientPresets(fresh, presets);
    Check(ReadGradientPresets(CIniText(fresh.GetText())) == presets, "a written file reads back");
    return 0;
}
