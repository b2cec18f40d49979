/*
 * Maps modes to page kinds and page kinds to names through two fixed tables. Modes pass through
 * ValidMode before they index a table, so an unknown one acts as mode 0.
 */
#include "LeftBarPages.h"

namespace {

const wchar_t* const kPageNames[] = {
    L"BaseAdjustBar", L"CameraReviseBar", L"SuperRestoreBar", L"OriginalComposeBar",
    L"AdorningBar",   L"PhotoFrameBar",   L"SceneBar",        L"MaskBoardBar",
    L"ArtComposeBar", L"DarkRoomBar",     L"TextArtBar",
};
// Names are found by kind minus 5, so a new kind needs its name at the matching place.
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

int ShownPageKind(int mode, bool hasDocument, int documentKind)
{
    mode = ValidMode(mode);
    const bool composing = documentKind >= leftbar::kCompositionPage && documentKind <= leftbar::kLastMaterialPage;
    // Only here does the document's own page win over the mode's; without a document the mode
    // alone decides.
    if (hasDocument && mode == leftbar::kCompositionMode && composing) return documentKind;
    return ModePageKind(mode);
}

bool TabClickChanges(int currentMode, int clickedMode, bool hasDocument, int documentKind)
{
    if (currentMode != clickedMode) return true;
    return clickedMode == leftbar::kCompositionMode && hasDocument && documentKind != leftbar::kCompositionPage;
}
