// CLayoutSheetWnd: the ID-photo layout dialog's sheet. Composes the sheet
// of the chosen style at print size (the picture the dialog opens) and
// shows the same composition scaled down as the dialog's live preview.
#pragma once

#include "framework/win/AfxGdi.h"
#include "framework/win/AfxWin.h"
#include "imagectrls/win/KeptCanvas.h"

class CDibImage;

class CLayoutSheetWnd : public CButton {
public:
    CLayoutSheetWnd();
    ~CLayoutSheetWnd() override;

    // Borrowed pictures; null for none.
    void SetPhoto1(CDibImage* photo);
    void SetPhoto2(CDibImage* photo);
    void SetCutLines(BOOL on);
    // 1 crops each photo to its cells' ratio, 2 stretches it.
    void SetFitMode(int mode);
    void SetLayoutStyle(int style);
    // Held to 10..1000 dpi.
    void SetResolution(int dpi);
    int GetResolution() const { return m_nResolution; }

    // The sheet at print size with cut lines when they are on; the window's
    // own picture, valid until the next composition. Empty when the sheet
    // could not be made.
    CDibImage* ComposeSheet();
    CDibImage* RenderSheet(int width, int height, BOOL withCutLines);
    // Turns the photo to the cells' orientation and, in fit mode 1, crops it
    // centred to the long:short ratio n:d.
    static void PreparePhoto(CDibImage* photo, int n, int d, BOOL landscape, int fitMode);
    // target = source scaled bicubically to (right - left) x (bottom - top).
    static void ScaleIntoCell(CDibImage* source, CDibImage* target, int left, int top, int right, int bottom);
    static RECT FitSheetRect(int left, int top, int right, int bottom, int width, int height);

    // Where the last paint drew the scaled sheet.
    const RECT& GetPreviewRect() const { return m_previewRect; }

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void Changed() { Invalidate(FALSE); }
    void PaintPreview(CDC& dc, const CRect& client);

    RECT m_previewRect{};
    CDibImage* m_pPhoto1 = nullptr;
    CDibImage* m_pPhoto2 = nullptr;
    CKeptCanvas m_canvas;
    CBrush m_background;
    CDibImage* m_pSheet;
    BOOL m_bCutLines = TRUE;
    int m_nFitMode = 1;
    int m_nResolution = 300;
    int m_nLayoutStyle = 0;
};
