// The one palette of the program's skin. Every picture row names a role; its
// look takes the role's tone. The frame borders (violet-blue when active,
// lighter when inactive) are fixed by the frames' painting code, and the
// rest of the palette is chosen around them.
#pragma once

#include "Canvas.h"

enum class Role {
    CaptionActive,    // caption of the active window
    CaptionInactive,  // caption of an inactive window
    CaptionButton,    // minimize, maximize and restore on the caption
    CloseButton,      // close on the caption: red while hovered or pressed
    Surface,          // dialog backgrounds
    Button,           // push buttons
    Workspace,        // the dark surround of the picture and the grey desk
    Checker,          // the light checkerboard behind transparent pixels
    ScrollBar,        // the scroll-bar skin
    PanelButton,      // flat command buttons of the panels and side bars
    Menu,             // pop-up menus: background and highlighted item
    Brand,            // program icons and the logo
    Cursor,           // mouse cursors
    DialogCaption,    // caption of a dialog, active and inactive
    DialogCaptionInactive,
    Control,          // check boxes and radio buttons: box, face and mark
    Material,         // the sample materials' warm pictures
};

// A role's colours: its main colour, lighter and darker companions, and the
// colour of glyphs drawn on it.
struct Tone {
    Rgba base, light, dark, ink;
};

const Tone& ToneOf(Role role);

namespace palette {

// The frames' border bands (0xRRGGBB).
constexpr uint32_t kAccent = 0x9039E0;
constexpr uint32_t kAccentInactive = 0xAE73E9;
// The grey area behind the windows when no photo is open.
constexpr uint32_t kDesk = 0xCACACA;

}  // namespace palette
