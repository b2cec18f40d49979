/*
 * Answers layout requests from three remembered sizes and updates them. Reset makes them equal,
 * Layout reads the docked size for docked modes and resizes the current one otherwise, and
 * SetAlongSide changes one dimension of all three together.
 */
#include "DockBarSizes.h"

namespace {
constexpr DWORD kStretch = 0x01, kHorz = 0x02, kMruWidth = 0x04, kHorzDock = 0x08, kVertDock = 0x10,
                kLengthY = 0x20;
constexpr int kWholeSide = 32767;
constexpr UINT kDockTop = 0xE81B, kDockLeft = 0xE81C, kDockRight = 0xE81D, kDockBottom = 0xE81E;
}  // namespace

void DockBarSizes::Reset(CSize size, bool keep)
{
    defaultSize = docked = current = size;
    keepLength = keep;
}

CSize DockBarSizes::Layout(int length, DWORD mode)
{
    // Docked requests are answered first and change nothing; a horizontal stretch gives 32767 by
    // the docked height.
    if (mode & (kHorzDock | kVertDock)) {
        if (!(mode & kStretch)) return docked;
        return (mode & kHorz) ? CSize(kWholeSide, docked.cy) : CSize(docked.cx, kWholeSide);
    }
    if (mode & kMruWidth) return current;
    if (mode & kLengthY) {
        current.cy = length;
        // Without keepLength a resize while floating is forgotten on docking.
        if (keepLength) docked.cy = length;
        return current;
    }
    current.cx = length;
    if (keepLength) docked.cx = length;
    return current;
}

bool DockBarSizes::SetAlongSide(int size, UINT dockBarId)
{
    if (size < 0) return false;
    switch (dockBarId) {
    case kDockTop:
    case kDockBottom: defaultSize.cy = docked.cy = current.cy = size; return true;
    case kDockLeft:
    case kDockRight: defaultSize.cx = docked.cx = current.cx = size; return true;
    default: return true;  // floating: no side to keep, the layout still runs
    }
}
