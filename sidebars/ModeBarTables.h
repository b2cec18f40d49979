// The tables of the left bar's command pages: the four columns of icon
// buttons (one row a button: control, icon, its normal frame, command), the
// selection-tool pop-up's twelve tools, and the darkroom's two icon grids.
// The pages are one skeleton each over these rows.
#pragma once

#include "framework/Afx.h"

#include <vector>

namespace modebars {

// The "选区/套索工具" button: it unfolds the selection-tool pop-up instead
// of forwarding a command.
constexpr int kLariatButton = 1712;

struct ColumnButton {
    int controlId;
    const wchar_t* icon;  // file in the bar's icon folder, a strip of 2 frames
    int normalIconFrame;  // 1 or 0: the icon frame at rest
    int commandId;        // 0 for the pop-up's toggle
};

struct ColumnBarSpec {
    const wchar_t* name;
    int dialogId;
    int pageKind;
    const wchar_t* iconFolder;  // under "\data\icons\"
    std::vector<ColumnButton> buttons;
    int foldedHeight;
    int unfoldedHeight;  // 0: the bar has no pop-up
    CRect popupRect;     // client coordinates; empty without a pop-up
    int lariatCorner;    // corner size of the toggle's skin
};

extern const ColumnBarSpec kBaseAdjustSpec;
extern const ColumnBarSpec kCameraReviseSpec;
extern const ColumnBarSpec kSuperRestoreSpec;
extern const ColumnBarSpec kOriginalComposeSpec;
// The four, in mode order.
const ColumnBarSpec* const kColumnSpecs[] = {&kBaseAdjustSpec, &kCameraReviseSpec, &kSuperRestoreSpec,
                                             &kOriginalComposeSpec};

// One tool of the selection-tool pop-up, at its place in the pop-up.
struct LariatTool {
    int controlId;
    int x, y;
    const wchar_t* skin;     // under "\data\images\", a strip of 4 frames
    int commandId;
    const wchar_t* tipKey;   // text-table key of its balloon tip, or null
};

// In the order the fade shows them, row by row.
extern const std::vector<LariatTool> kLariatTools;

struct GridItem {
    const wchar_t* icon;  // under "\data\icons\Digital darkroom\"
    int commandId;
    const wchar_t* name;  // the command's menu caption, written under the icon
};

extern const std::vector<GridItem> kDarkRoomCoolItems;
extern const std::vector<GridItem> kDarkRoomLateItems;

}  // namespace modebars
