/*
 * Keeps the process-wide main window link, null until one is set.
 */
#include "DemoDocFrameLink.h"

namespace {
CMainFrameLink* g_mainFrameLink = nullptr;
}

void SetMainFrameLink(CMainFrameLink* link) { g_mainFrameLink = link; }

CMainFrameLink* GetMainFrameLink() { return g_mainFrameLink; }
