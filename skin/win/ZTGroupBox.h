// The owner-painted group box of the tool dialogs: a rounded frame with
// the caption set into its top edge, drawn on whatever background the
// dialog has (the frame line behind the caption is covered with a copy of
// the parent's pixels), or a panel style that fills a caption band and a
// body in two colours. Its own background is never erased. The setters
// chain.
#pragma once

#include "framework/win/AfxCtrl.h"

class CZTGroupBox : public CButton {
    DECLARE_DYNAMIC(CZTGroupBox)
public:
    CZTGroupBox();
    ~CZTGroupBox() override;

    virtual CZTGroupBox& SetBorderColor(COLORREF colour);
    virtual CZTGroupBox& SetTextColor(COLORREF colour);
    virtual CZTGroupBox& SetFillColors(COLORREF caption, COLORREF body);
    virtual CZTGroupBox& SetFillColor(COLORREF colour);
    virtual CZTGroupBox& SetPanelStyle(int panel);
    // Only while the window exists; the caption gets a space on each side.
    virtual CZTGroupBox& SetText(LPCTSTR text);
    virtual CZTGroupBox& SetFontBold(BOOL bold);
    virtual CZTGroupBox& SetFontName(const CString& face, BYTE charSet = DEFAULT_CHARSET);
    virtual CZTGroupBox& SetFontUnderline(BOOL on);
    virtual CZTGroupBox& SetFontItalic(BOOL on);
    virtual CZTGroupBox& SetFontSize(int points);
    virtual CZTGroupBox& SetLogFont(LOGFONT logFont);

    const CString& GetCaption() const { return m_caption; }
    const LOGFONT& GetLogFont() const { return m_logFont; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void PreSubclassWindow() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // The caption taken from the window text the first time it is needed.
    void TakeCaption();
    CSize CaptionSize(CDC& dc);
    void MakeFont();
    // Draws again at once, after the parent has repainted under the box.
    CZTGroupBox& Redraw();

    CString m_caption;
    COLORREF m_border, m_captionFill, m_bodyFill, m_text;
    int m_panel = 0;
    LOGFONT m_logFont = {};
    CFont m_font;
    CBitmap m_snapshot;
};
