/*
 * Passes the docking bars' calls on to an embedded panel host dialog, and registers the factory
 * that makes a new such host at each call.
 */
#include "DockedPanelHost.h"


BOOL CDockedPanelHost::CreateHost(CWnd* bar) { return m_host.Create(CPanelHostDlg::IDD, bar) && m_host.m_hWnd; }

CWnd* CDockedPanelHost::GetHostWnd() { return m_host.m_hWnd ? &m_host : nullptr; }

void CDockedPanelHost::AddPanel(const CString& name, CWnd* page) { m_host.AddPanel(name, dynamic_cast<CSideBarDlg*>(page)); }

void CDockedPanelHost::Broadcast(int code, void* data) { m_host.Broadcast(unsigned(code), static_cast<CDemoDoc*>(data)); }

void InstallPanelHosts()
{
    SetDockPanelHostFactory([]() -> std::unique_ptr<IDockPanelHost> { return std::make_unique<CDockedPanelHost>(); });
}
