/*
 * Converts between the crop panel's texts and the numbers of the crop frame. Typed text is parsed
 * and limited to usable values, a chosen ratio item becomes two terms, and ShowCropFrame goes the
 * other way, turning a frame's state into the texts and the item to show. The preset table serves
 * both directions: its terms set a ratio, its recognised values find the item again.
 */
#include "CropPanelRules.h"

#include "SliderValue.h"

#include <climits>
#include <cmath>

namespace {

// The recognised values are the stored single-precision constants, not the
// quotients of the terms (1.333333, not 4 / 3).
const CropRatioPreset kPresets[kCropRatioCount] = {
    {nullptr, L"m_WHPer1", 0.0f, 0.0f, 0.0f, nullptr, nullptr},
    {L"1:1", nullptr, 1.0f, 1.0f, 1.0f, L"1", L"1"},
    {L"4:3", nullptr, 4.0f, 3.0f, 1.333333f, L"4", L"3"},
    {L"16:9", nullptr, 16.0f, 9.0f, 1.777777f, L"16", L"9"},
    {L"16:10", nullptr, 16.0f, 10.0f, 1.6f, L"16", L"10"},
    {nullptr, L"m_WHPer2", 1.0f, 0.618f, 1.618122f, L"1", L"0.618"},
    {L"2:3", nullptr, 2.0f, 3.0f, 0.666666f, L"2", L"3"},
    {L"4:5", nullptr, 4.0f, 5.0f, 0.8f, L"4", L"5"},
    {L"5:7", nullptr, 5.0f, 7.0f, 0.714285f, L"5", L"7"},
    {L"8.5:11", nullptr, 8.5f, 11.0f, 0.772727f, L"8.5", L"11"},
    {nullptr, L"m_WHPer3", 0.0f, 0.0f, 0.0f, nullptr, nullptr},
};

// The closest presets, 1.6 and 1.618122, lie about 0.018 apart, so a quotient can match only one
// of them.
const float kRatioTolerance = 0.001f;

CString Whole(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

bool Matches(float q, float value) { return q - value > -kRatioTolerance && q - value < kRatioTolerance; }

}  // namespace

const CropRatioPreset* CropRatioPresets() { return kPresets; }

int RecognizeCropRatio(float first, float second, int pictureWidth, int pictureHeight)
{
    if (!(second != 0.0f) || pictureHeight <= 0) return -1;
    const float q = first / second;
    // The picture's own ratio is tried first, so on an 800 by 600 picture the terms 4 and 3 give
    // kCropOwnRatio, not the 4:3 item.
    if (Matches(q, float(pictureWidth) / float(pictureHeight))) return kCropOwnRatio;
    for (int item = 1; item < kCropCustomRatio; ++item)
        if (Matches(q, kPresets[item].recognised)) return item;
    return -1;
}

float ReadRatioTerm(const CString& text)
{
    const double value = LeadingNumber(text, 0.0);
    // Far beyond any picture's side; keeps the float finite.
    const double kLargest = 1e9;
    // Written as a negated test so that NaN also becomes 1, along with zero and negative values.
    if (!(value > 0.0)) return 1.0f;
    return float(value < kLargest ? value : kLargest);
}

CString ShowRatioTerm(float term)
{
    // The size test comes first because converting a float outside the range of int is undefined.
    if (std::fabs(term) < float(INT_MAX) && term == std::trunc(term)) return Whole(int(term));
    CString text;
    text.Format(L"%.3f", double(term));
    // Up to three decimals: no trailing zeros.
    int end = text.GetLength();
    while (end > 0 && text[end - 1] == L'0') --end;
    // The loop above stops at the point, so zeros of the whole part survive: 10.0001 goes from
    // 10.000 through "10." to 10, and 8.5 from 8.500 to 8.5.
    if (end > 0 && text[end - 1] == L'.') --end;
    return text.Left(end);
}

int ReadCropNumber(const CString& text)
{
    const double value = std::trunc(LeadingNumber(text, 0.0));
    // The limits are applied before the cast, which is undefined for values outside int. Fractions
    // are already cut toward zero, 12.9 to 12 and -3.7 to -3.
    if (value >= double(INT_MAX)) return INT_MAX;
    if (value <= double(INT_MIN)) return INT_MIN;
    return int(value);
}

int ClampCropSize(int value) { return value < 1 ? 1 : value; }

int ClampCropPos(int value, int extent)
{
    // The upper limit goes first so that an extent of 0, which gives -1 here, still ends at 0.
    if (value > extent - 1) value = extent - 1;
    return value < 0 ? 0 : value;
}

bool CropRatioTerms(int item, int pictureWidth, int pictureHeight, float* first, float* second)
{
    if (item == kCropOwnRatio) {
        *first = float(pictureWidth);
        *second = float(pictureHeight);
        return true;
    }
    // The custom item and those out of range have no terms to give, and both outputs stay
    // untouched.
    if (item <= kCropOwnRatio || item >= kCropCustomRatio) return false;
    *first = kPresets[item].first;
    *second = kPresets[item].second;
    return true;
}

CropPanelShows ShowCropFrame(const CropFrameState& frame, int item, bool scaleChecked)
{
    CropPanelShows shows;
    shows.item = item;
    shows.lockChecked = frame.lock;
    if (!frame.lock) {
        if (item == kCropCustomRatio) {
            shows.ratioShown = true;
            shows.ratioFirst = ShowRatioTerm(frame.ratioFirst);
            shows.ratioSecond = ShowRatioTerm(frame.ratioSecond);
        } else {
            // The item may change here: terms 3.2 and 2 give 1.6 and show as 16 and 10, unless the
            // picture's own ratio matches. With no match the passed item stays and no ratio is
            // filled in.
            const int found =
                RecognizeCropRatio(frame.ratioFirst, frame.ratioSecond, frame.pictureWidth, frame.pictureHeight);
            if (found >= 0) {
                shows.item = found;
                shows.ratioShown = true;
                if (found == kCropOwnRatio) {
                    shows.ratioFirst = Whole(frame.pictureWidth);
                    shows.ratioSecond = Whole(frame.pictureHeight);
                } else {
                    shows.ratioFirst = kPresets[found].firstText;
                    shows.ratioSecond = kPresets[found].secondText;
                }
            }
        }
    }
    shows.x = Whole(frame.left);
    shows.y = Whole(frame.top);
    // With the scale box checked, the size texts are left unset.
    if (!scaleChecked) {
        shows.sizeShown = true;
        shows.width = Whole(frame.width);
        shows.height = Whole(frame.height);
    }
    return shows;
}
