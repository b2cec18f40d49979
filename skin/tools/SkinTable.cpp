#include "SkinTable.h"

#include "Looks.h"

// One row a picture, each on one line: the build reads the folder and file
// name of every row from this file to declare the generator's outputs.
const std::vector<PictureRow>& PictureTable()
{
    using F = Folder;
    using T = Format;
    using R = Role;
    static const std::vector<PictureRow> rows = {
        // Frame captions, stretched over the caption: active and inactive.
        {F::Images, "MainFrmTitleBGA.png", T::Png, 32, 24, 1, 0, R::CaptionActive, look::CaptionBackground, {}},
        {F::Images, "MainFrmTitleBG.png", T::Png, 32, 24, 1, 0, R::CaptionInactive, look::CaptionBackground, {}},
        {F::Images, "ChildFrmTitleBGA.png", T::Png, 32, 24, 1, 0, R::CaptionActive, look::CaptionBackground, {}},
        {F::Images, "ChildFrmTitleBG.png", T::Png, 32, 24, 1, 0, R::CaptionInactive, look::CaptionBackground, {}},
        // Caption buttons: normal, pressed, hover, disabled.
        {F::Images, "Close.png", T::Png, 72, 16, 4, 0, R::CloseButton, look::CloseButton, {}},
        {F::Images, "Maximize.png", T::Png, 72, 16, 4, 0, R::CaptionButton, look::MaximizeButton, {}},
        {F::Images, "Minimize.png", T::Png, 72, 16, 4, 0, R::CaptionButton, look::MinimizeButton, {}},
        {F::Images, "Restore.png", T::Png, 72, 16, 4, 0, R::CaptionButton, look::RestoreButton, {}},
        // Dialog background, nine parts cut 5 pixels from each edge.
        {F::Images, "ZTDlgBG.png", T::Png, 409, 229, 1, 5, R::Surface, look::DialogBackground, {}},
        // Dialog push button: normal, pressed, focused, hover, disabled; corner 5.
        {F::Images, "DlgButtonBG.png", T::Png, 240, 24, 5, 5, R::Button, look::PushButton, {}},
        // Panel and side-bar buttons: normal, pressed, focused, hover; corner 1
        // (the tips button has none and stretches whole).
        {F::Images, "EffectButtonBG.png", T::Png, 96, 22, 4, 1, R::PanelButton, look::FlatButton, {}},
        {F::Images, "SidebarButtonBG.png", T::Png, 96, 24, 4, 1, R::PanelButton, look::FlatButton, {}},
        {F::Images, "TipsButton.png", T::Png, 240, 22, 4, 0, R::PanelButton, look::FlatButton, {}},
        // The material pages' return button, 171 x 26: normal, pressed, hover; corner 2.
        {F::Images, "ReturnOC.png", T::Png, 513, 26, 3, 2, R::PanelButton, look::ReturnButton, {}},
        // Pop-up menus: background spread over the pop-up's height, the
        // highlighted item, the caps of a first and a last separator.
        {F::Images, "MenuBG.png", T::Png, 160, 320, 1, 0, R::Menu, look::MenuBackground, {}},
        {F::Images, "MenuSelBG.png", T::Png, 40, 22, 1, 0, R::Menu, look::MenuAccent, {}},
        {F::Images, "MenuBG1.png", T::Png, 160, 4, 1, 0, R::Menu, look::MenuAccent, {}},
        {F::Images, "MenuBG2.png", T::Png, 160, 4, 1, 0, R::Menu, look::MenuAccent, {}},
        // The menu bar: background, hovered and opened item (corners 4 x 2),
        // and its caption buttons: normal, pressed, hover; corner 2.
        {F::Images, "menubarBG.png", T::Png, 32, 26, 1, 0, R::CaptionActive, look::CaptionBackground, {}},
        {F::Images, "MenuHover.png", T::Png, 24, 22, 1, 2, R::CaptionButton, look::MenuBarHover, {}},
        {F::Images, "MenuHit.png", T::Png, 24, 22, 1, 2, R::CaptionButton, look::MenuBarHit, {}},
        {F::Images, "MenuBar_MinBtn.png", T::Png, 60, 18, 3, 2, R::CaptionButton, look::MinimizeButton, {}},
        {F::Images, "MenuBar_RestoreBtn.png", T::Png, 60, 18, 3, 2, R::CaptionButton, look::RestoreButton, {}},
        {F::Images, "MenuBar_CloseBtn.png", T::Png, 60, 18, 3, 2, R::CloseButton, look::CloseButton, {}},
        // The view's surround and the empty desk's logo and one-time hint.
        {F::Images, "dark.png", T::Png, 64, 64, 1, 0, R::Workspace, look::DarkTexture, {}},
        {F::Images, "OpenImg.png", T::Png, 256, 256, 1, 0, R::Brand, look::OpenLogo, {}},
        {F::Images, "OpenTip.png", T::Png, 180, 72, 1, 0, R::Brand, look::OpenHint, {}},
        // Dialog captions, stretched: active and inactive.
        {F::Images, "ZTDlgTitleBGA.jpg", T::Jpg, 32, 24, 1, 0, R::DialogCaption, look::DialogCaption, {}},
        {F::Images, "ZTDlgTitleBG.jpg", T::Jpg, 32, 24, 1, 0, R::DialogCaptionInactive, look::DialogCaption, {}},
        // Check box and radio button: unchecked, checked, and both disabled.
        {F::Images, "checkbox.png", T::Png, 52, 13, 4, 0, R::Control, look::CheckBox, {}},
        {F::Images, "RadioButton.png", T::Png, 52, 13, 4, 0, R::Control, look::RadioButton, {}},
        // Combo boxes and colour buttons: the arrow box strips (normal,
        // pressed, focused, hover, disabled), and the state-image box's
        // backgrounds (stretched) and arrows (natural size).
        {F::Images, "ComboBoxArrorBGImg.png", T::Png, 90, 18, 5, 0, R::Button, look::ComboArrowBackground, {}},
        {F::Images, "ComboBoxArrowImg.png", T::Png, 45, 7, 5, 0, R::Button, look::ComboArrow, {}},
        {F::Images, "bgNormal.png", T::Png, 17, 18, 1, 0, R::Button, look::StateBoxNormal, {}},
        {F::Images, "bgDown.png", T::Png, 17, 18, 1, 0, R::Button, look::StateBoxDown, {}},
        {F::Images, "bgDisabled.png", T::Png, 17, 18, 1, 0, R::Button, look::StateBoxDisabled, {}},
        {F::Images, "bgOver.png", T::Png, 17, 18, 1, 0, R::Button, look::StateBoxOver, {}},
        {F::Images, "fgNormal.png", T::Png, 9, 7, 1, 0, R::Button, look::StateArrowNormal, {}},
        {F::Images, "fgDown.png", T::Png, 9, 7, 1, 0, R::Button, look::StateArrowDown, {}},
        {F::Images, "fgDisabled.png", T::Png, 9, 7, 1, 0, R::Button, look::StateArrowDisabled, {}},
        {F::Images, "fgOver.png", T::Png, 9, 7, 1, 0, R::Button, look::StateArrowOver, {}},
        // Bitmap 436: the font combo box's font-type cells (TrueType first), white behind.
        {F::Res, "FontTypes.bmp", T::Bmp, 30, 12, 2, 0, R::Button, look::FontTypeIcons, {}},
        // The star-filter stamp's shapes, star1.dct .. star8.dct: stars of 4 to 11 points.
        {F::Materials, "data/Effect/star1.dct", T::Packed, 96, 96, 1, 0, R::Brand, look::StarShape1, {}},
        {F::Materials, "data/Effect/star2.dct", T::Packed, 96, 96, 1, 0, R::Brand, look::StarShape2, {}},
        {F::Materials, "data/Effect/star3.dct", T::Packed, 96, 96, 1, 0, R::Brand, look::StarShape3, {}},
        {F::Materials, "data/Effect/star4.dct", T::Packed, 96, 96, 1, 0, R::Brand, look::StarShape4, {}},
        {F::Materials, "data/Effect/star5.dct", T::Packed, 96, 96, 1, 0, R::Brand, look::StarShape5, {}},
        {F::Materials, "data/Effect/star6.dct", T::Packed, 96, 96, 1, 0, R::Brand, look::StarShape6, {}},
        {F::Materials, "data/Effect/star7.dct", T::Packed, 96, 96, 1, 0, R::Brand, look::StarShape7, {}},
        {F::Materials, "data/Effect/star8.dct", T::Packed, 96, 96, 1, 0, R::Brand, look::StarShape8, {}},
        // Resources: icons 106 and 107, bitmaps 196 and 352, tracker cursors 159-163.
        {F::Res, "Tulvane.ico", T::Ico, 48, 48, 1, 0, R::Brand, look::ProgramIcon, {}},
        {F::Res, "Document.ico", T::Ico, 48, 48, 1, 0, R::Brand, look::DocumentIcon, {}},
        {F::Res, "ViewPattern.bmp", T::Bmp, 16, 16, 1, 0, R::Checker, look::Checkerboard, {}},
        {F::Res, "ScrollSkin.bmp", T::Bmp, 153, 51, 1, 3, R::ScrollBar, look::ScrollSkin, {}},
        {F::Res, "Cursor159.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::MoveCursor, {16, 16}},
        {F::Res, "Cursor160.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::ScaleCursor, {16, 16}},
        {F::Res, "Cursor161.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::RotateCursor, {16, 16}},
        {F::Res, "Cursor162.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::ShearHorizontalCursor, {16, 16}},
        {F::Res, "Cursor163.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::ShearVerticalCursor, {16, 16}},
        // Tracker cursors 30983-30988, the crop frame's 209, 439 and 441, the view's tools' 268, 271 and 1368.
        {F::Res, "Cursor30983.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::ScaleCursor, {16, 16}},
        {F::Res, "Cursor30984.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::ScaleOtherDiagonalCursor, {16, 16}},
        {F::Res, "Cursor30985.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::NorthSouthCursor, {16, 16}},
        {F::Res, "Cursor30986.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::WestEastCursor, {16, 16}},
        {F::Res, "Cursor30987.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::MoveCursor, {16, 16}},
        {F::Res, "Cursor30988.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::HandMoveCursor, {16, 16}},
        {F::Res, "Cursor209.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::RotateCursor, {16, 16}},
        {F::Res, "Cursor439.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::RotateCursor, {16, 16}},
        {F::Res, "Cursor441.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::LevelLineCursor, {16, 16}},
        {F::Res, "Cursor268.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::LassoCursor, {4, 28}},
        {F::Res, "Cursor271.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::CrossCursor, {16, 16}},
        {F::Res, "Cursor1368.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::MagnifierCursor, {13, 13}},
        // The preview controls: the checkerboard under transparent pictures,
        // the navigator's shade and title bar (caps 4), the view buttons (faces
        // 0 normal, 1 pressed, 3 hover, 5 selected, 6 pressed while selected),
        // and cursors 365 and 453 (centre, colour) and 269 (the open hand over the
        // navigator's frame, the angle dial's knob and the resting scroll tool).
        {F::Images, "TRAN_BG.bmp", T::Bmp, 16, 16, 1, 0, R::Checker, look::Checkerboard, {}},
        {F::Images, "NavitonBG.png", T::Png, 8, 8, 1, 0, R::Workspace, look::NavigatorShade, {}},
        {F::Images, "NavitonTopBG.png", T::Png, 40, 21, 1, 4, R::CaptionActive, look::NavigatorTitle, {}},
        {F::Images, "DoubleImgBG.png", T::Png, 208, 19, 8, 0, R::PanelButton, look::BothViewsButton, {}},
        {F::Images, "LeftImgBG.png", T::Png, 208, 19, 8, 0, R::PanelButton, look::SourceViewButton, {}},
        {F::Images, "RightImgBG.png", T::Png, 208, 19, 8, 0, R::PanelButton, look::EffectViewButton, {}},
        {F::Res, "Cursor365.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::CrosshairCursor, {16, 16}},
        {F::Res, "Cursor453.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::PickCursor, {3, 28}},
        {F::Res, "Cursor269.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::HandCursor, {16, 18}},
        // The companion program's notice: bitmap 449 over the whole dialog.
        {F::Res, "KelvaraInfo.bmp", T::Bmp, 428, 305, 1, 0, R::Brand, look::CompanionNotice, {}},
        // The material browser: group headers (closed, open), the group
        // button (normal, pressed, hovered; corner 1) and header cursor 213.
        {F::Images, "frameTitleClose.png", T::Png, 200, 26, 1, 0, R::CaptionInactive, look::CaptionBackground, {}},
        {F::Images, "frameTitleOpen.png", T::Png, 200, 26, 1, 0, R::CaptionActive, look::CaptionBackground, {}},
        {F::Images, "download2.png", T::Png, 240, 23, 3, 1, R::PanelButton, look::FlatButton, {}},
        {F::Res, "Cursor213.cur", T::Cur, 32, 32, 1, 0, R::Cursor, look::GroupCursor, {16, 16}},
        // Sample materials of the browsers, one folder a group (see
        // MaterialFolderTable): frames and scenes as thumbnails, shapes and
        // tools as containers.
        {F::Materials, "frames/01/Classic.prs", T::Prs, 160, 120, 1, 0, R::Material, look::MaterialFrame, {}},
        {F::Materials, "frames/01/Violet.prs", T::Prs, 120, 160, 1, 0, R::Brand, look::MaterialFrame, {}},
        {F::Materials, "frames/02/Silver.prs", T::Prs, 160, 120, 1, 0, R::Surface, look::MaterialFrame, {}},
        {F::Materials, "scene/01/Sunset.prs", T::Prs, 160, 120, 1, 0, R::Material, look::MaterialScene, {}},
        {F::Materials, "scene/01/Dusk.prs", T::Prs, 160, 120, 1, 0, R::Brand, look::MaterialScene, {}},
        {F::Materials, "shapes/01/Star.pfw", T::Packed, 96, 96, 1, 0, R::Material, look::MaterialShape, {}},
        {F::Materials, "shapes/01/Plum.pfw", T::Packed, 96, 96, 1, 0, R::Brand, look::MaterialShape, {}},
        {F::Materials, "tools/01/Badge.pfw", T::Packed, 80, 80, 1, 0, R::Material, look::MaterialSticker, {}},
        {F::Materials, "tools/01/Seal.pfw", T::Packed, 80, 80, 1, 0, R::CaptionActive, look::MaterialSticker, {}},
        // Dialog controls: slider track (2-pixel caps) and thumb, hue ribbon
        // (3-pixel caps) and thumb, the angle dial's plate and knob (80 - 2 x 10 - 4),
        // the slider edit's drop button (normal, pressed, unused, hover,
        // disabled) and pop-up, the progress frame (4-pixel caps) and fill.
        {F::Images, "SliderBarBG.png", T::Png, 40, 5, 1, 2, R::Button, look::SliderTrack, {}},
        {F::Images, "SliderBarButton.png", T::Png, 11, 13, 1, 0, R::Button, look::SliderThumb, {}},
        {F::Images, "HueRibbon.png", T::Png, 126, 8, 1, 3, R::ScrollBar, look::HueRibbon, {}},
        {F::Images, "HueButton.png", T::Png, 9, 12, 1, 0, R::Button, look::SliderThumb, {}},
        {F::Images, "AnglePlate.png", T::Png, 56, 56, 1, 0, R::Button, look::DialPlate, {}},
        {F::Images, "Contact.png", T::Png, 10, 10, 1, 0, R::Brand, look::DialKnob, {}},
        {F::Images, "SliderEditBtn.png", T::Png, 80, 16, 5, 0, R::PanelButton, look::DropButton, {}},
        {F::Images, "SliderPopupBG.png", T::Png, 125, 20, 1, 0, R::Menu, look::PopupBackground, {}},
        {F::Images, "progressBG.png", T::Png, 40, 16, 1, 4, R::ScrollBar, look::ProgressFrame, {}},
        {F::Images, "progressFG.png", T::Png, 200, 10, 1, 0, R::Brand, look::ProgressFill, {}},
        // Report list header cells 422-433: edges 4 x 18, middles 1 x 18.
        {F::Res, "Header422.bmp", T::Bmp, 4, 18, 1, 0, R::Surface, look::HeaderCell, {}},
        {F::Res, "Header423.bmp", T::Bmp, 4, 18, 1, 0, R::Surface, look::HeaderPressedCell, {}},
        {F::Res, "Header424.bmp", T::Bmp, 4, 18, 1, 0, R::Surface, look::HeaderPressedCell, {}},
        {F::Res, "Header425.bmp", T::Bmp, 1, 18, 1, 0, R::Surface, look::HeaderPressedCell, {}},
        {F::Res, "Header426.bmp", T::Bmp, 1, 18, 1, 0, R::Surface, look::HeaderHotCell, {}},
        {F::Res, "Header427.bmp", T::Bmp, 4, 18, 1, 0, R::Surface, look::HeaderHotCell, {}},
        {F::Res, "Header428.bmp", T::Bmp, 4, 18, 1, 0, R::Surface, look::HeaderHotCell, {}},
        {F::Res, "Header429.bmp", T::Bmp, 4, 18, 1, 0, R::Surface, look::HeaderDivider, {}},
        {F::Res, "Header430.bmp", T::Bmp, 4, 18, 1, 0, R::Surface, look::HeaderDivider, {}},
        {F::Res, "Header431.bmp", T::Bmp, 1, 18, 1, 0, R::Surface, look::HeaderCell, {}},
        {F::Res, "Header432.bmp", T::Bmp, 1, 18, 1, 0, R::Surface, look::HeaderCell, {}},
        {F::Res, "Header433.bmp", T::Bmp, 4, 18, 1, 0, R::Surface, look::HeaderCell, {}},
        // The close-panel tip's explanation, bitmap 443.
        {F::Res, "PanelCloseTip.bmp", T::Bmp, 309, 120, 1, 0, R::Button, look::PanelCloseTip, {}},
        // The mode tab page: each mode's tab, wide (124 x 42) and narrow (89 x 42),
        // 7 frames, corner 6; the current mode's badge, a frame per mode; the
        // help button, 5 frames, corner 6; the page's background, stretched.
        {F::Images, "BaseAdjust.png", T::Png, 868, 42, 7, 6, R::PanelButton, look::ModeTab<0>, {}},
        {F::Images, "BaseAdjust_sm.png", T::Png, 623, 42, 7, 6, R::PanelButton, look::ModeTab<0>, {}},
        {F::Images, "CameraRevise.png", T::Png, 868, 42, 7, 6, R::PanelButton, look::ModeTab<1>, {}},
        {F::Images, "CameraRevise_sm.png", T::Png, 623, 42, 7, 6, R::PanelButton, look::ModeTab<1>, {}},
        {F::Images, "SuperRestore.png", T::Png, 868, 42, 7, 6, R::PanelButton, look::ModeTab<2>, {}},
        {F::Images, "SuperRestore_sm.png", T::Png, 623, 42, 7, 6, R::PanelButton, look::ModeTab<2>, {}},
        {F::Images, "OriginalCompose.png", T::Png, 868, 42, 7, 6, R::PanelButton, look::ModeTab<3>, {}},
        {F::Images, "OriginalCompose_sm.png", T::Png, 623, 42, 7, 6, R::PanelButton, look::ModeTab<3>, {}},
        {F::Images, "DigitalDarkroom.png", T::Png, 868, 42, 7, 6, R::PanelButton, look::ModeTab<4>, {}},
        {F::Images, "DigitalDarkroom_sm.png", T::Png, 623, 42, 7, 6, R::PanelButton, look::ModeTab<4>, {}},
        {F::Images, "TextArt.png", T::Png, 868, 42, 7, 6, R::PanelButton, look::ModeTab<5>, {}},
        {F::Images, "TextArt_sm.png", T::Png, 623, 42, 7, 6, R::PanelButton, look::ModeTab<5>, {}},
        {F::Images, "TopTab_Mode.png", T::Png, 738, 30, 6, 0, R::Brand, look::ModeBadge, {}},
        {F::Images, "help.png", T::Png, 150, 30, 5, 6, R::PanelButton, look::HelpButton, {}},
        {F::Images, "TopTabBG.png", T::Png, 32, 42, 1, 0, R::Surface, look::TabBarBackground, {}},
        // The frame and scene pages: download buttons (hovered, at rest;
        // corner 2) and the sample materials' full pictures beside their
        // thumbnails (frames around a transparent window; opaque scenes).
        {F::Images, "downloadFrm.png", T::Png, 356, 38, 2, 2, R::PanelButton, look::DownloadFramesButton, {}},
        {F::Images, "downloadSce.png", T::Png, 356, 38, 2, 2, R::PanelButton, look::DownloadScenesButton, {}},
        {F::Materials, "frames/01/Classic.dct", T::Packed, 640, 480, 1, 0, R::Material, look::MaterialFrameWindow, {}},
        {F::Materials, "frames/01/Violet.dct", T::Packed, 480, 640, 1, 0, R::Brand, look::MaterialFrameWindow, {}},
        {F::Materials, "frames/02/Silver.dct", T::Packed, 640, 480, 1, 0, R::Surface, look::MaterialFrameWindow, {}},
        {F::Materials, "scene/01/Sunset.dct", T::Packed, 640, 480, 1, 0, R::Material, look::MaterialScene, {}},
        {F::Materials, "scene/01/Dusk.dct", T::Packed, 640, 480, 1, 0, R::Brand, look::MaterialScene, {}},
        // The decorations page: its download button (hovered, at rest;
        // corner 2) and its tip button (at rest, under the mouse).
        {F::Images, "downloadAdo.png", T::Png, 356, 38, 2, 2, R::PanelButton, look::DownloadDecorationsButton, {}},
        {F::Images, "AdorningBarTipBtn.png", T::Png, 40, 20, 2, 0, R::PanelButton, look::TipButton, {}},
        // The composition panels' OK and Close buttons: normal, hover,
        // pressed; corner 4.
        {F::Images, "OKBtn.png", T::Png, 690, 60, 3, 4, R::PanelButton, look::PanelOkButton, {}},
        {F::Images, "CloseBtn.png", T::Png, 129, 44, 3, 4, R::PanelButton, look::PanelCloseButton, {}},
        // The tone editors' grey ramps, bitmaps 191 (beside the curve) and
        // 192 (under the curve and the histogram).
        {F::Res, "GrayRamp191.bmp", T::Bmp, 15, 262, 1, 0, R::Surface, look::GrayRamp, {}},
        {F::Res, "GrayRamp192.bmp", T::Bmp, 262, 15, 1, 0, R::Surface, look::GrayRamp, {}},
    };
    return rows;
}

const std::vector<MaterialFolderRow>& MaterialFolderTable()
{
    static const std::vector<MaterialFolderRow> rows = {
        {"frames/01", u8"01-经典相框", 0},
        {"frames/02", u8"02-简约相框", 0},
        {"scene/01", u8"03-黄昏场景", 0},
        {"shapes/01", u8"04-形状", 0},
        {"tools/01", u8"05-印章", 0},
    };
    return rows;
}
