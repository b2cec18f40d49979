// What the document asks of the application shell: the file prompt, the
// counter of pictures made in the program, the web fetch, the shell's
// dialogs, message boxes, the system font dialog and web pages. The shell
// replaces the defaults, which run the plain system services.
#pragma once

#include "framework/Afx.h"

#include <vector>

class CDibImage;
class CDibImageJPG;

// The companion program's buffer holds no more pictures than this.
constexpr int kMaxCompanionPictures = 4095;

// One picture of the companion program's buffer.
struct CompanionPicture {
    CString path;
    CString name;
    BOOL ticked = FALSE;
};

class CAppShell {
public:
    virtual ~CAppShell() = default;
    // The open or save prompt; on OK the chosen path, its extension that of
    // the chosen format, and the format id. The default cancels.
    virtual BOOL PromptFileName(CString& name, UINT titleStringId, DWORD flags, BOOL open, int* type);
    // The open prompt, with or without preview, with the caller's title,
    // filter ("text|patterns|" pairs, the first selected), default
    // extension and flags, starting in the folder path holds on entry (empty:
    // the system's choice); TRUE with the chosen path. The default cancels.
    virtual BOOL PromptOpenFile(CString& path, const CString& title, const CString& filter,
                                const CString& defaultExtension, DWORD flags, BOOL preview);
    // The plain save prompt with the caller's title, filter and flags; TRUE
    // with the chosen path. The default cancels.
    virtual BOOL PromptSaveFile(CString& path, const CString& title, const CString& filter, DWORD flags);
    // HTTP GET of one file into the program folder: the status, 0 without a
    // connection. The default has no connection.
    virtual int GetWebFile(LPCTSTR agentName, LPCTSTR server, int port, LPCTSTR remotePath);
    virtual void ShowExifDialog(CDibImageJPG* image);
    // The tip shown before a panel is closed by its close box, while the
    // user still wants it. The default shows nothing.
    virtual void ShowPanelCloseTip();
    virtual void ShowCompanionInfo();
    // The companion buffer's pictures with their ticks; FALSE on Cancel.
    virtual BOOL AskCompanionPictures(std::vector<CompanionPicture>& pictures);
    virtual void OpenSupportPage();
    virtual void OpenQuickGuide();
    // Shell "open", maximised.
    virtual void OpenWebPage(LPCTSTR url);
    // A message box over the window the user works in (a modal dialog over
    // the main window owns it); without a title the application's own (the
    // framework's message box).
    virtual int MessageBox(LPCTSTR text, UINT type, LPCTSTR title = nullptr);
    // Before a changed photo closes: IDYES save it, IDNO don't, IDCANCEL
    // keep it open. The default asks in a message box.
    virtual int AskSaveChanges(const CString& photoName);
    // The system font dialog (screen fonts, effects); TRUE with the choice.
    virtual BOOL AskFont(LOGFONT& font, COLORREF& color);

    int m_nNewPictureCount = 0;
    // The JPEG quality chosen in the last confirmed save prompt; the saving
    // document gives it to its own picture (never the active document's).
    BYTE m_nPromptJpegQuality = 95;
    // The picture the save prompt shows while no file is chosen, set by the
    // caller around the prompt; null for none.
    CDibImage* m_pPromptPicture = nullptr;
};

// The question asked before a changed photo of that name closes.
CString SaveChangesQuestion(const CString& photoName);

// The message keys of the version check's answers.
struct VersionCheckTexts {
    LPCTSTR unreachable;
    LPCTSTR notFound[2];  // the server has no version file
    LPCTSTR noInstalled;  // no installed version file
    LPCTSTR newer[2];
    LPCTSTR upToDate;
};

// Fetches the maker's version file through the shell and compares it with
// the installed one, telling the user; a newer version opens the upgrade page.
void RunVersionCheck(const VersionCheckTexts& texts);

// The application sets its shell at start-up; NULL puts back the defaults.
void SetAppShell(CAppShell* shell);
CAppShell& GetAppShell();
