// The text-art page's rules without a window: the text attributes built from
// the page's controls and the controls set back from a text layer's
// attributes, the gradient type and mode pairing, the opacity and alpha
// scales, where a loaded gradient enters the gradient box, which controls the
// fill, outline and shadow boxes enable, and the page's rows.
#pragma once

#include "framework/Afx.h"

#include <functional>
#include <vector>

namespace textart {

// The spins' ranges: a typed value outside them is taken at the nearer end.
struct Range {
    int low;
    int high;
    int Clamp(int value) const { return value < low ? low : value > high ? high : value; }
};
constexpr Range kSizeRange{1, 128};
constexpr Range kOpacityRange{0, 100};
constexpr Range kOutlineWidthRange{1, 20};
constexpr Range kShadowOffsetRange{1, 20};

enum class Fill { None, Solid, Gradient, Picture };

// What the page's controls show.
struct Controls {
    CString text;
    CString font;
    int size = 48;
    bool bold = false, italic = false, underline = false, strikeout = false;
    bool left = true, centre = false, right = false;
    bool horizontal = true, vertical = false;
    int opacity = 100;
    Fill fill = Fill::Gradient;
    COLORREF solidColor = RGB(255, 255, 255);
    // The gradient box's selected entry.
    COLORREF gradientStart = 0, gradientEnd = 0;
    int gradientType = 0;
    CString texturePath;
    bool outline = false;
    COLORREF outlineColor = RGB(255, 255, 255);
    int outlineWidth = 3;
    bool shadow = false;
    COLORREF shadowColor = RGB(0, 0, 0);
    int shadowOffset = 3;
};

// A text object's attributes, in the order the text object takes them.
struct Attributes {
    CString text;
    CString fontFamily;
    float size = 0;
    int style = 0;  // 0 plain, 1 bold, 2 italic, 3 both
    BOOL underline = FALSE;
    BOOL strikeout = FALSE;
    CString texturePath;
    COLORREF color1 = 0;
    COLORREF color2 = 0;
    BOOL outline = FALSE;
    COLORREF outlineColor = 0;
    float outlineWidth = 0;
    BOOL textureFill = FALSE;
    int alpha = 255;
    int gradientMode = 0;
    int alignment = 0;
    BOOL vertical = FALSE;
    BOOL shadow = FALSE;
    COLORREF shadowColor = 0;
    int shadowOffset = 0;
};

int AlphaOfOpacity(int opacity);
int OpacityOfAlpha(int alpha);
// A gradient's type in the gradient box and its drawing mode, both ways;
// other values pass unchanged.
int GradientModeOfType(int type);
int GradientTypeOfMode(int mode);

// The text with its trailing spaces removed; empty means nothing to confirm.
CString ConfirmedText(const CString& text);
// The attributes the controls ask for (numbers taken within their ranges).
Attributes AttributesOf(const Controls& controls);
// The controls set from a text layer's attributes. The texture path and
// the gradient box's entries other than the loaded one stay with the caller.
Controls ControlsOf(const Attributes& attributes, const Controls& current);

// Where a loaded gradient enters a gradient box of `entryCount` entries (the
// last is "自定义"): inserted before that entry until the box holds ten,
// then replacing the entry before it; the entry selected afterwards.
struct GradientPlacement {
    int index;
    bool replace;
    int selected;
};
GradientPlacement PlaceLoadedGradient(int entryCount);

// Which controls the fill, outline and shadow boxes leave enabled.
struct Enabling {
    bool solidColor, gradientBox, texturePreview, browse;
    bool outlineColor, outlineWidth, shadowColor, shadowOffset;
};
Enabling EnablingOf(const Controls& controls);

// Control ids of the page.
enum : int {
    kTextBox = 1407, kConfirm = 1, kBrowse = 1355,
    kLabelAlpha = 1410, kLabelDirection = 1409, kLabelAlign = 1405, kLabelStyle = 1084, kLabelSize = 1083,
    kLabelFont = 1082,
    kBold = 1264, kItalic = 1322, kUnderline = 1327, kStrikeout = 1328,
    kLeft = 1329, kCentre = 1330, kRight = 1331, kVertical = 1696, kHorizontal = 1695,
    kSolid = 1661, kGradient = 1662, kPicture = 1663, kShadow = 1645, kOutline = 1660,
    kSize = 1112, kOutlineWidth = 1360, kShadowOffset = 1366, kOpacity = 1278, kFont = 1085,
    kTexturePreview = 1115, kSolidColor = 1345, kOutlineColor = 1089, kShadowColor = 1363, kGradientBox = 1651,
};

struct Place {
    int controlId;
    CRect rect;
};
// The controls in the client rectangle from (L, T), row by row; a row whose
// last control does not exist does not advance: the next row takes its place.
std::vector<Place> LayOut(CPoint origin, const std::function<bool(int)>& exists);
// The page's height for an offered height: 458 at least, else the offer plus one.
int PageHeight(int offered);

}  // namespace textart
