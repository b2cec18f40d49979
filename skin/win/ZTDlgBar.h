// The container of each of the main window's docking bars: a dialog bar
// holding one panel host that fills it, with the host's scroll bars skinned.
// It remembers its docked and current sizes and answers the docking layout
// from them, so a bar keeps its width (side bars) or height (top and bottom
// bars) when the main window is resized.
#pragma once

#include "DockPanelHost.h"
#include "skin/DockBarSizes.h"

#include "framework/win/AfxBar.h"

class CSkinScrollWnd;

class CZTDlgBar : public CDialogBar {
    DECLARE_DYNAMIC(CZTDlgBar)
public:
    CZTDlgBar();
    ~CZTDlgBar() override;

    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    // name and fifth are not used; keep makes a floating length the docked
    // length too.
    virtual BOOL Create(LPCTSTR name, CWnd* parent, int width, int height, int fifth, BOOL keep, UINT id,
                        DWORD style);

    // A new width (side bars) or height (top and bottom bars); negative
    // sizes are ignored.
    void SetBarSize(int size);
    CSize GetBarSize() const { return m_sizes.current; }
    CSize GetDockedSize() const { return m_sizes.docked; }

    void AddPanel(const CString& name, CWnd* page);
    CWnd* GetActivePanel();
    void ShowPanel(const CString& name, int command);
    void NotifyPanels(int code, void* data);

    IDockPanelHost* GetHost() { return m_host.get(); }
    // The scroll skin on the host, null when there is none.
    CSkinScrollWnd* GetScrollSkin();

    enum { kTemplate = 351, kScrollSkinBitmap = 352 };

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    HWND HostHandle();

    DockBarSizes m_sizes;
    // Bitmap 352, kept for as long as the skin draws from it.
    CBitmap m_scrollBitmap;
    std::unique_ptr<IDockPanelHost> m_host;
};
