/*
 * Loads and saves a list of two-colour gradients in a profile store, with a count in one section
 * and a numbered section for each preset. Reading and writing share the section names and the
 * count limit, and colours pass through the text form "r,g,b".
 */
#include "GradientPresets.h"

#include "app/WholeNumber.h"

#include <algorithm>

namespace {

const wchar_t kHead[] = L"head";
const wchar_t kCount[] = L"colornum";
const wchar_t kStart[] = L"colorstart";
const wchar_t kEnd[] = L"colorend";
const wchar_t kAngle[] = L"angle";

CString SectionOf(int index)
{
    CString name;
    name.Format(L"color%d", index);
    return name;
}

int StoredCount(const CProfileStore& file)
{
    // The clamp bounds the loops over sections whatever number the file holds.
    return std::clamp(LeadingNumber(file.GetString(kHead, kCount)), 0, kMaxGradientPresets);
}

CString Decimal(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

}  // namespace

COLORREF ParseColorText(const CString& text)
{
    CString rest = text;
    int channel[3] = {};
    for (int c = 0; c < 2; ++c) {
        const int comma = rest.Find(L',');
        // Too few commas leave earlier channels at 0 and put the last number in blue: "10,20"
        // gives RGB(10, 0, 20).
        if (comma < 0) continue;  // this channel is empty; the next one reads the whole rest
        channel[c] = LeadingNumber(rest.Left(comma));
        rest = rest.Mid(comma + 1);
    }
    channel[2] = LeadingNumber(rest);
    // The casts keep the low eight bits, so 256 becomes 0.
    return RGB(BYTE(channel[0]), BYTE(channel[1]), BYTE(channel[2]));
}

CString FormatColorText(COLORREF color)
{
    CString text;
    text.Format(L"%d,%d,%d", int(GetRValue(color)), int(GetGValue(color)), int(GetBValue(color)));
    return text;
}

std::vector<GradientPreset> ReadGradientPresets(const CProfileStore& file)
{
    std::vector<GradientPreset> presets;
    const int count = StoredCount(file);
    for (int i = 1; i <= count; ++i) {
        const CString section = SectionOf(i);
        // Presets after a gap in the numbering are not read, even if the count includes them.
        if (!file.HasSection(section)) break;
        GradientPreset p;
        p.start = ParseColorText(file.GetString(section, kStart));
        p.end = ParseColorText(file.GetString(section, kEnd));
        p.direction = LeadingNumber(file.GetString(section, kAngle));
        presets.push_back(p);
    }
    return presets;
}

void WriteGradientPresets(CProfileStore& file, const std::vector<GradientPreset>& presets)
{
    // The old count has to be read before the new one overwrites it; otherwise a shorter list
    // would leave sections of the longer one behind.
    const int old = StoredCount(file);
    for (int i = 1; i <= old; ++i) file.DeleteSection(SectionOf(i));
    const int count = int(std::min<size_t>(presets.size(), kMaxGradientPresets));
    file.WriteString(kHead, kCount, Decimal(count));
    for (int i = 1; i <= count; ++i) {
        // Sections count from 1 and the vector from 0.
        const GradientPreset& p = presets[size_t(i - 1)];
        const CString section = SectionOf(i);
        file.WriteString(section, kStart, FormatColorText(p.start));
        file.WriteString(section, kEnd, FormatColorText(p.end));
        file.WriteString(section, kAngle, Decimal(p.direction));
    }
}
