#include "MainWindowKeys.h"

#include "res/resource.h"

HACCEL LoadMainWindowKeys() { return ::LoadAcceleratorsW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME)); }

BOOL TranslateMainWindowKey(HACCEL table, MSG* pMsg)
{
    CWnd* pMain = AfxGetMainWnd();
    return table && pMain && pMain->m_hWnd && ::TranslateAcceleratorW(pMain->m_hWnd, table, pMsg);
}
