// The tool dialog tests' surroundings: the application object (which
// records the framework's message boxes), the program folder's texts and
// skins, a shell that records messages and answers the file prompts, and
// documents on pictures whose pixels say where they came from.
#pragma once

#include "document/win/DemoDoc.h"
#include "document/win/DemoDocFrameLink.h"
#include "document/win/DemoDocShell.h"
#include "imagelib/DibImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace dialogtest {

// The paper the dialogs' sheets and previews start from.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Texts of the framework's message boxes (range and number messages) since
// the last Take.
std::vector<CString> TakeFrameworkMessages();

// Records messages (answered with m_answer) and answers the save and open
// prompts with the paths set, or cancels without one.
class CRecordingShell : public CAppShell {
public:
    std::vector<CString> m_messages;
    int m_answer = IDYES;
    CString m_savePath, m_openPath;
    DWORD m_saveFlags = 0;
    CString m_saveTitle, m_saveFilter;
    CString m_openExtension;
    DWORD m_openFlags = 0;
    BOOL m_openPreview = FALSE;

    int MessageBox(LPCTSTR text, UINT, LPCTSTR) override
    {
        m_messages.push_back(text);
        return m_answer;
    }
    BOOL PromptSaveFile(CString& path, const CString& title, const CString& filter, DWORD flags) override
    {
        m_saveTitle = title;
        m_saveFilter = filter;
        m_saveFlags = flags;
        path = m_savePath;
        return !m_savePath.IsEmpty();
    }
    BOOL PromptOpenFile(CString& path, const CString&, const CString&, const CString& defaultExtension, DWORD flags,
                        BOOL preview) override
    {
        m_openExtension = defaultExtension;
        m_openFlags = flags;
        m_openPreview = preview;
        path = m_openPath;
        return !m_openPath.IsEmpty();
    }
};

// The main window's open documents as the test sets them, and the pictures
// it was asked to open as new documents.
class CRecordingFrameLink : public CMainFrameLink {
public:
    std::vector<CDemoDoc*> m_open;
    CDemoDoc* m_active = nullptr;
    std::vector<CDibImage> m_opened;
    std::vector<BOOL> m_highlights;  // the active view's layer framing, as switched

    void AddDocument(CDemoDoc*) override {}
    void RemoveDocument(CDemoDoc*) override {}
    void BroadcastToBars(int, CDemoDoc*) override {}
    void ShowPanel(int, int) override {}
    BOOL IsFunctionBarVisible() override { return TRUE; }
    CPreviewZoom* GetActivePanelZoom() override { return nullptr; }
    std::vector<CDemoDoc*> GetOpenDocuments() override { return m_open; }
    void OpenImageAsDocument(const CDibImage* image) override { m_opened.push_back(*image); }
    CDemoDoc* GetActiveDemoDoc() override { return m_active; }
    void ShowLayerHighlight(BOOL on) override { m_highlights.push_back(on); }
};

// Runs the round once to settle caches, then three times more, and
// compares the process's GDI objects before and after those three.
::testing::AssertionResult LeavesNoGdiObjects(const std::function<void()>& round);

// 24-bit, every pixel different.
CDibImage MakePicture(DWORD width = 24, DWORD height = 16);
// Same size and pixels (colour and alpha).
::testing::AssertionResult SamePixels(const CDibImage& a, const CDibImage& b);

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A document holding the picture as its background layer.
    CDemoDoc* NewDoc(const CDibImage& picture);
    static CString LatestCaption(const CDemoDoc* doc);
    static CImageLayer* Background(const CDemoDoc* doc);

    // Edit and control helpers on a modeless dialog.
    static void Type(CWnd& dialog, int id, const wchar_t* text);
    // The edit's notice that the user left it.
    static void Leave(CWnd& dialog, int id);
    static CString TextOf(CWnd& dialog, int id);
    static void Click(CWnd& dialog, int id);
    static void Select(CWnd& dialog, int id, int index);

    CRecordingShell m_shell;
    CRecordingFrameLink m_link;
    std::vector<std::unique_ptr<CDemoDoc>> m_docs;
};

}  // namespace dialogtest
