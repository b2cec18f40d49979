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

// Dialog captions and the small controls
void DialogCaption(Canvas& c, const LookArgs& a);
void CheckBox(Canvas& c, const LookArgs& a);
void RadioButton(Canvas& c, const LookArgs& a);

// Panel buttons, menus and the menu bar
void FlatButton(Canvas& c, const LookArgs& a);
void ReturnButton(Canvas& c, const LookArgs& a);
void MenuBackground(Canvas& c, const LookArgs& a);
// The highlighted item and the caps of a pop-up, in the frames' accent.
void MenuAccent(Canvas& c, const LookArgs& a);
void MenuBarHover(Canvas& c, const LookArgs& a);
void MenuBarHit(Canvas& c, const LookArgs& a);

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
void MaterialScene(Canvas& c, const LookArgs& a);
void MaterialShape(Canvas& c, const LookArgs& a);
void MaterialSticker(Canvas& c, const LookArgs& a);

}  // namespace look
