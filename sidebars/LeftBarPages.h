// The left bar's pages by kind, and the mode tabs' modes: each mode shows one
// page kind in the left bar, and the creative-composition mode also shows
// the material pages its document's commands choose.
#pragma once

namespace leftbar {
constexpr int kModeCount = 6;
constexpr int kCompositionMode = 3;
constexpr int kFirstPage = 5;
constexpr int kCompositionPage = 8;
constexpr int kFirstMaterialPage = 9;
constexpr int kLastMaterialPage = 13;
constexpr int kLastPage = 15;
}  // namespace leftbar

// The page name filed in the left bar for a kind 5 to 15, null for others.
const wchar_t* LeftBarPageName(int kind);
// A mode out of 0 to 5 becomes 0.
int ValidMode(int mode);
// The page kind of a mode (8 for the creative-composition mode).
int ModePageKind(int mode);

// The page kind the tabs show for a mode, which a document then holds: the
// mode's own kind, except that a document in the creative-composition mode
// keeps its page 8 to 13 (a kind of another mode there becomes 8).
int ShownPageKind(int mode, bool hasDocument, int documentKind);
// Whether a click on a mode's tab changes anything: a tab other than the
// current one does, the current one only when it is the creative-composition
// tab and its document shows another page than 8 (a material page).
bool TabClickChanges(int currentMode, int clickedMode, bool hasDocument, int documentKind);
