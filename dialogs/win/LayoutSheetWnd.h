// CLayoutSheetWnd: the ID-photo layout dialog's sheet. Composes the sheet
// of the chosen style at print size (the picture the dialog opens) and
// shows the same composition scaled down as the dialog's live preview.
#pragma once

#include "framework/win/AfxGdi.h"
#include "framework/win/AfxWin.h"
#include "imagectrls/win/KeptCanvas.h"
#include "imagelib/DibImage.h"

struct CellGroup;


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
    int GetLayoutStyle() const { return m_nLayoutStyle; }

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
    // A photo turned and cropped for a group, kept while the photo and the
    // group's ratio stay, so that a repaint composes from it directly;
    // `ready` is its own image, or the photo (or its turned copy) when
    // nothing was cut.
    struct PreparedPhoto {
        const CDibImage* source = nullptr;
        int n = 0, d = 0, fitMode = 0;
        bool landscape = false;
        CDibImage image;
        CDibImage* ready = nullptr;
    };
    // A photo turned a quarter, kept while the photo stays, so that a style
    // change only cuts it again.
    struct TurnedPhoto {
        const CDibImage* source = nullptr;
        CDibImage image;
    };

    void Changed() { Invalidate(FALSE); }
    void PaintPreview(CDC& dc, const CRect& client);
    void ForgetPrepared();
    // The photo prepared for the group; null when it cannot be made.
    CDibImage* Prepared(int group, CDibImage* photo, const CellGroup& cells);
    CDibImage* Turned(CDibImage* photo);
    void DrawGroup(HDC dc, int group, CDibImage* photo, const CellGroup& cells);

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
    PreparedPhoto m_prepared[2];
    TurnedPhoto m_turned[2];
};
