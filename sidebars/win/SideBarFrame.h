// What the right and bottom bars' pages read of the main window: its open
// documents in the order they were opened, a document by its serial number,
// and which bars and pages are shown. The main window implements it; the
// pages find it as the application's main window.
#pragma once

#include "framework/Afx.h"

class CDemoDoc;

class CSideBarFrame {
public:
    virtual ~CSideBarFrame() = default;
    virtual int GetDocCount() const = 0;
    // Null past the count.
    virtual CDemoDoc* GetDocAt(int index) const = 0;
    // The open document of a serial number, or null.
    virtual CDemoDoc* FindDocument(UINT64 serial) const = 0;
    virtual BOOL IsFunctionBarVisible() = 0;
    // The bottom bar shown higher than its tool strip.
    virtual BOOL IsPhotoPoolOpen() = 0;
    // Page kind 1 the information page, 2 the layer page.
    virtual BOOL IsRightPageShown(int kind) = 0;
};

// Null without a main window of this kind.
CSideBarFrame* GetSideBarFrame();
