// CDemoDoc: one open photo: its layer stack, the state the view and the bars
// share with it, and the handlers of the photo's menu commands.
#pragma once

#include "document/LayerStack.h"
#include "win/AfxWin.h"

class CDibImage;
class CImageLayer;
class CLayer;
class CTextLayer;
class CTextObject;
struct DemoImageCommand;
struct ResampleChoice;
struct DecreaseBppChoice;
struct OverlayChoice;
struct CombineChoice;

class CDemoDoc : public CDocument {
    DECLARE_DYNCREATE(CDemoDoc)
public:
    CDemoDoc();
    ~CDemoDoc() override;

    // Commands kept as rows of tables (image commands, panels, tools) are
    // answered here before the map.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // DemoDocOpen.cpp
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // The format id of a lower-cased extension; 0: detect from the content.
    static int ExtToDocType(const CString& ext);
    // The text after the last dot of the path, "" without a dot.
    static CString GetFileExt(const CString& path);
    // Whether the open step refuses the path without a word: a name without
    // an extension, or a material container's or thumbnail's ("dct", "pfw",
    // "prs"); the companion program's list ("KV") is no such name.
    static bool RefusesName(const CString& path);
    // One picture of the companion list as a new document.
    static int ImportCompanionPicture(const CString& path, const CString& name);
    // DemoDocHandOffs.cpp: the companion program checked, its buffer's
    // picked pictures each opened as a document; the main frame runs it too.
    static void RunCompanionImport();

    // DemoDocSave.cpp
    BOOL DoSave(LPCTSTR pathName, BOOL replace = TRUE) override;
    BOOL OnSaveDocument(LPCTSTR pathName) override;
    // Changed since it was opened or last saved: its undo history has moved
    // from where it was then (undoing back to there makes it unchanged).
    BOOL IsModified() override;
    // FALSE takes the history's present state as the saved one; TRUE counts
    // the photo changed until it is saved.
    void SetModifiedFlag(BOOL modified = TRUE) override;
    // Before a changed photo closes: asks to save it, don't save or cancel;
    // TRUE when it may close (saved as Ctrl+S saves, or not wanted).
    BOOL SaveModified() override;
    // Ctrl+S: to the photo's own file when its format can be written, else
    // through the save prompt; TRUE when written.
    BOOL SaveCurrent();

    CLayer* GetBackgroundLayer() const;
    // The top-most selected layer above the background, or NULL: a selected
    // background is never deleted, merged or stroked.
    CLayer* GetSelectedFloatingLayer() const;
    // Always the background: document commands never edit floating layers.
    CLayer* GetActiveLayer() const;
    // NULL without layers or when the head is a text layer.
    CDibImage* GetBackgroundImage() const;
    CDibImage* GetActiveImage() const { return GetBackgroundImage(); }
    CDibImage* GetBackgroundDisplayImage() const;
    CDibImage* GetActiveDisplayImage() const { return GetBackgroundDisplayImage(); }
    CDibImage* GetActiveRenderedImage() const;
    // The background before its latest recorded change, and as first opened;
    // valid until the history next changes.
    CDibImage* GetPreviousImage() const;
    CDibImage* GetOriginalImage() const;

    void OpenEffectPanel(int panelId);
    void CloseEffectPanel();
    void SetTool(int toolId);
    void ClearTool() { m_nTool = 0; }
    CImageLayer* AddImageLayer(CDibImage* image);
    // A text layer holding a copy of text on top, selected, with the undo
    // step of an added layer; null when it cannot be made.
    CTextLayer* AddTextLayer(CTextObject* text);
    // DemoDocLayers.cpp: the copy dialog's end, called on the target.
    void AddLayerFromDocument(CDemoDoc* source, BOOL selectionOnly);
    void NotifyFrame(int code);
    void UpdateFrameSize();
    // Redraws the views after undo or redo steps: a canvas that changed size
    // from the one given is fitted into the window again, as when opened.
    void UpdateViewsAfterHistorySteps(const RECT& canvasBefore);
    // Commits a worked copy to the image layer with one undo step, then
    // tells the views (hint) and the bars; FALSE (nothing told) when refused.
    // The layer takes the copy over (deleted when refused).
    // Where moved says, the layers above the background follow its content.
    BOOL CommitImage(CImageLayer* layer, const CString& caption, CDibImage* image, int hint = 0,
                     const ContentMap* moved = nullptr);
    // Tells the views (hint) and the bars that the background's picture changed.
    void TellImageChanged(int hint);

    // The applying halves of the dialog commands, with the dialog's values;
    // values no dialog can give change nothing.
    void ApplyResize(const ResampleChoice& choice);
    void ApplyIncreaseBpp(int bits);
    void ApplyRotateAngle(float degrees);
    void ApplyDither(int method);
    void ApplyBackgroundOpacity(int percent);
    void ApplyDecreaseBpp(const DecreaseBppChoice& choice);
    void ApplyOverlay(const OverlayChoice& choice);
    void ApplyColorMix(const CombineChoice& choice);

    enum { kLassoCapacity = 8000 };

    // A number no other document of this run has: how a layer drag names
    // its source without handing out the document's address.
    UINT64 GetSerial() const { return m_nSerial; }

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

private:
    const UINT64 m_nSerial;
    // The history's state when the photo was opened or last saved.
    uint64_t m_nSavedState = 0;

protected:
    // Each answers a command of its own table and returns TRUE, else FALSE.
    // DemoDocImageCommands.cpp
    BOOL RouteImageCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // DemoDocPanels.cpp
    BOOL RoutePanelCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // DemoDocTools.cpp: tool choices and the commands of fixed state.
    BOOL RouteToolCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // DemoDocImageCommands.cpp
    void RunImageCommand(const DemoImageCommand& command);
    void UpdateImageCommand(const DemoImageCommand& command, CCmdUI* pCmdUI);
    afx_msg void OnAlphaFromNegativeGrey();

    // Shared enable rules (DemoDoc.cpp).
    afx_msg void OnUpdateNeedsPicture(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedsAlpha(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedsSelectedLayer(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedsLayers(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNever(CCmdUI* pCmdUI);

    // DemoDocSave.cpp
    afx_msg void OnFileSaveCurrent();
    afx_msg void OnFileSaveDecoration();

    // DemoDocTools.cpp
    afx_msg void OnInverseSelection();

    // DemoDocLayers.cpp
    afx_msg void OnDeleteSelectedLayer();
    afx_msg void OnMergeSelectedLayers();
    afx_msg void OnMergeAllLayers();
    afx_msg void OnStrokeTool();
    afx_msg void OnShadowTool();
    afx_msg void OnEditCopyToDoc();
    afx_msg void OnLayerCopyToDoc();
    afx_msg void OnCompose(UINT nID);
    afx_msg void OnTextFont();
    afx_msg void OnTextInsert();
    afx_msg void OnUpdateTextInsert(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNoMark(CCmdUI* pCmdUI);
    afx_msg void OnNoAction();

    // DemoDocNewDocuments.cpp
    afx_msg void OnDuplicateWindow();
    afx_msg void OnSplitChannels(UINT nID);
    afx_msg void OnColorMix();

    // DemoDocHandOffs.cpp
    afx_msg void OnExternalEffect();
    afx_msg void OnVersionCheck();
    afx_msg void OnCompanionImport();
    afx_msg void OnCompanionInfo();
    afx_msg void OnBatchJpeg();
    afx_msg void OnExifView();
    afx_msg void OnUpdateExifView(CCmdUI* pCmdUI);
    afx_msg void OnWebPage(UINT nID);
    afx_msg void OnSupportPage();
    afx_msg void OnQuickGuide();
    // DemoDocEllipse.cpp
    afx_msg void OnEllipse();

    // DemoDocDialogCommands.cpp
    afx_msg void OnResize();
    afx_msg void OnIncreaseBpp();
    afx_msg void OnRotateAngle();
    afx_msg void OnDither();
    afx_msg void OnBackgroundOpacity();
    afx_msg void OnDecreaseBpp();
    afx_msg void OnOverlay();
    afx_msg void OnToolDialog(UINT nID);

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
// A new document of the template on a copy of the picture, titled and told
// to fit it; NULL when the template refuses or the picture cannot be taken
// (the half-made document is closed again, so no empty window stays). It
// is in no file: closing it asks whether to save it, as for a changed photo.
CDemoDoc* OpenPictureDocument(CDocTemplate* docTemplate, const CDibImage& picture, const CString& title);
