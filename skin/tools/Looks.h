// The looks of the skin pictures: each draws one frame of a picture row
// (SkinTable.h) from the row's tone.
#pragma once

#include "SkinTable.h"

namespace look {

// Frames and dialogs
void CaptionBackground(Canvas& c, const LookArgs& a);
void CloseButton(Canvas& c, const LookArgs& a);
void MaximizeButton(Canvas& c, const LookArgs& a);
void MinimizeButton(Canvas& c, const LookArgs& a);
void RestoreButton(Canvas& c, const LookArgs& a);
void DialogBackground(Canvas& c, const LookArgs& a);
void PushButton(Canvas& c, const LookArgs& a);
// The close-panel tip's explanation: a panel's close box and the way back.
void PanelCloseTip(Canvas& c, const LookArgs& a);

// Dialog captions and the small controls
void DialogCaption(Canvas& c, const LookArgs& a);
void CheckBox(Canvas& c, const LookArgs& a);
void RadioButton(Canvas& c, const LookArgs& a);

// Panel buttons, menus and the menu bar
void FlatButton(Canvas& c, const LookArgs& a);
void ReturnButton(Canvas& c, const LookArgs& a);
// The frame and scene pages' download buttons: hovered, then at rest.
void DownloadFramesButton(Canvas& c, const LookArgs& a);
void DownloadScenesButton(Canvas& c, const LookArgs& a);
void DownloadDecorationsButton(Canvas& c, const LookArgs& a);
// A small round "?" tip mark: at rest, then under the mouse.
void TipButton(Canvas& c, const LookArgs& a);
void PanelOkButton(Canvas& c, const LookArgs& a);
void PanelCloseButton(Canvas& c, const LookArgs& a);
void MenuBackground(Canvas& c, const LookArgs& a);
// The highlighted item and the caps of a pop-up, in the frames' accent.
void MenuAccent(Canvas& c, const LookArgs& a);
void MenuBarHover(Canvas& c, const LookArgs& a);
void MenuBarHit(Canvas& c, const LookArgs& a);

// Combo boxes and colour buttons: the arrow box strips (normal, pressed,
// focused, hover, disabled) and the state-image box's pictures
void ComboArrowBackground(Canvas& c, const LookArgs& a);
void ComboArrow(Canvas& c, const LookArgs& a);
void StateBoxNormal(Canvas& c, const LookArgs& a);
void StateBoxDown(Canvas& c, const LookArgs& a);
void StateBoxDisabled(Canvas& c, const LookArgs& a);
void StateBoxOver(Canvas& c, const LookArgs& a);
void StateArrowNormal(Canvas& c, const LookArgs& a);
void StateArrowDown(Canvas& c, const LookArgs& a);
void StateArrowDisabled(Canvas& c, const LookArgs& a);
void StateArrowOver(Canvas& c, const LookArgs& a);
void FontTypeIcons(Canvas& c, const LookArgs& a);
// The star shapes: white stars of 4 .. 11 points on transparency.
void StarShape1(Canvas& c, const LookArgs& a);
void StarShape2(Canvas& c, const LookArgs& a);
void StarShape3(Canvas& c, const LookArgs& a);
void StarShape4(Canvas& c, const LookArgs& a);
void StarShape5(Canvas& c, const LookArgs& a);
void StarShape6(Canvas& c, const LookArgs& a);
void StarShape7(Canvas& c, const LookArgs& a);
void StarShape8(Canvas& c, const LookArgs& a);
// The snow panel's texture: light flakes of many sizes and brightnesses
// on a dark ground, wrapping at the edges so that it tiles without seams.
void SnowTexture(Canvas& c, const LookArgs& a);

// The view and the empty desk
void DarkTexture(Canvas& c, const LookArgs& a);
void Checkerboard(Canvas& c, const LookArgs& a);
void OpenLogo(Canvas& c, const LookArgs& a);
void OpenHint(Canvas& c, const LookArgs& a);
// The companion notice: a menu opened on its companion entry, an arrow to
// the companion's pictures and the buffer they come from.
void CompanionNotice(Canvas& c, const LookArgs& a);
void ScrollSkin(Canvas& c, const LookArgs& a);

// Icons and cursors
void ProgramIcon(Canvas& c, const LookArgs& a);
void DocumentIcon(Canvas& c, const LookArgs& a);
void MoveCursor(Canvas& c, const LookArgs& a);
void ScaleCursor(Canvas& c, const LookArgs& a);
void RotateCursor(Canvas& c, const LookArgs& a);
void ShearHorizontalCursor(Canvas& c, const LookArgs& a);
void ShearVerticalCursor(Canvas& c, const LookArgs& a);
// The standard tracker cursors beside the scale and move ones, and the tool
// cursors of the view and the crop frame.
void ScaleOtherDiagonalCursor(Canvas& c, const LookArgs& a);
void NorthSouthCursor(Canvas& c, const LookArgs& a);
void WestEastCursor(Canvas& c, const LookArgs& a);
void HandMoveCursor(Canvas& c, const LookArgs& a);
void LevelLineCursor(Canvas& c, const LookArgs& a);
void LassoCursor(Canvas& c, const LookArgs& a);
void CrossCursor(Canvas& c, const LookArgs& a);
void MagnifierCursor(Canvas& c, const LookArgs& a);

// The preview controls
void NavigatorShade(Canvas& c, const LookArgs& a);
void NavigatorTitle(Canvas& c, const LookArgs& a);
void BothViewsButton(Canvas& c, const LookArgs& a);
void SourceViewButton(Canvas& c, const LookArgs& a);
void EffectViewButton(Canvas& c, const LookArgs& a);
void CrosshairCursor(Canvas& c, const LookArgs& a);
void PickCursor(Canvas& c, const LookArgs& a);
void HandCursor(Canvas& c, const LookArgs& a);

// Over a material group's header: the group opens or closes.
void GroupCursor(Canvas& c, const LookArgs& a);

// LooksMaterials.cpp: the sample materials of the browsers.
void MaterialFrame(Canvas& c, const LookArgs& a);
// A frame's full picture: the frame bands around a transparent window.
void MaterialFrameWindow(Canvas& c, const LookArgs& a);
// A landscape, opaque (the art-photo page's background).
void MaterialScene(Canvas& c, const LookArgs& a);
// A scene's full picture: the landscape around a transparent window in which
// the photo shows; its thumbnail shows the window filled.
void MaterialSceneWindow(Canvas& c, const LookArgs& a);
void MaterialSceneThumbnail(Canvas& c, const LookArgs& a);
// Masks: their window is the part whose colour differs from the corner's.
void MaskWhiteShape(Canvas& c, const LookArgs& a);
void MaskBlackShape(Canvas& c, const LookArgs& a);
void MaterialSticker(Canvas& c, const LookArgs& a);

// LooksTabs.cpp: the mode tab page. A tab of a mode (0 to 5), wide or narrow
// by its width, in the frames normal, pressed, selected, selected and hover,
// disabled, hover, selected and pressed; the current mode's badge (a frame
// per mode); the help button (normal, pressed, focused, hover, disabled);
// the page's background.
template <int kMode>
void ModeTab(Canvas& c, const LookArgs& a);
void ModeBadge(Canvas& c, const LookArgs& a);
void HelpButton(Canvas& c, const LookArgs& a);
void TabBarBackground(Canvas& c, const LookArgs& a);

// Dialog controls: sliders, angle dial, slider edit, progress bar, list header
void SliderTrack(Canvas& c, const LookArgs& a);
void SliderThumb(Canvas& c, const LookArgs& a);
void HueRibbon(Canvas& c, const LookArgs& a);
void DialPlate(Canvas& c, const LookArgs& a);
void DialKnob(Canvas& c, const LookArgs& a);
// Frames: normal, pressed, (unused), hover, disabled.
void DropButton(Canvas& c, const LookArgs& a);
void PopupBackground(Canvas& c, const LookArgs& a);
void ProgressFrame(Canvas& c, const LookArgs& a);
void ProgressFill(Canvas& c, const LookArgs& a);
// Header cells, rows of fixed colours: the grey gradient, the same with the
// divider of a right edge, the pressed gradient and the hot look.
void HeaderCell(Canvas& c, const LookArgs& a);
void HeaderDivider(Canvas& c, const LookArgs& a);
void HeaderPressedCell(Canvas& c, const LookArgs& a);
void HeaderHotCell(Canvas& c, const LookArgs& a);
// The grey ramp beside a tone editor: black to white along its long side,
// left to right when wide, bottom to top when tall.
void GrayRamp(Canvas& c, const LookArgs& a);

// LooksBars.cpp: the layer list's eye (open, closed) and the bottom bar's
// toggle icons.
void Eye(Canvas& c, const LookArgs& a);
void BarIcon(Canvas& c, const LookArgs& a);
// The left bar's command pages.
void LariatBackground(Canvas& c, const LookArgs& a);
void LariatTools(Canvas& c, const LookArgs& a);
template <int kTool>
void LariatTool(Canvas& c, const LookArgs& a);
void LariatToggle(Canvas& c, const LookArgs& a);
template <int kLate>
void DarkRoomSwitch(Canvas& c, const LookArgs& a);
// The text-art page's style, alignment and direction toggles (bold,
// italic, underline, strikeout, left, centre, right, horizontal, vertical)
// and its default fill texture.
template <int kGlyph>
void TextArtToggle(Canvas& c, const LookArgs& a);
void TextTexture(Canvas& c, const LookArgs& a);
// The free-doodle panel's shape buttons (normal, pressed, focused, hover,
// chosen), tools 0 to 11 in the order of the doodle canvas's shape types.
template <int kTool>
void DoodleTool(Canvas& c, const LookArgs& a);
// A command icon's frame (0 at rest, 1 hovered) showing its glyph.
void CommandIcon(Canvas& c, int frame, int width, int height, const char* glyph);

// The ID-photo layout dialog: the photos' placeholder, the divider between
// their buttons, the crop and remove buttons (normal, pressed, hover,
// disabled).
void LayoutPlaceholder(Canvas& c, const LookArgs& a);
void LayoutDivider(Canvas& c, const LookArgs& a);
void CropButton(Canvas& c, const LookArgs& a);
void RemoveButton(Canvas& c, const LookArgs& a);
// The bottom bar's tool buttons (normal, pressed, hover, disabled) and
// file buttons (normal, pressed, focused, hover, disabled; 0 open, 1 save),
// the layer page's tool buttons (normal, pressed, focused, hover): each a
// glyph of Glyphs.h on a flat face.
template <Shape (*kGlyph)(float)>
void BottomToolButton(Canvas& c, const LookArgs& a);
template <int kSave>
void FileButton(Canvas& c, const LookArgs& a);
template <Shape (*kGlyph)(float)>
void LayerToolButton(Canvas& c, const LookArgs& a);
// The proportional crop's icon buttons
void CropTurnLeft(Canvas& c, const LookArgs& a);
void CropTurnRight(Canvas& c, const LookArgs& a);
void CropTurnHalf(Canvas& c, const LookArgs& a);
void CropFitWindow(Canvas& c, const LookArgs& a);
void CropActualSize(Canvas& c, const LookArgs& a);
void CropZoomOut(Canvas& c, const LookArgs& a);
void CropZoomIn(Canvas& c, const LookArgs& a);
void CropPlaceLeft(Canvas& c, const LookArgs& a);
void CropPlaceCentreH(Canvas& c, const LookArgs& a);
void CropPlaceRight(Canvas& c, const LookArgs& a);
void CropPlaceTop(Canvas& c, const LookArgs& a);
void CropPlaceCentreV(Canvas& c, const LookArgs& a);
void CropPlaceBottom(Canvas& c, const LookArgs& a);
void CropExchange(Canvas& c, const LookArgs& a);
// The print layout's orientation pictures: a page of the row's shape
void PrintPage(Canvas& c, const LookArgs& a);

}  // namespace look
