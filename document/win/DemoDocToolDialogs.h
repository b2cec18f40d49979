// What the dialog-driven commands ask of the modal tool dialogs: each ask
// shows its dialog preset with the values given and, on OK, returns TRUE with
// the values read back; dialogs that do their own work are only run. Without
// a provider every ask is a Cancel and no dialog runs.
#pragma once

#include "framework/Afx.h"

class CDemoDoc;
class CDibImage;
class CDibImageJPG;

struct ResampleChoice {
    int width = 0;
    int height = 0;
    int dpi = 0;
    int mode = 0;   // resampling mode of CDibImage::Resample
};

struct DecreaseBppChoice {
    int method = 0;             // 1: optimal palette from the colour quantizer
    BOOL errorDiffusion = FALSE;
    int bits = 8;
    int colors = 256;
};

struct OverlayChoice {
    CDibImage* overlay = nullptr;   // the dialog's picture, NULL when none was chosen
    int sizeMode = 0;               // 1 overlay to the photo, 2 photo to the overlay
    int mixMode = 0;                // 0 to 7
    BYTE photoOpacity = 255;
    BYTE overlayOpacity = 255;
};

struct CombineChoice {
    CDibImage* sources[4] = {};     // pictures of open documents
    int channels[4] = {};           // 0 grey, 1 red, 2 green, 3 blue
    BOOL useFourth = FALSE;
    int colorSpace = 0;             // as CDibImage::Combine takes it
};

// A dialog that does its own work, with what it is given (unused fields NULL).
struct ToolDialogRequest {
    UINT dialogId = 0;
    CDemoDoc* doc = nullptr;
    CDibImage* image = nullptr;
    CDibImageJPG* exif = nullptr;
    int mode = 0;
};

// What the print layout dialog is given: the picture to lay out (the
// caller's, alive while the dialog runs) and the document's title.
struct PrintSourceRecord {
    CDibImage* image = nullptr;
    wchar_t title[272] = {};
};

// The collage board dialog's answer: the board's size, colour and opacity.
struct CollageBoardChoice {
    int width = 0;
    int height = 0;
    COLORREF color = RGB(255, 255, 255);
    int opacityPercent = 100;
};

class CToolDialogProvider {
public:
    virtual ~CToolDialogProvider() = default;
    // Preset with the picture's size as both the new and the present size.
    virtual BOOL AskResample(ResampleChoice&) { return FALSE; }
    virtual BOOL AskDecreaseBpp(DecreaseBppChoice&) { return FALSE; }
    virtual BOOL AskIncreaseBpp(int&) { return FALSE; }
    virtual BOOL AskRotateAngle(float&) { return FALSE; }
    virtual BOOL AskDitherMethod(int&) { return FALSE; }
    // The dialog previews live on the display copy and restores it itself.
    virtual BOOL AskOpacityPercent(CDemoDoc*, CDibImage*, int&) { return FALSE; }
    virtual BOOL AskOverlay(CDibImage*, OverlayChoice&) { return FALSE; }
    virtual BOOL AskCombine(CombineChoice&) { return FALSE; }
    virtual BOOL AskCollageBoard(CollageBoardChoice&) { return FALSE; }
    // Shows the dialog modally; it commits to the document by itself.
    virtual void RunDialog(const ToolDialogRequest&) {}
    // The print layout dialog, modal and without a parent.
    virtual void RunPrintLayout(const PrintSourceRecord&) {}
};

// Tool dialog resource numbers, the ids of ToolDialogRequest.
enum ToolDialogId : UINT {
    IDD_TOOL_CURVES = 189,
    IDD_TOOL_LEVELS = 267,
    IDD_TOOL_COLOR_BALANCE = 355,
    IDD_TOOL_MIX_CHANNEL = 357,
    IDD_TOOL_IMAGE_TO_TEXT = 358,
    IDD_TOOL_PHOTO_SIZE_LIST = 307,
    IDD_TOOL_PHOTO_FRAME = 447,
    IDD_TOOL_DOCUMENT_LAYOUT = 419,
    IDD_TOOL_PIC_TO_ALL = 170,
    IDD_TOOL_STROKE = 412,
    IDD_TOOL_COPY_TO_DOC = 211,
};

// The application sets its provider at start-up; NULL puts back the one
// that cancels everything.
void SetToolDialogProvider(CToolDialogProvider* provider);
CToolDialogProvider& GetToolDialogProvider();
