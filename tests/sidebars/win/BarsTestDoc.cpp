/*
 * Supports window tests by standing in for the main window and by building documents, input and
 * screen readings. CInstalledLink puts its link and shell in place for its lifetime; document
 * removals then go through the link, which records each code and passes it to the registered
 * pages. The input helpers post messages and pump them before returning, so a test can check the
 * outcome on its next line.
 */
#include "BarsTestDoc.h"

#include "app/win/LangText.h"
#include "document/LayerUndoRecord.h"
#include "imagelib/DibImage.h"
#include "win/TestWindow.h"

#include <algorithm>
#include <cstdlib>

namespace sidebartest {

void CBroadcastLink::RemoveDocument(CDemoDoc* doc)
{
    // Erased first, so the choice below sees what remains: code 0x1 with no document when the list
    // is empty, otherwise 0x4 with the removed document.
    m_docs.erase(std::remove(m_docs.begin(), m_docs.end(), doc), m_docs.end());
    BroadcastToBars(m_docs.empty() ? 0x1 : 0x4, m_docs.empty() ? nullptr : doc);
}

void CBroadcastLink::BroadcastToBars(int code, CDemoDoc* doc)
{
    // Recorded before the pages run, so a broadcast made from inside a page's update is listed
    // after this one.
    m_codes.push_back(code);
    for (CSideBarDlg* page : m_pages) page->OnDocUpdate(unsigned(code), doc);
}

CInstalledLink::CInstalledLink()
{
    // The program's own texts, as the build installed them.
    if (const char* folder = std::getenv("TULVANE_PROGRAM_FOLDER")) {
        g_messageText.SetFile(CString::FromUtf8(folder) + L"\\LANG.ini");
        g_messageText.SetSection(L"TULVANE");
    }
    SetMainFrameLink(&link);
    SetAppShell(&shell);
}

// Runs before the link and shell members are destroyed, so the installed pointers never outlast
// them.
CInstalledLink::~CInstalledLink()
{
    SetAppShell(nullptr);
    SetMainFrameLink(nullptr);
}

std::unique_ptr<CDibImage> Plain(int width, int height, COLORREF colour)
{
    auto picture = std::make_unique<CDibImage>(DWORD(width), DWORD(height), 24);
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x) picture->SetPixelColor(x, y, colour);
    return picture;
}

// Needs at least one colour, since the first is read unconditionally for the background.
std::unique_ptr<CDemoDoc> LayeredDocument(const std::vector<COLORREF>& colours, int width, int height)
{
    auto doc = std::make_unique<CDemoDoc>();
    doc->m_layers.OpenImage(Plain(width, height, colours[0]).get());
    for (size_t i = 1; i < colours.size(); ++i) doc->m_layers.AddImageLayer(Plain(width, height, colours[i]).get());
    return doc;
}

std::vector<std::string> HistoryCaptions(const CDemoDoc& doc)
{
    std::vector<std::string> captions;
    POSITION pos = doc.m_layers.GetHistoryPosition(0);
    while (pos) captions.push_back(doc.m_layers.GetNextHistoryRecord(pos)->m_strCaption.ToUtf8());
    return captions;
}

int CountCaption(const CDemoDoc& doc, const char* caption)
{
    const std::vector<std::string> captions = HistoryCaptions(doc);
    return int(std::count(captions.begin(), captions.end(), caption));
}

void PostMouse(HWND wnd, UINT message, int x, int y, WPARAM keys)
{
    ::PostMessageW(wnd, message, keys, MAKELPARAM(x, y));
    testsupport::PumpPending();
}

void PostClick(HWND wnd, int x, int y)
{
    // The press is fully handled before the release is posted.
    PostMouse(wnd, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    PostMouse(wnd, WM_LBUTTONUP, x, y);
}

uint32_t PixelAt(HWND wnd, int x, int y)
{
    ::RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return testsupport::CaptureClient(wnd).At(x, y);
}

}  // namespace sidebartest
