// CDemoApp: the program's one application object. It starts GDI+, reads the
// per-user settings, points the text tables at their files, refuses a second
// instance, records the program in the registry, prepares the per-user
// folder, registers the photo document template, creates the main window and
// opens the files of the command line; at exit it writes the settings back.
// It is also the shell the document asks for prompts and message boxes.
#pragma once

#include "app/shell/AppSettings.h"
#include "app/shell/win/AppStartup.h"
#include "app/shell/win/WebRequest.h"
#include "document/win/DemoDocShell.h"
#include "framework/win/AfxWin.h"

#include <vector>

// One run of the open or save prompt: what it starts with, what was chosen.
struct FilePromptRun {
    BOOL open = TRUE;
    BOOL multiSelect = FALSE;
    CString title;
    CString filter;         // "text|pattern|" pairs
    CString initialFolder;  // "" for the system's choice
    CString name;           // in: the proposed name; out: the chosen path
    CString defaultExtension;
    DWORD flags = 0;
    int filterIndex = 1;  // 1-based, in and out
    int jpegQuality = 95;  // out: the save prompt's choice
    BOOL preview = TRUE;   // FALSE: the prompt without preview (and, saving, without quality)
    CDibImage* picture = nullptr;  // saving: the picture the preview shows until a file is chosen
    std::vector<CString> chosen;  // every chosen path, in the prompt's order
};

class CDemoApp : public CWinApp, public CAppShell {
public:
    CDemoApp();
    ~CDemoApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // Every idle spell starts the wait after which the picture blocks kept
    // for reuse go back to the system.
    BOOL OnIdle(LONG lCount) override;

    // CAppShell
    BOOL PromptFileName(CString& name, UINT titleStringId, DWORD flags, BOOL open, int* type) override;
    BOOL PromptOpenFile(CString& path, const CString& title, const CString& filter, const CString& defaultExtension,
                        DWORD flags, BOOL preview) override;
    BOOL PromptSaveFile(CString& path, const CString& title, const CString& filter, DWORD flags) override;
    // Saves the file in the program folder (see FetchWebFile).
    int GetWebFile(LPCTSTR agentName, LPCTSTR server, int port, LPCTSTR remotePath) override;
    void ShowExifDialog(CDibImageJPG* image) override;
    void ShowPanelCloseTip() override;
    void OpenSupportPage() override;
    // The program folder's "quickhelp\quickhelp.htm".
    void OpenQuickGuide() override;
    // The shell's "open", else the browser registered for web pages; when
    // neither opens it the user is told why, never left without an answer.
    void OpenWebPage(LPCTSTR url) override;
    void ShowCompanionInfo() override;
    // The skinned question with the photo's name.
    int AskSaveChanges(const CString& photoName) override;
    BOOL AskCompanionPictures(std::vector<CompanionPicture>& pictures) override;

    const CAppSettings& Settings() const { return m_settings; }
    CAppSettings& Settings() { return m_settings; }
    CMultiDocTemplate* DocTemplate() const { return m_pDocTemplate; }

    afx_msg void OnAppAbout();
    afx_msg void OnFileOpen();
    // Every photo closes in turn, a changed one after its question; Cancel
    // there keeps it and the ones after it open.
    afx_msg void OnCloseAll();
    // Downloads a picture by its address and opens it as a new document, and
    // its further frames as documents of their own when the user wants.
    afx_msg void OnDownloadPicture();

protected:
    // Runs the system's prompt; TRUE on OK with run.name and run.chosen
    // filled. Tests answer in its place.
    virtual BOOL RunFilePrompt(FilePromptRun& run);
    // A prompt with the caller's title, filter and flags; TRUE with the path.
    BOOL RunCallerPrompt(CString& path, BOOL open, const CString& title, const CString& filter,
                         const CString& defaultExtension, DWORD flags, BOOL preview);
    // Runs the download dialog; TRUE with the address and the bytes.
    // Tests answer in its place.
    virtual BOOL RunDownloadDialog(CString& address, std::vector<BYTE>& bytes);
    // The companion program's buffer folder on the Windows drive.
    virtual CString CompanionBufferPath() const;
    // Whether the main window is created with its splash.
    virtual BOOL ShowsSplash() const { return TRUE; }

    // Start-up up to the main window: folders, settings, texts and the
    // single instance; FALSE when another instance runs (the user was told).
    BOOL StartSession();
    // The recorded program, the per-user folder and the document template.
    void PrepareSystem();

    CMultiDocTemplate* m_pDocTemplate = nullptr;
    ULONG_PTR m_gdiplusToken = 0;
    CAppSettings m_settings;
    CSingleInstance m_instance;
    BOOL m_bSessionStarted = FALSE;
    BOOL m_bPromptConfirmed = FALSE;
    // How long the program stays untouched before it gives its kept picture
    // blocks back, and the thread timer that waits for it.
    UINT m_nIdleReleaseDelay = 30000;
    UINT_PTR m_nIdleTimer = 0;
    // How long a web fetch may wait and how much it may take.
    WebLimits m_webLimits;

private:
    static void CALLBACK OnIdleTimer(HWND, UINT, UINT_PTR, DWORD);
    // A name of the command line opened as the prompts take it, or refused
    // with the cause.
    void OpenCommandLineFile(const CString& name);

    DECLARE_MESSAGE_MAP()
};
