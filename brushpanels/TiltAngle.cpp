/*
 * Reads typed angles strictly and folds rotations into one turn for display.
 */
#include "TiltAngle.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

TypedAngle ReadTypedAngle(const wchar_t* text)
{
    if (!text || !*text) return {false, 0, false};
    wchar_t* end = nullptr;
    const long long value = std::wcstoll(text, &end, 10);
    // wcstoll skips leading blanks and stops at the first foreign character, so both ends are
    // checked: " 12" and "12a" are refused.
    const bool whole = end != text && *end == L'\0' && !std::iswspace(text[0]);
    if (!whole) return {false, 0, false};
    // A number beyond the parse's range comes back as its limit, of the right sign.
    if (value > kTiltAngleLimit) return {true, kTiltAngleLimit, true};
    if (value < -kTiltAngleLimit) return {true, -kTiltAngleLimit, true};
    return {true, int(value), false};
}

float WithinOneTurn(float rotation)
{
    if (!std::isfinite(rotation)) return 0.0f;
    // Returned early because fmod would turn 360 into 0.
    if (std::fabs(rotation) <= float(kTiltAngleLimit)) return rotation;
    return float(std::fmod(double(rotation), double(kTiltAngleLimit)));
}

// -0.7 shows as 0, -20.5 as -20.
int ShownAngle(float rotation) { return int(std::trunc(WithinOneTurn(rotation))); }
