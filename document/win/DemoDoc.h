// CDemoDoc: one open photo: its layer stack, the state the view and the bars
// share with it, and the handlers of the photo's menu commands.
#pragma once

#include "document/LayerStack.h"
#include "win/AfxWin.h"

class CDibImage;
class CImageLayer;
class CLayer;
struct DemoImageCommand;
struct ResampleChoice;

class CDemoDoc : public CDocument {
    DECLARE_DYNCREATE(CDemoDoc)
public:
    CDemoDoc();
    ~CDemoDoc() override;

    // Direct image commands are rows of a table, answered here before the map.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CLayer* GetBackgroundLayer() const;
    // Always the background: document commands never edit floating layers.
    CLayer* GetActiveLayer() const;
    // NULL without layers or when the head is a text layer.
    CDibImage* GetBackgroundImage() const;
    CDibImage* GetActiveImage() const { return GetBackgroundImage(); }
    CDibImage* GetBackgroundDisplayImage() const;
    CDibImage* GetActiveDisplayImage() const { return GetBackgroundDisplayImage(); }
    CDibImage* GetActiveRenderedImage() const;
    // The background before its latest recorded change, and as first opened.
    CDibImage* GetPreviousImage() const;
    CDibImage* GetOriginalImage() const;

    void OpenEffectPanel(int panelId);
    void CloseEffectPanel();
    void SetTool(int toolId);
    void ClearTool() { m_nTool = 0; }
    CImageLayer* AddImageLayer(CDibImage* image);
    void NotifyFrame(int code);
    void UpdateFrameSize();
    // Commits a worked copy to the image layer with one undo step, then
    // tells the views (hint) and the bars; FALSE (nothing told) when refused.
    BOOL CommitImage(CImageLayer* layer, const CString& caption, const CDibImage* image, int hint = 0);

    // The applying halves of the dialog commands, with the dialog's values;
    // values no dialog can give change nothing.
    void ApplyResize(const ResampleChoice& choice);
    void ApplyIncreaseBpp(int bits);
    void ApplyRotateAngle(float degrees);
    void ApplyDither(int method);
    void ApplyBackgroundOpacity(int percent);

    enum { kLassoCapacity = 8000 };

    CLayerStack m_layers;
    POINT m_lasso[kLassoCapacity];
    int m_nLassoCount = 0;
    POINT m_frameOutline[5];
    int m_nFrameOutlineCount = 0;
    LOGFONT m_textFont;
    COLORREF m_textColor = 0;
    CString m_strSourcePath;
    int m_nImageType = 0;
    BOOL m_bInvertSelection = FALSE;
    int m_nTool = 1;
    int m_nPanelId = 0;
    int m_nMode = 0;
    int m_nPanelKind = 5;
    CString m_strPixelInfo;
    BOOL m_bStretchMode = FALSE;

protected:
    // DemoDocImageCommands.cpp
    void RunImageCommand(const DemoImageCommand& command);
    void UpdateImageCommand(const DemoImageCommand& command, CCmdUI* pCmdUI);
    afx_msg void OnAlphaFromNegativeGrey();
    afx_msg void OnUpdateNeedsPicture(CCmdUI* pCmdUI);
    // DemoDocEllipse.cpp
    afx_msg void OnEllipse();

    // DemoDocDialogCommands.cpp
    afx_msg void OnResize();
    afx_msg void OnIncreaseBpp();
    afx_msg void OnRotateAngle();
    afx_msg void OnDither();
    afx_msg void OnBackgroundOpacity();

    // DemoDocHistory.cpp
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnZoomActual();
    afx_msg void OnZoomFit();
    afx_msg void OnStretchMode();
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditRedo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomActual(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomFit(CCmdUI* pCmdUI);
    afx_msg void OnUpdateStretchMode(CCmdUI* pCmdUI);
    void Zoom(float (*next)(float current));

    DECLARE_MESSAGE_MAP()
};

// The image layer that document commands edit, or NULL.
CImageLayer* ActiveImageLayer(const CDemoDoc* doc);
