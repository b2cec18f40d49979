// What the dialog-driven commands ask of the modal tool dialogs: each ask
// shows its dialog preset with the values given and, on OK, returns TRUE with
// the values read back. Without a provider every ask is a Cancel.
#pragma once

#include "framework/Afx.h"

class CDemoDoc;
class CDibImage;

struct ResampleChoice {
    int width = 0;
    int height = 0;
    int dpi = 0;
    int mode = 0;   // resampling mode of CDibImage::Resample
};

class CToolDialogProvider {
public:
    virtual ~CToolDialogProvider() = default;
    // Preset with the picture's size as both the new and the present size.
    virtual BOOL AskResample(ResampleChoice& choice) = 0;
    virtual BOOL AskIncreaseBpp(int& bits) = 0;
    virtual BOOL AskRotateAngle(float& degrees) = 0;
    virtual BOOL AskDitherMethod(int& method) = 0;
    // The dialog previews live on the display copy and restores it itself.
    virtual BOOL AskOpacityPercent(CDemoDoc* doc, CDibImage* display, int& percent) = 0;
};

// The application sets its provider at start-up.
void SetToolDialogProvider(CToolDialogProvider* provider);
CToolDialogProvider* GetToolDialogProvider();
