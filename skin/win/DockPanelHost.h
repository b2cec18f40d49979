// What a docking bar needs of the panel host that fills it: the host is a
// child dialog that files the bar's pages by name, shows one at a time and
// passes document changes on to them. The host lives above this subsystem,
// so the bar reaches it through this interface and a factory set at
// start-up; without a factory a bar has no host (and no scroll skin).
#pragma once

#include "framework/win/AfxWin.h"

#include <memory>

class IDockPanelHost {
public:
    virtual ~IDockPanelHost() = default;
    // Creates the host window as a child of the bar; false when it could
    // not be made.
    virtual BOOL CreateHost(CWnd* bar) = 0;
    // The host window; null before CreateHost succeeded.
    virtual CWnd* GetHostWnd() = 0;
    // A null page or an empty name changes nothing.
    virtual void AddPanel(const CString& name, CWnd* page) = 0;
    // 5 (SW_SHOW) or 64 shows the named page, any other value hides it.
    virtual void ShowPanel(const CString& name, int command) = 0;
    virtual void Broadcast(int code, void* data) = 0;
    // The page shown now, null when none.
    virtual CWnd* GetActivePanel() = 0;
};

using DockPanelHostFactory = std::unique_ptr<IDockPanelHost> (*)();
void SetDockPanelHostFactory(DockPanelHostFactory factory);
std::unique_ptr<IDockPanelHost> MakeDockPanelHost();
