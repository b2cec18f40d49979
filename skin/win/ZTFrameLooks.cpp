/*
 * Holds the caption looks of the two frames and the dialogs, and picks a document's caption name.
 */
#include "ZTFrameLooks.h"

namespace {
// COLORREF keeps blue in the high byte: 0xE03990 is red 0x90, green 0x39, blue 0xE0.
constexpr COLORREF kActiveBorder = 0xE03990;
constexpr COLORREF kInactiveBorder = 0xE973AE;
}  // namespace

// The header's extern declaration gives this const external linkage.
const CaptionLook kMainFrameLook = {L"MainFrmTitleBGA.png", L"MainFrmTitleBG.png", kActiveBorder, kInactiveBorder,
                                    CaptionAlign::Centred, false, true};
const CaptionLook kChildFrameLook = {L"ChildFrmTitleBGA.png", L"ChildFrmTitleBG.png", kActiveBorder, kInactiveBorder,
                                     CaptionAlign::Left, false, false};
CString DocumentCaptionName(const CDocument& doc)
{
    return doc.GetPathName().IsEmpty() ? doc.GetTitle() : doc.GetPathName();
}

const CaptionLook kDialogLook = {L"ZTDlgTitleBGA.jpg", L"ZTDlgTitleBG.jpg", 0xF43A8F, 0xE660A5, CaptionAlign::Left, true,
                                 false};
