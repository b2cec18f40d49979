#include "LeftBarPages.h"

namespace {

const wchar_t* const kPageNames[] = {
    L"BaseAdjustBar", L"CameraReviseBar", L"SuperRestoreBar", L"OriginalComposeBar",
    L"AdorningBar",   L"PhotoFrameBar",   L"SceneBar",        L"MaskBoardBar",
    L"ArtComposeBar", L"DarkRoomBar",     L"TextArtBar",
};
static_assert(sizeof(kPageNames) / sizeof(kPageNames[0]) == leftbar::kLastPage - leftbar::kFirstPage + 1);

const int kModePages[leftbar::kModeCount] = {5, 6, 7, leftbar::kCompositionPage, 14, 15};

}  // namespace

const wchar_t* LeftBarPageName(int kind)
{
    if (kind < leftbar::kFirstPage || kind > leftbar::kLastPage) return nullptr;
    return kPageNames[kind - leftbar::kFirstPage];
}

int ValidMode(int mode) { return mode >= 0 && mode < leftbar::kModeCount ? mode : 0; }

int ModePageKind(int mode) { return kModePages[ValidMode(mode)]; }
