// The table from an effect panel's id (what the document holds while the
// panel is open) to the panel class, its dialog template and its set-up:
// whether it previews the selected part, its caption (a literal or a key of
// the dialog texts, set before or after the window exists) and the variant
// or mode the shared classes are given.
#pragma once

#include "framework/Afx.h"

// When the caption is set: before the window exists, right after Create,
// or after the variant (whose own caption it then replaces).
enum class CaptionStep { None, BeforeCreate, AfterCreate, AfterVariant };

struct PanelSpec {
    UINT id;
    const char* className;
    UINT dialogId;
    bool previewSelection;
    CaptionStep captionStep;
    // The caption itself, or the key of its text in the dialog texts.
    const wchar_t* caption;
    bool captionIsKey;
    // -1 for none; else the number given to the class's variant set-up.
    int variant;
};

// The row of the id; null for 0 and for ids of no panel.
const PanelSpec* FindPanelSpec(UINT id);
