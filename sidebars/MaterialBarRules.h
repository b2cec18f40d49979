// What the material pages of the left bar share without a window: the table
// that describes each page (its controls' layout, its material folder, the
// texts of its groups and buttons, its web page and the panel it opens), the
// layout arithmetic, the rule that turns a thumbnail's path into that of
// its full picture, and the foot buttons and extra groups a page gives its
// browser after the folder scan.
#pragma once

#include "framework/Afx.h"

#include <functional>
#include <utility>
#include <vector>

class MaterialModel;

namespace materialbar {

// The controls the pages lay out, by dialog control id.
enum ControlId : int {
    kReturnButton = 1144,
    kFitPhotoRadio = 1601,
    kFitMaterialRadio = 1603,
    kUpperLabel = 1082,
    kOverlayCombo = 1605,
    kDownloadButton = 1291,
    kPromptLabel = 1083,
    kLowerLabel = 1084,
    kTipButton = 1688,
    // The mask and art-photo pages.
    kBackgroundColourButton = 1134,
    kMaskBackgroundCombo = 1638,
    kArtBackgroundCombo = 1639,
    kOpacityEdit = 1616,
    kOpacitySlider = 1262,
    kOpacityZeroLabel = 1084,
    kOpacityFullLabel = 1405,
    kArtPromptLabel = 1409,
    // Not a control: the layout step that marks the separator line's y.
    kSeparator = -1,
};

// The browser's foot buttons: 1 "more of this kind", 2 "download this
// kind", 3 "open a custom picture"; 0 none.
enum FootButton : int { kNoButton = 0, kMoreButton = 1, kKindButton = 2, kCustomButton = 3 };

// The left-bar page kind of the creative-composition page, where the return
// button leads.
constexpr int kCompositionPageKind = 8;

// The width of the download button, which is centred.
constexpr int kDownloadWidth = 178;

// One control of a page's layout: moved to the running position (shifted
// by dx, dy) with the size, then the position advances; a centred control
// is centred across the client area instead of starting at the left margin.
// A width below 0 runs the control to that many pixels inside the client's
// right edge, a dx below 0 ends it there: a page narrower than its table
// cuts no control off.
struct LayoutStep {
    int id;
    int width;
    int height;
    int advance;
    bool centred;
    int dx = 0;
    int dy = 0;
};

// An empty group a page adds after the scanned ones, with its foot button.
struct ExtraGroup {
    const wchar_t* nameKey;  // text-table key of the group's name
    int button;
};

// One material page. The members after the layout are in the order pages
// need them: a page lists them up to the last one it uses.
struct MaterialBarSpec {
    const wchar_t* name;         // the name its panel host files it under
    UINT dialogId;
    int pageKind;                // the document's left-bar page kind it serves
    int browserId;               // the dialog control the browser takes over
    const wchar_t* folder;       // under the program folder
    const wchar_t* filter;       // the browser's extension filter
    const wchar_t* webPage;      // path on the program's web site; null: none
    UINT panelCommand;           // the document command that opens its panel
    const wchar_t* downloadSkin; // the download button's picture
    std::vector<LayoutStep> layout;
    // Text-table key of the missing-material message.
    const wchar_t* missingKey = nullptr;
    std::vector<ExtraGroup> extraGroups = {};
    // Text-table keys of foot buttons 1 to 3 (null: none) and of the group
    // whose header opens the web page.
    const wchar_t* buttonKeys[3] = {};
    const wchar_t* downloadGroupKey = nullptr;
    // Foot button 3's import of a picture of the user's: the text-table keys
    // of its group, its prompt's title and its filter's description (null:
    // no import), and whether the prompt shows a preview.
    const wchar_t* customGroupKey = nullptr;
    const wchar_t* importTitleKey = nullptr;
    const wchar_t* importFilterKey = nullptr;
    bool importPreview = false;
    // A page that holds the active document whatever its page kind, loads
    // its browser afresh at every showing, also lists the user's own
    // materials (userFilter, null: none) and leaves one of the user's
    // groups without a foot button (bareGroupKey, null: none); it opens no
    // panel (panelCommand 0).
    bool anyDocument = false;
    bool reloadOnShow = false;
    const wchar_t* userFilter = nullptr;
    const wchar_t* bareGroupKey = nullptr;
};

const MaterialBarSpec& AdorningBarSpec();
const MaterialBarSpec& PhotoFrameBarSpec();
const MaterialBarSpec& SceneBarSpec();
const MaterialBarSpec& MaskBoardBarSpec();
const MaterialBarSpec& ArtComposeBarSpec();

// Where the layout puts one control.
struct ControlPlace {
    int id;
    CRect rect;
};

struct BarLayout {
    std::vector<ControlPlace> controls;
    CRect browser;        // from the running position to the client's bottom right
    int separatorY = -1;  // where the kSeparator step stood; -1 without one
};

// The layout of a page in the client rectangle: x = left + 4, y = top + 8;
// each step whose control exists (exists(id)) is placed and advances y; the
// rest are skipped without advancing.
BarLayout LayOutMaterialBar(const CRect& client, const std::vector<LayoutStep>& steps,
                            const std::function<bool(int id)>& exists);

// The background a mask page's combo stands for, by its selection among
// count items: "plain colour" (item 0) gives 0, "transparent" (1) and the
// last item ("open another picture") 2, any other item (a picture) 1.
int ComboBackgroundMode(int selection, int count);
// The background a new choice in that combo asks for: as above, but the
// last item, which prompts for a picture, asks for a picture (1).
int ChosenBackgroundMode(int selection, int count);

// The art page's opacity edit after the user typed: whether the text is a
// number still being typed, its percent sign aside ("", "%", "-"), which the
// edit keeps as it is; otherwise the text shown, the value (the number at
// the start of the text, 0 without one, clamped to 0 to 100) and the caret
// just before the percent sign (where the typed text has it, or gets it
// appended, and never past the shown text's).
struct OpacityText {
    bool begun;
    CString text;
    int value;
    int caret;
};
OpacityText TypedOpacity(const CString& typed);

// The dialog of the composition panel a page's command opens (frames 400,
// scenes 401, masks 402, art photo 403); 0 for any other command.
UINT PanelDialogOf(UINT panelCommand);

// The page's web address: the program's web site followed by the path.
CString WebPageAddress(const wchar_t* path);

// The picture a chosen item stands for: a ".prs" thumbnail's same-named
// ".dct" picture, any other path unchanged.
CString FullPicturePath(const CString& path);

// After the folder scan: every group without a foot button of its own
// (below 1) gets button 2, the group named bareGroup (if any) then none,
// then the extra groups are appended in order with their buttons (an
// existing group of that name keeps its place).
void FinishMaterialGroups(MaterialModel& model, const std::vector<std::pair<CString, int>>& extras,
                          const CString& bareGroup = CString());

}  // namespace materialbar
