// What the right and bottom bars' tests share: a main-window link that
// hands the bars' broadcasts to the pages under test and records the codes,
// a shell that records message boxes and close tips, documents with
// coloured layers, and posted mouse input.
#pragma once

#include "document/win/DemoDoc.h"
#include "document/win/DemoDocFrameLink.h"
#include "document/win/DemoDocShell.h"
#include "sidebars/win/SideBarDlg.h"

#include <memory>
#include <string>
#include <vector>

namespace sidebartest {

class CBroadcastLink : public CMainFrameLink {
public:
    std::vector<CSideBarDlg*> m_pages;
    std::vector<int> m_codes;
    std::vector<std::pair<int, int>> m_shown;  // ShowPanel's kind and show
    std::vector<CDemoDoc*> m_docs;

    void AddDocument(CDemoDoc* doc) override { m_docs.push_back(doc); }
    void RemoveDocument(CDemoDoc* doc) override;
    void BroadcastToBars(int code, CDemoDoc* doc) override;
    void ShowPanel(int kind, int show) override { m_shown.emplace_back(kind, show); }
    BOOL IsFunctionBarVisible() override { return TRUE; }
    CPreviewZoom* GetActivePanelZoom() override { return nullptr; }
};

class CRecordingShell : public CAppShell {
public:
    std::vector<std::wstring> m_messages;
    int m_closeTips = 0;
    HWND m_captureAtTip = nullptr;
    int MessageBox(LPCTSTR text, UINT, LPCTSTR) override
    {
        m_messages.push_back(text);
        return IDOK;
    }
    void ShowPanelCloseTip() override
    {
        ++m_closeTips;
        m_captureAtTip = ::GetCapture();
    }
};

// The link and shell installed for the length of a test, with the
// program's texts.
class CInstalledLink {
public:
    CInstalledLink();
    ~CInstalledLink();
    CBroadcastLink link;
    CRecordingShell shell;
};

// A plain picture of one colour.
std::unique_ptr<CDibImage> Plain(int width, int height, COLORREF colour);
// A document whose background has the first colour and whose floating
// layers (indices 1 ..) the others, each the background's size.
std::unique_ptr<CDemoDoc> LayeredDocument(const std::vector<COLORREF>& colours, int width = 40, int height = 30);
// The undo captions, oldest first, as UTF-8.
std::vector<std::string> HistoryCaptions(const CDemoDoc& doc);
int CountCaption(const CDemoDoc& doc, const char* caption);

// Posted to the window at a client point and processed.
void PostMouse(HWND wnd, UINT message, int x, int y, WPARAM keys = 0);
void PostClick(HWND wnd, int x, int y);
// Repainted and captured at once.
uint32_t PixelAt(HWND wnd, int x, int y);

}  // namespace sidebartest
