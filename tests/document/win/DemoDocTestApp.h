// The application, MDI main frame and recording view for the document's
// command tests: a document on a fixture picture, commands sent through the
// frame's routing, and what the views and the main window were told.
#pragma once

#include "document/win/DemoDoc.h"
#include "document/win/DemoDocFrameLink.h"
#include "document/win/DemoDocShell.h"
#include "imagelib/DibImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

// An open panel's preview zoom.
class CFakePreviewZoom : public CPreviewZoom {
public:
    float m_zoom = 1.0f;
    float GetZoom() const override { return m_zoom; }
    void SetZoom(float zoom) override { m_zoom = zoom; }
};

// Records the document's notices to the main window.
class CRecordingFrameLink : public CMainFrameLink {
public:
    CPreviewZoom* m_panel = nullptr;  // the active view's panel
    std::vector<CDemoDoc*> m_added, m_removed;
    std::vector<std::pair<int, CDemoDoc*>> m_broadcasts;
    std::vector<int> m_panelsShown;
    std::vector<int> m_progress;  // what the progress display was set to
    std::function<void()> m_onProgress;  // called as the display is set

    void AddDocument(CDemoDoc* doc) override { m_added.push_back(doc); }
    void RemoveDocument(CDemoDoc* doc) override { m_removed.push_back(doc); }
    void BroadcastToBars(int code, CDemoDoc* doc) override { m_broadcasts.push_back({code, doc}); }
    void ShowPanel(int kind, int show) override { if (show) m_panelsShown.push_back(kind); }
    BOOL m_functionBarVisible = TRUE;
    BOOL IsFunctionBarVisible() override { return m_functionBarVisible; }
    CPreviewZoom* GetActivePanelZoom() override { return m_panel; }
    void SetProgress(int percent) override
    {
        m_progress.push_back(percent);
        if (m_onProgress) m_onProgress();
    }
    void Clear() { m_panel = nullptr; m_functionBarVisible = TRUE; m_added.clear(); m_removed.clear(); m_broadcasts.clear(); m_panelsShown.clear(); m_progress.clear(); m_onProgress = nullptr; }
};

// Whether a message holds an English word: two or more ASCII letters in a
// row, one of them small (a format's name, "ICO", is a name, not a word).
inline bool HasEnglishWord(const CString& text)
{
    int letters = 0;
    bool small = false;
    for (int i = 0; i <= text.GetLength(); ++i) {
        const wchar_t c = i < text.GetLength() ? text[i] : L' ';
        if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) {
            ++letters;
            small = small || c >= L'a';
            continue;
        }
        if (letters >= 2 && small) return true;
        letters = 0;
        small = false;
    }
    return false;
}

// Records the message boxes and web pages the document asks the shell for
// and answers message boxes with m_answer. Tests derive for the rest.
class CRecordingShell : public CAppShell {
public:
    struct Message {
        CString text;
        UINT type;
        CString title;
    };
    std::vector<Message> m_messages;
    std::vector<CString> m_pages;
    int m_answer = IDOK;

    int MessageBox(LPCTSTR text, UINT type, LPCTSTR title) override
    {
        m_messages.push_back({text, type, title ? CString(title) : CString()});
        return m_answer;
    }
    void OpenWebPage(LPCTSTR url) override { m_pages.push_back(url); }
};

// The state an update handler gave one command.
struct CommandState {
    bool handled = false;
    bool enabled = false;
    int check = -1;
    CString text;
};

class DemoDocTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A new document in its own child frame; with a picture, that picture is
    // opened as its background (history: "打开图片"), unchanged.
    CDemoDoc* NewDoc(const CDibImage* picture);
    // Sends the command through the main frame's routing, as a menu does.
    void Send(UINT id);
    // Asks the routing for the command's state, as a menu about to open does.
    CommandState StateOf(UINT id);
    // UpdateAllViews hints the document's view received since the last call.
    std::vector<LPARAM> TakeHints(CDemoDoc* doc);
    // Change codes broadcast since the last call.
    std::vector<int> TakeBroadcasts();
    // The documents open now, oldest first.
    static std::vector<CDemoDoc*> OpenDocuments();
    // The template that makes the test documents with their frames and views.
    static CMultiDocTemplate* Template();

    static CRecordingFrameLink s_link;
    // Set as the shell for every test; SetAppShell replaces it in a test.
    CRecordingShell m_shell;
};

// 24-bit, every pixel different and neither symmetric: a pixel that must
// move shows whether it did.
CDibImage MakeFixture(DWORD width = 7, DWORD height = 5);
// The same with an alpha plane falling from left to right.
CDibImage MakeAlphaFixture();
// The caption of the undo step the document's history stands on;
// "(none)" at none.
CString CurrentCaption(const CDemoDoc* doc);
// Whether the progress display grew from 1 % in at least `steps` steps and
// was hidden after.
::testing::AssertionResult GrewAndWasHidden(const std::vector<int>& shown, size_t steps);
// Same size, same pixels (colour and alpha).
::testing::AssertionResult SamePixelsAndAlpha(const CDibImage& a, const CDibImage& b);
