// CBeforeAfterPanelDlg: the base of the panels that show the picture in the
// before/after view (control 1115) instead of a single preview: the view
// answers the document view's questions, OK and Cancel sit at the strip's
// right end, and a picking panel takes the colour clicked in the left pane
// as its reference colour and renders. The view borrows the panel's
// pictures, so it lets them go before OK hands the working image over.
#pragma once

#include "EffectPanelDlg.h"
#include "imagectrls/win/DoubleImgPanel.h"
#include "panels/BeforeAfterRules.h"
#include "skin/win/SkinButton.h"

#include <initializer_list>

class CBeforeAfterPanelDlg : public CEffectPanelDlg {
public:
    enum : UINT { kViewId = 1115 };

    // resourceName: the caption key and every key's suffix; metrics: the strip's.
    CBeforeAfterPanelDlg(UINT nIDTemplate, const wchar_t* resourceName, const StripMetrics& metrics, CDemoDoc* pDoc,
                         int reduceLarge, int previewSelection, CWnd* pView);
    ~CBeforeAfterPanelDlg() override;

    CDibImage* GetPreviewImage() override { return m_view.GetActiveImage(); }
    CRect GetVisibleRect() override;
    CRect GetImageRect() override;
    CRect GetImageExtent() override;
    void SetZoom(float zoom) override { m_view.SetZoom(zoom); }
    float GetZoom() override { return m_view.GetZoom(); }
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw) override;
    void Layout() override;

    // For inspection.
    CDoubleImgPanel& View() { return m_view; }
    const ReferenceColor& GetReference() const { return m_reference; }
    bool HasPicked() const { return m_bPicked; }
    const CDibImage* GetEffectImage() const { return m_pWorkImage; }

protected:
    // The dialog-text key of a member.
    CString Key(const wchar_t* member) const { return CString(member) + m_resourceName; }
    // The caption, and the texts of the controls listed with their members.
    struct ControlText {
        CWnd* control;
        const wchar_t* member;
    };
    void SetTexts(std::initializer_list<ControlText> texts);
    // The processor's progress window: the document's first view.
    void SetProgressWindow();
    // The pane captions, left and right pictures (borrowed) and the fit;
    // picking on when asked.
    void ShowPictures(CDibImage* left, CDibImage* right, bool picking);
    // The panel's own controls (the view, OK and Cancel are placed).
    virtual void LayoutArea() {}
    void SetReference(const ReferenceColor& colour) { m_reference = colour; }

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnWorkImageChanged() override;
    // BN_CLICKED of the view: a click in the left picture picks.
    virtual void OnViewClicked();

    CDoubleImgPanel m_view;
    CSkinButton m_ok, m_cancel;

private:
    const wchar_t* m_resourceName;
    ReferenceColor m_reference;
    bool m_bPicked = false;
};

// Moves a control when it exists.
void MoveIfMade(CWnd& control, const CRect& rect);
