/*
 * Sizes and names for JPEG copies, worked out from the arguments alone. ReducedSize compares
 * ratios by cross-multiplying in 64 bits, so no rounding decides which side limits. The naming
 * functions split at the last dot, and CoupledSize builds on LeadingInt.
 */
#include "BatchJpegRules.h"

#include "DialogNumbers.h"
#include "document/ImageLoader.h"

#include <climits>
#include <cstdint>

namespace {

DWORD AtLeastOne(uint64_t side) { return side == 0 ? 1 : (DWORD)side; }

}  // namespace

PictureSize ReducedSize(DWORD width, DWORD height, DWORD maxWidth, DWORD maxHeight)
{
    // A zero maximum switches the reduction off. Past this line the side used as divisor below is
    // above its maximum, so it is never zero.
    if ((width <= maxWidth && height <= maxHeight) || maxWidth == 0 || maxHeight == 0) return {width, height};
    // width / maxWidth against height / maxHeight, compared exactly; on a
    // tie the height ratio is taken.
    const uint64_t byWidth = (uint64_t)width * maxHeight;
    const uint64_t byHeight = (uint64_t)height * maxWidth;
    // 1600 x 900 under 800 x 600 compares 960000 with 720000, so the width limits and the height
    // becomes 900 * 800 / 1600 = 450.
    if (byWidth > byHeight) return {maxWidth, AtLeastOne((uint64_t)height * maxWidth / width)};
    return {AtLeastOne((uint64_t)width * maxHeight / height), maxHeight};
}

int ConvertibleType(const CString& name)
{
    if (name.ReverseFind(L'.') < 0) return 0;
    const int type = ImageTypeFromExtension(name);
    return type >= 1 && type <= 15 ? type : 0;
}

CString JpegCopyName(const CString& name)
{
    const int dot = name.ReverseFind(L'.');
    return (dot >= 0 ? name.Left(dot) : name) + L".jpg";
}

CString NumberedCopyName(const CString& copyName, int n)
{
    const int dot = copyName.ReverseFind(L'.');
    CString numbered;
    numbered.Format(L"%s (%d)%s", (LPCTSTR)(dot >= 0 ? copyName.Left(dot) : copyName), n,
                    (LPCTSTR)(dot >= 0 ? copyName.Mid(dot) : CString()));
    return numbered;
}

LockedSize CoupledSize(const CString& typed, int typedUnit, int otherUnit)
{
    const int value = LeadingInt(typed);
    if (value <= 0) return LockedSize{true, 0};
    const long long other = (long long)value * otherUnit / typedUnit;
    return LockedSize{false, other > INT_MAX ? INT_MAX : (int)other};
}
