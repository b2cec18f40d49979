// CToolDialogs: the one answer of the modal tool dialogs to the document's
// commands. The value dialogs are asked through their Ask calls; the
// dialogs that do their own work are rows of one table, keyed by their
// dialog id, so another dialog is one more row.
#pragma once

#include "document/win/DemoDocToolDialogs.h"

#include <memory>

class CToolDialogs : public CToolDialogProvider {
public:
    BOOL AskResample(ResampleChoice& choice) override;
    BOOL AskDecreaseBpp(DecreaseBppChoice& choice) override;
    BOOL AskIncreaseBpp(int& bits) override;
    BOOL AskRotateAngle(float& degrees) override;
    BOOL AskDitherMethod(int& method) override;
    BOOL AskOpacityPercent(CDemoDoc* doc, CDibImage* image, int& percent) override;
    BOOL AskCombine(CombineChoice& choice) override;
    BOOL AskCollageBoard(CollageBoardChoice& choice) override;
    // A picture loaded from disk in the dialog is kept here until the next
    // ask, so that the command can still compose it.
    BOOL AskOverlay(CDibImage* image, OverlayChoice& choice) override;
    void RunDialog(const ToolDialogRequest& request) override;
    void RunPrintLayout(const PrintSourceRecord& source) override;

private:
    std::unique_ptr<CDibImage> m_overlayPicture;
};

// The provider the program sets at start-up.
CToolDialogProvider& ProgramToolDialogs();
