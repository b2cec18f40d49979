// The bottom bar's and the layer page's tool buttons: the flat face of
// their state with the glyph of the button's action, in the frames'
// accent while pressed or lit and greyed while disabled; the bottom bar's
// file buttons add their name.
#include "Glyphs.h"
#include "Looks.h"
#include "TextLabel.h"

namespace look {

namespace {

// The flat faces' states (FlatButton's frames).
enum Face { kNormal, kPressed, kFocused, kHover, kDisabled };

// The glyph's box: the frame's height less a margin, centred.
constexpr float kGlyphMargin = 3;

void FaceAndGlyph(Canvas& c, const LookArgs& a, Face face, Shape (*glyphOf)(float), const char* name)
{
    LookArgs flat = a;
    flat.frame = face == kDisabled ? kNormal : face;
    FlatButton(c, flat);
    const Rgba ink = face == kDisabled ? Hex(0xB0B0B0) : face == kNormal ? a.tone.ink : Hex(palette::kAccent);
    const float s = float(a.height) - 2 * kGlyphMargin, dy = face == kPressed ? 1.0f : 0.0f;
    const auto icon = [&](float left, float top) { return shape::Translate(glyphOf(s), left, top); };
    FillIconAndText(c, icon, s, s, name ? name : "", 12, 2, float(a.width) / 2, float(a.height) / 2 + dy, Paint::Solid(ink));
}

}  // namespace

template <Shape (*kGlyph)(float)>
void BottomToolButton(Canvas& c, const LookArgs& a)
{
    const Face faces[] = {kNormal, kPressed, kHover, kDisabled};
    FaceAndGlyph(c, a, faces[a.frame % 4], kGlyph, nullptr);
}
template void BottomToolButton<glyph::Undo>(Canvas&, const LookArgs&);
template void BottomToolButton<glyph::Redo>(Canvas&, const LookArgs&);
template void BottomToolButton<glyph::TurnLeft>(Canvas&, const LookArgs&);
template void BottomToolButton<glyph::TurnRight>(Canvas&, const LookArgs&);
template void BottomToolButton<glyph::Compare>(Canvas&, const LookArgs&);
template void BottomToolButton<glyph::ZoomOut>(Canvas&, const LookArgs&);
template void BottomToolButton<glyph::ZoomIn>(Canvas&, const LookArgs&);
template void BottomToolButton<glyph::ActualSize>(Canvas&, const LookArgs&);
template void BottomToolButton<glyph::FitWindow>(Canvas&, const LookArgs&);

template <int kSave>
void FileButton(Canvas& c, const LookArgs& a)
{
    const Face faces[] = {kNormal, kPressed, kFocused, kHover, kDisabled};
    FaceAndGlyph(c, a, faces[a.frame % 5], kSave ? glyph::Disk : glyph::Folder, kSave ? u8"保存" : u8"打开");
}
template void FileButton<0>(Canvas&, const LookArgs&);
template void FileButton<1>(Canvas&, const LookArgs&);

template <Shape (*kGlyph)(float)>
void LayerToolButton(Canvas& c, const LookArgs& a)
{
    const Face faces[] = {kNormal, kPressed, kFocused, kHover};
    FaceAndGlyph(c, a, faces[a.frame % 4], kGlyph, nullptr);
}
template void LayerToolButton<glyph::Feather>(Canvas&, const LookArgs&);
template void LayerToolButton<glyph::StrokeSquare>(Canvas&, const LookArgs&);
template void LayerToolButton<glyph::ShadowSquare>(Canvas&, const LookArgs&);
template void LayerToolButton<glyph::Bin>(Canvas&, const LookArgs&);

}  // namespace look
