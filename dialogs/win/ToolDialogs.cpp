/*
 * Opens the modal tool dialogs for the document's commands and carries values between them. The
 * Ask calls load a dialog from the caller's choice and write the choice back only after OK.
 * RunDialog instead looks up the requested id in kDialogs and runs a function that sets up its
 * dialog and leaves the work to it. The only state kept between calls is the picture loaded by the
 * overlay dialog.
 */
#include "ToolDialogs.h"

#include "CollageBoardDlg.h"
#include "ColorBalanceDlg.h"
#include "ColorDepthDlgs.h"
#include "ColorLevelDlg.h"
#include "CombineDlg.h"
#include "CopyToDocDlg.h"
#include "CurveDlg.h"
#include "EffectAddDlg.h"
#include "DocumentLayoutDlg.h"
#include "ImageToTextDlg.h"
#include "MixChannelDlg.h"
#include "OpacityDlg.h"
#include "PhotoFrameDlg.h"
#include "PhotoSizeListDlg.h"
#include "PicToAllDlg.h"
#include "PreParentDlg.h"
#include "ResampleDlg.h"
#include "RotateDlg.h"
#include "StrokeToolDlg.h"
#include "ToolDialogLook.h"

#include <algorithm>
#include <iterator>

namespace {

// A live-preview dialog on the document and its display copy; without a
// backup of the copy it tells the user and does not open.
template <typename Dialog>
void RunLivePreview(const ToolDialogRequest& request)
{
    // Works for any dialog class with SetDocument, SetImage and DoModal. The dialog lives on the
    // stack, so its backup goes with it on return.
    Dialog dlg;
    dlg.SetDocument(request.doc);
    if (!dlg.SetImage(request.image)) {
        ShowToolMessage(L"DlgToolMemory1", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The result is not needed, because the dialog commits or restores the picture itself before
    // it closes.
    dlg.DoModal();
}

void RunImageToText(const ToolDialogRequest& request)
{
    CImageToTextDlg dlg;
    dlg.SetImage(request.image);
    dlg.DoModal();
}

void RunCopyToDocument(const ToolDialogRequest& request)
{
    CCopyToDocDlg dlg;
    dlg.SetDocument(request.doc);
    dlg.SetMode(request.mode);
    dlg.DoModal();
}

// The ID-photo sheet, opened as a new document on OK.
void RunDocumentLayout(const ToolDialogRequest&)
{
    CDocumentLayoutDlg dlg;
    dlg.DoModal();
}

void RunPhotoSizeList(const ToolDialogRequest&)
{
    CPhotoSizeListDlg dlg;
    dlg.DoModal();
}

// The photo display frame on the active photo, with the opened file's camera data.
void RunPhotoFrame(const ToolDialogRequest& request)
{
    CPhotoFrameDlg dlg;
    dlg.SetImage(request.image);
    dlg.SetExifInfo(request.exif);
    dlg.SetDocument(request.doc);
    dlg.DoModal();
}

// The batch JPEG conversion, needing no document.
void RunPicToAll(const ToolDialogRequest&)
{
    CPicToAllDlg dlg;
    dlg.DoModal();
}

// The stroke and shadow tool on the selected floating layer, opened on the
// stroke page (mode 1) or the shadow page (0).
void RunStrokeTool(const ToolDialogRequest& request)
{
    CStrokeToolDlg dlg;
    if (!dlg.SetDocument(request.doc)) {
        ShowToolMessage(L"DlgToolMemory1", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The mode has to be set before DoModal, since OnInitDialog reads it to choose the first page.
    dlg.SetMode(request.mode);
    dlg.DoModal();
}

// Every runner has this one signature, so the table can hold plain functions and instances of
// RunLivePreview side by side. Runners that need no document ignore the request.
struct DialogRow {
    UINT dialogId;
    void (*run)(const ToolDialogRequest& request);
};

// The dialogs that do their own work, one row each.
const DialogRow kDialogs[] = {
    {IDD_TOOL_COLOR_BALANCE, RunLivePreview<CColorBalanceDlg>},
    {IDD_TOOL_LEVELS, RunLivePreview<CColorLevelDlg>},
    {IDD_TOOL_CURVES, RunLivePreview<CCurveDlg>},
    {IDD_TOOL_MIX_CHANNEL, RunLivePreview<CMixChannelDlg>},
    {IDD_TOOL_IMAGE_TO_TEXT, RunImageToText},
    {IDD_TOOL_COPY_TO_DOC, RunCopyToDocument},
    {IDD_TOOL_DOCUMENT_LAYOUT, RunDocumentLayout},
    {IDD_TOOL_PHOTO_SIZE_LIST, RunPhotoSizeList},
    {IDD_TOOL_PIC_TO_ALL, RunPicToAll},
    {IDD_TOOL_PHOTO_FRAME, RunPhotoFrame},
    {IDD_TOOL_STROKE, RunStrokeTool},
};

// A value dialog preset, run, and read back on OK.
template <typename Dialog, typename Preset, typename Read>
BOOL Ask(Preset preset, Read read)
{
    // `preset` runs before the window exists, so it may only set members that the dialog shows
    // later. `read` runs after the window has closed but while the object still lives, and it is
    // skipped on anything but OK, which leaves the caller's values as they were.
    Dialog dlg;
    preset(dlg);
    if (dlg.DoModal() != IDOK) return FALSE;
    read(dlg);
    return TRUE;
}

}  // namespace

BOOL CToolDialogs::AskResample(ResampleChoice& choice)
{
    CResampleDlg dlg;
    // The start size is stored beside the editable one, so the dialog still has the original width
    // and height after the user changes them.
    dlg.m_nWidth = dlg.m_nStartWidth = choice.width;
    dlg.m_nHeight = dlg.m_nStartHeight = choice.height;
    dlg.m_nDpi = choice.dpi;
    if (dlg.DoModal() == IDOK) {
        choice = ResampleChoice{dlg.m_nWidth, dlg.m_nHeight, dlg.m_nDpi, dlg.m_nMode};
        return TRUE;
    }
    // "冲印裁剪" leaves this dialog for the print-size table.
    if (dlg.m_bPrintCrop) RunDialog(ToolDialogRequest{IDD_TOOL_PHOTO_SIZE_LIST});
    // Also returned after the print-size table has run: the caller has no new size to apply, and
    // `choice` is unchanged.
    return FALSE;
}

BOOL CToolDialogs::AskDecreaseBpp(DecreaseBppChoice& choice)
{
    return Ask<CDecBppDlg>(
        [&](CDecBppDlg& dlg) {
            // Only the depth and the colour limit are preset. The method and the error diffusion
            // start at the dialog's own defaults and are just read back.
            dlg.m_nBits = choice.bits;
            dlg.m_nColorLimit = choice.colors;
        },
        [&](CDecBppDlg& dlg) {
            choice = DecreaseBppChoice{dlg.m_nMethod, dlg.m_nErrorDiffusion, dlg.m_nBits, int(dlg.m_nColorLimit)};
        });
}

BOOL CToolDialogs::AskIncreaseBpp(int& bits)
{
    return Ask<CIncBppDlg>([&](CIncBppDlg& dlg) { dlg.m_nBits = bits; }, [&](CIncBppDlg& dlg) { bits = dlg.m_nBits; });
}

BOOL CToolDialogs::AskRotateAngle(float& degrees)
{
    return Ask<CRotateDlg>([&](CRotateDlg& dlg) { dlg.m_fAngle = degrees; },
                           [&](CRotateDlg& dlg) { degrees = dlg.m_fAngle; });
}

BOOL CToolDialogs::AskDitherMethod(int& method)
{
    return Ask<CDitherDlg>([&](CDitherDlg& dlg) { dlg.m_nMethod = method; },
                           [&](CDitherDlg& dlg) { method = dlg.m_nMethod; });
}

// Does not go through Ask, because SetImage can fail and the dialog must then not open. FALSE
// therefore means either a failed backup or a cancel, and `percent` is unchanged in both cases.
BOOL CToolDialogs::AskOpacityPercent(CDemoDoc* doc, CDibImage* image, int& percent)
{
    COpacityDlg dlg;
    dlg.SetDocument(doc);
    if (!dlg.SetImage(image)) {
        ShowToolMessage(L"DlgToolMemory1", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    dlg.m_nOpacityPercent = percent;
    if (dlg.DoModal() != IDOK) return FALSE;
    percent = dlg.m_nOpacityPercent;
    return TRUE;
}

BOOL CToolDialogs::AskCombine(CombineChoice& choice)
{
    return Ask<CCombineDlg>([](CCombineDlg&) {},
                            [&](CCombineDlg& dlg) {
                                // Sources and channels are paired by index. The pointers are
                                // copied as they are, so the choice does not own the pictures.
                                for (int i = 0; i < 4; ++i) {
                                    choice.sources[i] = dlg.m_pSources[i];
                                    choice.channels[i] = dlg.m_nChannels[i];
                                }
                                // The fourth source is optional, and a null pointer there means
                                // that it is not used.
                                choice.useFourth = dlg.m_pSources[3] != nullptr;
                                choice.colorSpace = dlg.m_nColorSpace;
                            });
}

BOOL CToolDialogs::AskOverlay(CDibImage* image, OverlayChoice& choice)
{
    // The picture of the previous ask is freed even if this dialog is then cancelled. A choice
    // that still points to it must not be used after this line.
    m_overlayPicture.reset();
    CEffectAddDlg dlg;
    dlg.SetImage(image);
    if (dlg.DoModal() != IDOK) return FALSE;
    // The dialog is destroyed on return, so a picture it loaded is taken over first. Otherwise the
    // pointer put into `choice` below could refer to a freed picture.
    m_overlayPicture = dlg.TakeLoadedPicture();
    choice = OverlayChoice{dlg.m_pPicture, dlg.m_nSizeMode, dlg.m_nMode, BYTE(dlg.m_nPhotoAlpha),
                           BYTE(dlg.m_nOverlayAlpha)};
    return TRUE;
}

BOOL CToolDialogs::AskCollageBoard(CollageBoardChoice& choice)
{
    // Nothing is preset, so the dialog starts from its own values and whatever `choice` held is
    // replaced on OK.
    return Ask<CCollageBoardDlg>([](CCollageBoardDlg&) {},
                                 [&](CCollageBoardDlg& dlg) {
                                     choice = CollageBoardChoice{dlg.GetWidth(), dlg.GetHeight(), dlg.GetColor(),
                                                                 dlg.GetOpacity()};
                                 });
}

void CToolDialogs::RunDialog(const ToolDialogRequest& request)
{
    // The first row with the id wins, so an id should stand in the table only once. An id without
    // a row is ignored and no dialog opens.
    const auto row = std::find_if(std::begin(kDialogs), std::end(kDialogs),
                                  [&](const DialogRow& r) { return r.dialogId == request.dialogId; });
    if (row != std::end(kDialogs)) row->run(request);
}

void CToolDialogs::RunPrintLayout(const PrintSourceRecord& source)
{
    CPreParentDlg dlg;
    dlg.SetPrintSource(source);
    dlg.DoModal();
}

CToolDialogProvider& ProgramToolDialogs()
{
    // Created on the first call and kept until the program ends, so all callers share one provider
    // and the overlay picture outlives the command that asked for it.
    static CToolDialogs dialogs;
    return dialogs;
}
