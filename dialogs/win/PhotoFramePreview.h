// CPhotoFramePreview: the photo display frame dialog's picture of the
// framed photo, scaled into the control, and the full-resolution renders
// of the frame as the user set it up.
#pragma once

#include "PhotoFrameRender.h"
#include "dialogs/PhotoFrameGeometry.h"
#include "framework/win/AfxWin.h"

#include <gdiplus.h>

#include <memory>

class CTextObject;

// The frame's two texts: the title starts at the bottom band's left, the
// caption ends at its right.
enum class FrameText { Title, Caption };

class CPhotoFramePreview : public CButton {
public:
    CPhotoFramePreview();
    ~CPhotoFramePreview() override;

    // The picture is the dialog's, not owned; may be NULL.
    void SetImage(CDibImage* picture, int unused = 0);
    void Layout();
    void ResetTextStyles();
    // The title's and the caption's text and looks, as the user set them.
    void SetText(FrameText which, const CString& text);
    void SetTextFont(FrameText which, const CString& face, float size);
    void SetTextStyle(FrameText which, int style, BOOL underline, BOOL strikeout);
    void SetTextOutline(FrameText which, BOOL on, COLORREF color, float width);
    void SetTextFill(FrameText which, int gradientMode, COLORREF color1, COLORREF color2);
    void SetTextAlpha(FrameText which, int alpha);
    void SetTextShadow(FrameText which, BOOL on, COLORREF color, int offset);
    void SetFullBorder(BOOL on);
    void SetSeparator(BOOL on);

    // The framed picture at full resolution; the caller owns it. NULL
    // without a picture or when memory runs short.
    CDibImage* GetFramedImage();
    // The same frame for another picture with its own caption, on yellow
    // where that picture is transparent.
    CDibImage* RenderFramedFor(const CDibImage* picture, const CString& caption) const;

    const FrameTextStyle& TitleStyle() const { return m_request.title; }
    const FrameTextStyle& CaptionStyle() const { return m_request.caption; }
    float Zoom() const { return m_fit.zoom; }

    void DrawItem(LPDRAWITEMSTRUCT) override {}

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    // One text: its part of the request, the object the preview draws, and
    // its font's base size and the share of it a point of the user's size is.
    struct TextSlot {
        FrameTextStyle& style;
        CTextObject& object;
        int base;
        float perPoint;
    };
    TextSlot Slot(FrameText which);
    void Changed();

    CDibImage* m_picture = nullptr;
    FrameGeometry m_geometry;
    PreviewFit m_fit;
    PhotoFrameRequest m_request;
    std::unique_ptr<CTextObject> m_title, m_caption;
    std::unique_ptr<CDibImage> m_checker;
    CDC m_memDC;
    CBitmap m_memBitmap;
    BOOL m_bitmapValid = FALSE;
};
