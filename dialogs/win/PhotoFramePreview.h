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

class CPhotoFramePreview : public CButton {
public:
    CPhotoFramePreview();
    ~CPhotoFramePreview() override;

    // The picture is the dialog's, not owned; may be NULL.
    void SetImage(CDibImage* picture, int unused = 0);
    void Layout();
    void ResetTextStyles();
    void SetTitleText(const CString& text);
    void SetCaptionText(const CString& text);
    void SetTitleFont(const CString& face, float size);
    void SetCaptionFont(const CString& face, float size);
    void SetTitleStyle(int style, BOOL underline, BOOL strikeout);
    void SetCaptionStyle(int style, BOOL underline, BOOL strikeout);
    void SetTitleOutline(BOOL on, COLORREF color, float width);
    void SetCaptionOutline(BOOL on, COLORREF color, float width);
    void SetTitleFillColors(int gradientMode, COLORREF color1, COLORREF color2);
    void SetCaptionFillColors(int gradientMode, COLORREF color1, COLORREF color2);
    void SetTitleAlpha(int alpha);
    void SetCaptionAlpha(int alpha);
    void SetTitleShadow(BOOL on, COLORREF color, int offset);
    void SetCaptionShadow(BOOL on, COLORREF color, int offset);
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
    void Changed();
    void DrawPreviewText(Gdiplus::Graphics& graphics, CTextObject& text, int bandTop, int bandBottom, int x,
                         bool endsAtX);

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
