// The scrolling browser of material pictures in the side bars: named,
// collapsible groups, each a header over a grid of 74 x 56 thumbnails with
// an optional button at its foot. A click on a thumbnail selects it, on a
// header opens or closes the group, on a group button names the button; each
// is posted to the host. Holding the pointer near the top or bottom edge
// scrolls; opening a group scrolls it smoothly to the top.
#pragma once

#include "KeptCanvas.h"
#include "imagectrls/MaterialLayout.h"
#include "imagectrls/MaterialScan.h"
#include "imagelib/DibImage.h"
#include "skin/win/PreviewPopup.h"

#include "framework/win/AfxWin.h"

#include <map>
#include <memory>

class CMaterialPanel : public CWnd {
public:
    enum : UINT {
        WM_MATERIAL_CHOSEN = 1204,        // (control id, 0)
        WM_MATERIAL_GROUP_CLICKED = 1215, // (MaterialGroup*, 0), before the group opens or closes
        WM_MATERIAL_BUTTON_CLICKED = 1216 // (button id, 0)
    };
    enum : UINT_PTR { kTimerScrollDown = 144, kTimerScrollUp = 146, kTimerReveal = 148 };
    enum EdgeScroll { kEdgeNone = 0, kEdgeUp = 1, kEdgeDown = 2 };

    CMaterialPanel();
    ~CMaterialPanel() override;

    MaterialGroup* AddGroup(const CString& name, int buttonId) { return m_model.AddGroup(name, buttonId); }
    MaterialItem* AddItem(const CString& group, const CString& title, const CString& path)
    {
        return m_model.AddItem(group, title, path);
    }
    MaterialGroup* FindGroup(const CString& name) const { return m_model.FindGroup(name); }
    // The group at display position `position` (from 0), moving it on; null
    // after the last.
    MaterialGroup* GetNextGroup(int& position) const;
    MaterialItem* GetItemByIndex(int index) const { return m_model.GetItemByIndex(index); }
    // The groups and items themselves, for rules that change several at
    // once; the next UpdateLayout shows the change.
    MaterialModel& GetModel() { return m_model; }
    // Whether a group pointer a message carried still names one of ours.
    bool HasGroup(const MaterialGroup* group) const { return m_model.HasGroup(group); }

    // Clears, scans `folder` (files directly in it join `group`), sorts the
    // groups and selects the first item. The file system and the info.ini
    // files are read through the given lister and reader (by default the
    // real ones).
    void LoadFolder(const CString& group, const CString& folder, const CString& filter);
    void ScanFolder(const CString& group, const CString& folder, const CString& filter);
    void SortGroups();
    void SetFolderSource(FolderLister* lister, MaterialInfoReader* reader);

    // Selects display index `index`, opens its group and scrolls it in view.
    void SelectItem(int index);
    int GetSelectedId() const { return m_model.selectedId; }
    void GetSelectedPath(CString& path) const { path = m_model.selectedPath; }
    void UpdateLayout();
    void Clear();
    void SetButtonText(int buttonId, const CString& text);
    // The caption of foot button `buttonId`, empty when none was given.
    CString GetButtonText(int buttonId) const;
    void SetGroupButton(int buttonId, MaterialGroup* group);
    void SetDefaultButtonId(int id) { m_model.defaultButtonId = id; }

    const MaterialLayout& GetLayout() const { return m_layout; }
    int GetEdgeScroll() const { return m_edge; }
    int GetButtonState() const { return m_buttonState; }
    int GetHotGroup() const { return m_hotGroup; }
    // The pop-up that shows the hovered thumbnail enlarged beside the panel.
    const CPreviewPopup& GetPopup() const { return m_popup; }
    // Hides the pop-up: the panel's page was put away.
    void HidePreview() { m_popup.Hide(); }

protected:
    // The pages give the panel a push button's place in their templates.
    void PreSubclassWindow() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMouseLeave();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Layout(int revealIndex = -1);
    int HitTest(CPoint client, MaterialGroup*& group, MaterialItem*& item) const;
    void StopEdgeScroll();
    void ClearHotButton();
    void ScrollTo(int pos);
    void PaintGroup(CDC& dc, const MaterialGroup& g, const CRect& client, int p);
    int ButtonFrameWidth() const;

    MaterialModel m_model;
    MaterialLayout m_layout;
    bool m_laidOut = false;
    std::map<int, CString> m_buttonTexts;
    int m_buttonState = 0;  // 0 normal, 1 pressed, 2 hovered: the frame of the button picture
    int m_hotGroup = -1;
    MaterialGroup* m_pressedGroup = nullptr;
    MaterialItem* m_pressedItem = nullptr;
    std::unique_ptr<CDibImage> m_headerClosed, m_headerOpen, m_button;
    CKeptCanvas m_canvas;
    CPreviewPopup m_popup;
    CRect m_topZone, m_bottomZone;
    int m_edge = kEdgeNone;
    int m_revealStart = 0, m_revealTarget = 0, m_revealSteps = 0;
    float m_revealStep = 0;
    CPoint m_lastUp = CPoint(-1, -1);
    std::unique_ptr<FolderLister> m_ownLister;
    std::unique_ptr<MaterialInfoReader> m_ownReader;
    FolderLister* m_lister = nullptr;
    MaterialInfoReader* m_reader = nullptr;
};
