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
        // The return button: normal, pressed, hover; corner 2.
        {F::Images, "ReturnOC.png", T::Png, 72, 24, 3, 2, R::PanelButton, look::ReturnButton, {}},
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
        // and cursors 365 and 453 (centre, colour) and 269 (navigator).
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
        {F::Materials, "shapes/01/Star.pfw", T::Pfw, 96, 96, 1, 0, R::Material, look::MaterialShape, {}},
        {F::Materials, "shapes/01/Plum.pfw", T::Pfw, 96, 96, 1, 0, R::Brand, look::MaterialShape, {}},
        {F::Materials, "tools/01/Badge.pfw", T::Pfw, 80, 80, 1, 0, R::Material, look::MaterialSticker, {}},
        {F::Materials, "tools/01/Seal.pfw", T::Pfw, 80, 80, 1, 0, R::CaptionActive, look::MaterialSticker, {}},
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
