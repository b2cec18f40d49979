// The panel host as the docking bars reach it: the bars sit below the pages
// and know the host only through their interface. The main window installs
// the factory before it creates its bars.
#pragma once

#include "PanelHostDlg.h"
#include "SideBarDlg.h"
#include "skin/win/DockPanelHost.h"

class CDockedPanelHost : public IDockPanelHost {
public:
    BOOL CreateHost(CWnd* bar) override;
    CWnd* GetHostWnd() override;
    // Pages that are not side-bar pages are ignored like null ones.
    void AddPanel(const CString& name, CWnd* page) override;
    void ShowPanel(const CString& name, int command) override { m_host.ShowPanel(name, command); }
    // data is the document the change concerns, or null.
    void Broadcast(int code, void* data) override;
    CWnd* GetActivePanel() override { return m_host.GetCurrentPage(); }

    CPanelHostDlg& Host() { return m_host; }

private:
    CPanelHostDlg m_host;
};

// From now on every docking bar made gets a panel host.
void InstallPanelHosts();
