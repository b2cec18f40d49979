/*
 * Converts between the text-art page's controls and the attributes of a text, and lays the page
 * out. AttributesOf clamps and encodes what the controls hold; ControlsOf decodes attributes over
 * the current controls. The two must stay in step, since the kind of fill is not stored as such
 * but read back from the texture flag and the two colours. The layout half walks a fixed table of
 * rows, and no function keeps state between calls.
 */
#include "TextArtRules.h"

namespace textart {

int AlphaOfOpacity(int opacity)
{
    // Multiplies before dividing, as integer division would otherwise lose nearly everything. Both
    // directions round down: 50 gives 127, which reads back as 49, while 0 and 100 return exactly.
    return kOpacityRange.Clamp(opacity) * 255 / 100;
}

int OpacityOfAlpha(int alpha)
{
    return alpha * 100 / 255;
}

int GradientModeOfType(int type)
{
    switch (type) {
    case 1: return 2;
    case 2: return 0;
    case 3: return 1;
    case 4: return 3;
    default: return type;
    }
}

// The inverse of GradientModeOfType for types 1 to 4 and modes 0 to 3; a change in one switch
// needs its counterpart in the other.
int GradientTypeOfMode(int mode)
{
    switch (mode) {
    case 0: return 2;
    case 1: return 3;
    case 2: return 1;
    case 3: return 4;
    default: return mode;
    }
}

CString ConfirmedText(const CString& text)
{
    CString trimmed = text;
    // Only spaces at the very end go; leading spaces, tabs and line breaks stay, and a text of
    // spaces alone becomes empty.
    trimmed.TrimRight(L' ');
    return trimmed;
}

Attributes AttributesOf(const Controls& c)
{
    Attributes a;
    a.text = ConfirmedText(c.text);
    a.fontFamily = c.font;
    a.size = static_cast<float>(kSizeRange.Clamp(c.size));
    a.style = (c.bold ? 1 : 0) | (c.italic ? 2 : 0);
    a.underline = c.underline;
    a.strikeout = c.strikeout;
    a.texturePath = c.texturePath;
    const bool gradient = c.fill == Fill::Gradient;
    // A texture fill draws without colours; the solid colour goes along.
    a.color1 = gradient ? c.gradientStart : c.solidColor;
    // Equal colours are how ControlsOf recognises a solid fill, so anything but a gradient must
    // write the same colour twice.
    a.color2 = gradient ? c.gradientEnd : c.solidColor;
    a.outline = c.outline;
    a.outlineColor = c.outlineColor;
    a.outlineWidth = static_cast<float>(kOutlineWidthRange.Clamp(c.outlineWidth));
    a.textureFill = c.fill == Fill::Picture;
    a.alpha = AlphaOfOpacity(c.opacity);
    a.gradientMode = gradient ? GradientModeOfType(c.gradientType) : 0;
    // Left wins over centre and centre over right, and with none set the text is left-aligned.
    a.alignment = c.left ? 0 : c.centre ? 1 : c.right ? 2 : 0;
    a.vertical = c.horizontal ? FALSE : c.vertical ? TRUE : FALSE;
    a.shadow = c.shadow;
    a.shadowColor = c.shadowColor;
    a.shadowOffset = kShadowOffsetRange.Clamp(c.shadowOffset);
    return a;
}

Controls ControlsOf(const Attributes& a, const Controls& current)
{
    // Starting from the current controls keeps what the attributes do not decide, such as the
    // gradient's colours under a solid fill or the shadow's settings while it is off.
    Controls c = current;
    c.text = a.text;
    c.font = a.fontFamily;
    c.size = static_cast<int>(a.size);
    c.bold = a.style == 1 || a.style == 3;
    c.italic = a.style == 2 || a.style == 3;
    c.underline = a.underline != FALSE;
    c.strikeout = a.strikeout != FALSE;
    c.left = a.alignment == 0;
    c.centre = a.alignment == 1;
    c.right = a.alignment == 2;
    c.horizontal = !a.vertical;
    c.vertical = a.vertical != FALSE;
    c.opacity = OpacityOfAlpha(a.alpha);
    // The texture flag comes first because a texture fill also carries two equal colours and would
    // pass for solid. A gradient between equal colours comes back as solid.
    if (a.textureFill) {
        c.fill = Fill::Picture;
        c.texturePath = a.texturePath;
    } else if (a.color1 == a.color2) {
        c.fill = Fill::Solid;
        c.solidColor = a.color1;
    } else {
        c.fill = Fill::Gradient;
        c.gradientStart = a.color1;
        c.gradientEnd = a.color2;
        c.gradientType = GradientTypeOfMode(a.gradientMode);
    }
    c.outline = a.outline != FALSE;
    if (c.outline) {
        c.outlineColor = a.outlineColor;
        c.outlineWidth = static_cast<int>(a.outlineWidth);
    }
    c.shadow = a.shadow != FALSE;
    if (c.shadow) {
        c.shadowColor = a.shadowColor;
        c.shadowOffset = a.shadowOffset;
    }
    return c;
}

GradientPlacement PlaceLoadedGradient(int entryCount)
{
    // The loaded gradient goes just before the last entry, which stays last. Nine entries become
    // ten with the new one at index 8; from ten on, the entry at that place is replaced and the
    // list stops growing.
    const bool replace = entryCount > 9;
    const int count = replace ? entryCount : entryCount + 1;
    return {replace ? entryCount - 2 : entryCount - 1, replace, count - 2};
}

Enabling EnablingOf(const Controls& c)
{
    const bool picture = c.fill == Fill::Picture;
    return {c.fill == Fill::Solid, c.fill == Fill::Gradient, picture, picture,
            c.outline, c.outline, c.shadow, c.shadow};
}

namespace {

// x counts from the page's left edge and dy from the row's top.
struct Cell {
    int controlId;
    int x, dy, width, height;
};
struct Row {
    int advance;
    std::vector<Cell> cells;
};

// The offsets centre a control on a row 20 high: 4 + 12 / 2 and, for a box, 3 + 14 / 2 both give
// 10.
Cell Label(int controlId, int dy = 4) { return {controlId, 19, dy, 36, 12}; }
Cell Box(int controlId) { return {controlId, 4, 3, 49, 14}; }
Cell Toggle(int controlId, int x) { return {controlId, x, 0, 20, 20}; }

const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = {
        {77, {{kTextBox, 4, 0, 155, 72}}},
        {28, {{kConfirm, 99, 0, 60, 20}}},
        {28, {Label(kLabelFont, 5), {kFont, 60, 0, 93, 20}}},
        {28, {Label(kLabelSize), {kSize, 60, 0, 60, 20}}},
        {28, {Label(kLabelStyle), Toggle(kBold, 60), Toggle(kItalic, 85), Toggle(kUnderline, 110),
              Toggle(kStrikeout, 135)}},
        {28, {Label(kLabelAlign), Toggle(kLeft, 60), Toggle(kCentre, 85), Toggle(kRight, 110)}},
        {28, {Label(kLabelDirection), Toggle(kHorizontal, 60), Toggle(kVertical, 85)}},
        {28, {Label(kLabelAlpha), {kOpacity, 58, 0, 80, 20}}},
        {28, {Box(kSolid), {kSolidColor, 58, 0, 80, 20}}},
        {28, {Box(kGradient), {kGradientBox, 58, 0, 80, 20}}},
        {68, {Box(kPicture), {kTexturePreview, 58, 0, 60, 60}, {kBrowse, 123, 40, 30, 20}}},
        {28, {Box(kOutline), {kOutlineColor, 58, 0, 45, 20}, {kOutlineWidth, 108, 0, 45, 20}}},
        {28, {Box(kShadow), {kShadowColor, 58, 0, 45, 20}, {kShadowOffset, 108, 0, 45, 20}}},
    };
    return rows;
}

}  // namespace

std::vector<Place> LayOut(CPoint origin, const std::function<bool(int)>& exists)
{
    std::vector<Place> places;
    int y = origin.y + 8;
    for (const Row& row : Rows()) {
        for (const Cell& cell : row.cells) {
            if (!exists(cell.controlId)) continue;
            const int left = origin.x + cell.x;
            const int top = y + cell.dy;
            places.push_back({cell.controlId, CRect(left, top, left + cell.width, top + cell.height)});
        }
        // The row's last cell alone decides whether y advances, so the order of cells in Rows
        // matters beyond their x.
        if (exists(row.cells.back().controlId)) y += row.advance;
    }
    return places;
}

int PageHeight(int offered)
{
    // With every row present the last controls end at 453, inside the minimum of 458.
    return offered <= 457 ? 458 : offered + 1;
}

}  // namespace textart
