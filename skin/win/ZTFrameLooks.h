// The caption looks of the two skinned frames and the dialog base, and the
// style bits the frames take out so the system draws no caption buttons of
// its own.
#pragma once

#include "CaptionSkin.h"
#include "framework/win/AfxDocument.h"

// WS_SYSMENU (the system's buttons and menu box) and FWS_ADDTOTITLE (the
// framework would rewrite the window text the caption is built from).
constexpr DWORD kSkinnedFrameDroppedStyle = WS_SYSMENU | FWS_ADDTOTITLE;

// The small caption icon of the frames.
constexpr UINT kFrameIconResource = 106;

extern const CaptionLook kMainFrameLook;
extern const CaptionLook kChildFrameLook;
// The dialog base: its own caption pictures and border colours; a hidden
// button's place ignores hover, and the icon opens no menu.
extern const CaptionLook kDialogLook;

// How the frames' captions name a document: its path, or while it has no
// file (a new picture) the title its questions name it by.
CString DocumentCaptionName(const CDocument& doc);
