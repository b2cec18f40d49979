// CTextObject: styled text drawn as GDI+ paths (gradient or texture fill,
// outline, shadow, one alpha), placed by its own matrix; paths kept between drawings.
#pragma once

#include "framework/Afx.h"

#include <windows.h>
#include <gdiplus.h>

#include <memory>

class CTextObject {
public:
    CTextObject();
    CTextObject(const CString& text, const CString& fontFamily, float size, int style,
                BOOL underline, BOOL strikeout, const CString& texturePath,
                COLORREF color1, COLORREF color2, BOOL outline, COLORREF outlineColor,
                float outlineWidth, BOOL textureFill, int alpha, int gradientMode,
                int alignment, BOOL vertical, BOOL shadow, COLORREF shadowColor,
                int shadowOffset);
    explicit CTextObject(const CTextObject* other);
    virtual ~CTextObject();
    CTextObject(const CTextObject&) = delete;
    CTextObject& operator=(const CTextObject&) = delete;

    // Attributes and matrix; the copy rebuilds its own paths.
    void CopyFrom(const CTextObject& other);

    // Each marks the paths for rebuilding only when something of their shape changed.
    void SetAttributes(const CString& text, const CString& fontFamily, float size, int style,
                       BOOL underline, BOOL strikeout, const CString& texturePath,
                       COLORREF color1, COLORREF color2, BOOL outline, COLORREF outlineColor,
                       float outlineWidth, BOOL textureFill, int alpha, int gradientMode,
                       int alignment, BOOL vertical, BOOL shadow, COLORREF shadowColor,
                       int shadowOffset);
    void SetText(const CString& text);
    void SetFont(const CString& family, float size);
    void SetStyle(int style, BOOL underline, BOOL strikeout);
    void SetOutline(BOOL on, COLORREF color, float width);
    void SetFillColors(int gradientMode, COLORREF color1, COLORREF color2);
    void SetAlpha(int alpha);
    // Only a new offset rebuilds; switching the shadow on needs BuildPath.
    void SetShadow(BOOL on, COLORREF color, int offset);

    CString GetText() const { return m_text; }
    CString GetFontName() const { return m_fontFamily; }
    CString GetTexturePath() const { return m_texturePath; }
    int GetFontSize() const;
    int GetOutlineWidth() const;
    BOOL IsBold() const { return m_style == 1 || m_style == 3; }
    BOOL IsItalic() const { return m_style == 2 || m_style == 3; }
    BOOL IsUnderline() const { return m_underline; }
    BOOL IsStrikeout() const { return m_strikeout; }
    BOOL HasOutline() const { return m_outline; }
    COLORREF GetOutlineColor() const { return m_outlineColor; }
    BOOL HasShadow() const { return m_shadow; }
    COLORREF GetShadowColor() const { return m_shadowColor; }
    BOOL HasTextureFill() const { return m_textureFill; }
    int GetGradientMode() const { return m_gradientMode; }
    COLORREF GetColor1() const { return m_color1; }
    COLORREF GetColor2() const { return m_color2; }
    int GetAlpha() const { return m_alpha; }
    int GetAlignment() const { return m_alignment; }
    BOOL IsVertical() const { return m_vertical; }
    int GetShadowOffset() const { return m_shadowOffset; }
    // GDI+ style flags of the latest build: bold 1, italic 2, underline 4, strikeout 8.
    int GetFontStyleValue() const { return m_fontStyleValue; }

    // Matrix = identity; the paths are rebuilt.
    void ResetTransform();
    // Appends m to the matrix. applyNow transforms the built paths at once;
    // otherwise m waits for the next drawing (replacing an earlier pending one).
    void Transform(const Gdiplus::Matrix& m, BOOL applyNow);
    // Matrix = m, the paths brought up to date with it at once.
    void Place(const Gdiplus::Matrix& m);
    // Integer world bounds of the text path (left, top, right, bottom).
    void GetBounds(RECT* out) const;
    BOOL HitTest(int x, int y) const;

    // Rebuilds the text path (and the shadow path while the shadow is on).
    void BuildPath();
    void Draw(Gdiplus::Graphics* graphics);
    // A new 32-bit ARGB bitmap of the text path's bounds with the text drawn
    // in it, owned by the caller (delete it); null when the text has no shape.
    Gdiplus::Bitmap* RenderToBitmap();

private:
    void InitDefaults();
    void UpdatePaths();
    Gdiplus::ARGB Argb(COLORREF color) const;
    std::unique_ptr<Gdiplus::Brush> MakeFillBrush(const Gdiplus::Rect& bounds) const;

    CString m_text;
    CString m_fontFamily;
    float m_size;
    int m_style;
    BOOL m_underline;
    BOOL m_strikeout;
    CString m_texturePath;
    COLORREF m_color1;
    COLORREF m_color2;
    BOOL m_outline;
    COLORREF m_outlineColor;
    float m_outlineWidth;
    BOOL m_textureFill;
    int m_alpha;
    int m_gradientMode;
    int m_alignment;
    BOOL m_vertical;
    BOOL m_shadow;
    COLORREF m_shadowColor;
    int m_shadowOffset;
    BOOL m_dirty;
    Gdiplus::Matrix m_matrix;
    std::unique_ptr<Gdiplus::Matrix> m_pendingMatrix;
    std::unique_ptr<Gdiplus::Brush> m_fillBrush;  // kept from one drawing to the next
    int m_fontStyleValue;
    Gdiplus::GraphicsPath m_textPath;
    Gdiplus::GraphicsPath m_shadowPath;
};
