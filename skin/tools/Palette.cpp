/*
 * Finds a role's four colours by searching one constant table in order, so the rows may stand in
 * any order and the first match wins. Each role of the enum has a row at present.
 */
#include "Palette.h"

namespace {

struct RoleTone {
    Role role;
    Tone tone;
};

// The colours follow the order of Tone's fields: base, light, dark, ink. They are matched by
// position alone, so swapping two still compiles.
const RoleTone kTones[] = {
    {Role::CaptionActive, {Hex(palette::kAccent), Hex(0xAC62F0), Hex(0x7A2CC8), Hex(0xFFFFFF)}},
    {Role::CaptionInactive, {Hex(palette::kAccentInactive), Hex(0xC598F0), Hex(0xA066E0), Hex(0xFFFFFF)}},
    {Role::CaptionButton, {Hex(0xFFFFFF, 0.0f), Hex(0xFFFFFF, 0.28f), Hex(0x2A0E5C, 0.35f), Hex(0xFFFFFF)}},
    {Role::CloseButton, {Hex(0xFFFFFF, 0.0f), Hex(0xE8484F), Hex(0xB8323A), Hex(0xFFFFFF)}},
    {Role::Surface, {Hex(0xF4F1FA), Hex(0xFCFBFE), Hex(0xD8CEEA), Hex(0x2C2640)}},
    {Role::Button, {Hex(0xF1ECF8), Hex(0xFFFFFF), Hex(0xB3A3D3), Hex(0x2C2640)}},
    {Role::Workspace, {Hex(0x3C3C3F), Hex(0x48484C), Hex(0x323235), Hex(palette::kDesk)}},
    {Role::Checker, {Hex(0xCECECE), Hex(0xF1F1F1), Hex(0xCECECE), Hex(0x000000)}},
    {Role::ScrollBar, {Hex(0xF0EEF4), Hex(0xFFFFFF), Hex(0xDCD6E6), Hex(0x857D99)}},
    {Role::PanelButton, {Hex(0xECE6F6), Hex(0xFBF9FE), Hex(0xB9A6DC), Hex(0x2C2640)}},
    {Role::Menu, {Hex(0xF7F4FC), Hex(0xFFFFFF), Hex(0xDDD3EE), Hex(0x2C2640)}},
    {Role::Brand, {Hex(palette::kAccent), Hex(0xB474F4), Hex(0x5E22B0), Hex(0xFFFFFF)}},
    {Role::Cursor, {Hex(0x000000), Hex(0xFFFFFF), Hex(0x000000), Hex(0x000000)}},
    // The dialogs' border bands are 0x8F3AF4 active and 0xA560E6 inactive.
    {Role::DialogCaption, {Hex(0x8F3AF4), Hex(0xA86CF6), Hex(0x6A22C8), Hex(0xFFFFFF)}},
    {Role::DialogCaptionInactive, {Hex(0xA560E6), Hex(0xC096F0), Hex(0x8A48CC), Hex(0xFFFFFF)}},
    {Role::Control, {Hex(0xEEE8F7), Hex(0xFFFFFF), Hex(0x8C74B8), Hex(palette::kAccent)}},
    {Role::Material, {Hex(0xE8913A), Hex(0xFBD38D), Hex(0x9C4F1C), Hex(0xFFFDF8)}},
};

}  // namespace

// The reference points into the table, so no colours are copied.
const Tone& ToneOf(Role role)
{
    for (const RoleTone& t : kTones)
        if (t.role == role) return t.tone;
    // A role without a row gets the first row's colours, so the active caption has to stay first.
    return kTones[0].tone;
}
