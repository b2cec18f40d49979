// The batch JPEG conversion's arithmetic and naming: which listed file is a
// picture to convert, the name of its copy, the size it is reduced to and
// the 4:3 coupling of the size boxes.
#pragma once

#include "framework/Afx.h"

struct PictureSize {
    DWORD width = 0;
    DWORD height = 0;
};

// The size a width x height picture is written at under the maxima: a
// picture larger than either is reduced into the box by the larger of the
// two ratios; the side that limits becomes exactly its maximum and the other
// is truncated to whole pixels, never below 1.
PictureSize ReducedSize(DWORD width, DWORD height, DWORD maxWidth, DWORD maxHeight);

// The format id (1 to 15) of a listed file name by the text after its last
// dot; 0 when it has no dot or the extension names no picture format.
int ConvertibleType(const CString& name);

// The copy's file name: the name up to its last dot, with ".jpg".
CString JpegCopyName(const CString& name);
// The copy's name numbered n: "photo (2).jpg" for "photo.jpg" and 2.
CString NumberedCopyName(const CString& copyName, int n);

// The 4:3 lock. `typed` is the text of the box the user changed, whose unit
// is `typedUnit` (800 for the width, 600 for the height); the other box's
// unit is `otherUnit`.
struct LockedSize {
    bool resetTyped = false;  // the typed number is 0 or less: put the unit back
    int other = 0;            // otherwise the other box's value
};
LockedSize CoupledSize(const CString& typed, int typedUnit, int otherUnit);

// The range the size boxes accept.
const int kMinPictureSide = 1;
const int kMaxPictureSide = 100000;
