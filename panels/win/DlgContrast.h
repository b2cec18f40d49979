// CDlgContrast: the comparison panel. The photo as stored in its file (or
// as first opened, for a photo without a file) in the left pane beside the
// photo as it is now, and a button that puts that original on the
// clipboard. It changes nothing: Enter and the close button both end it
// without an undo step.
#pragma once

#include "BeforeAfterPanelDlg.h"

#include <memory>

class CDlgContrast : public CBeforeAfterPanelDlg {
public:
    enum : UINT { kCopyId = 1336 };

    CDlgContrast(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);
    ~CDlgContrast() override;

    void InitControls() override;
    void Render() override {}

    // The original picture; null when there is none to show.
    CDibImage* GetOriginal() const;
    // Puts the original on the clipboard as CF_DIB; FALSE when nothing was put.
    BOOL CopyOriginal();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL HasChanges() const override { return FALSE; }
    void OnWorkImageChanged() override {}
    void OnViewClicked() override {}
    void LayoutArea() override;

private:
    void LoadOriginal();

    CSkinButton m_copy;
    std::unique_ptr<CDibImage> m_original;
};
