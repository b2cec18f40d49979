/*
 * Carries the program from start to exit and runs its prompts, dialogs and file commands.
 * InitInstance calls StartSession, which sets the folders, settings and texts and claims the
 * single instance, then PrepareSystem, which needs those folders, and only then loads the main
 * frame and opens files. PromptFileName, RunCallerPrompt and OnFileOpen all go through
 * RunFilePrompt, which takes its start values from a FilePromptRun and writes the choice back into
 * it. The settings read at the start live in m_settings until ExitInstance writes them.
 */
#include "DemoApp.h"

#include "AboutDlg.h"
#include "ChildFrame.h"
#include "DemoView.h"
#include "DwnUrlDlg.h"
#include "ExifDlg.h"
#include "FileDialogEx.h"
#include "FilePreviewPrompts.h"
#include "KelvaraInfoDlg.h"
#include "KvinDlg.h"
#include "MainFrame.h"
#include "PanelCloseTipDlg.h"
#include "SaveChangesDlg.h"
#include "ProgramPanels.h"
#include "WebFile.h"
#include "app/AppFolder.h"
#include "app/DocTypeTable.h"
#include "app/shell/CompanionBuffer.h"
#include "app/shell/FilePromptRules.h"
#include "app/win/LangText.h"
#include "app/win/WindowsFolders.h"
#include "dialogs/win/ToolDialogs.h"
#include "document/win/DemoDoc.h"
#include "imagelib/BlockCache.h"
#include "res/resource.h"
#include "skin/win/SystemLinkShell.h"

#include <gdiplus.h>

#include <vector>

namespace {

const wchar_t kMutexName[] = L"Tulvane";
const wchar_t kSupportPage[] = L"http://www.tulvane.com/support.htm";

// The common dialog's NUL-separated filter as the framework's "|" pairs.
CString PipeSeparated(const CString& filter)
{
    CString out = filter;
    // Runs by length and not to the first null, since the nulls inside the string are the
    // separators: text, null, pattern, null becomes text|pattern|.
    for (int i = 0; i < out.GetLength(); ++i)
        if (out.GetAt(i) == L'\0') out.SetAt(i, L'|');
    return out;
}

// The active view's document, or null.
CDemoDoc* ActiveDocument()
{
    CFrameWnd* frame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    return frame ? DYNAMIC_DOWNCAST(CDemoDoc, frame->GetActiveDocument()) : nullptr;
}

// Cuts before the last backslash, so C:\pics\a.jpg gives C:\pics without a closing slash; the
// paths built from the result add their own. A name without a backslash gives an empty string.
CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind(L'\\');
    return slash < 0 ? CString() : path.Left(slash);
}

CString ModuleFolder()
{
    wchar_t path[MAX_PATH] = {0};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return FolderOf(path);
}

CString SystemWindowsFolder()
{
    wchar_t path[MAX_PATH] = {0};
    ::GetWindowsDirectoryW(path, MAX_PATH);
    return path;
}

// Maximised unless the starter asked for a minimised or hidden window.
int StartShowCommand(int requested)
{
    // These four requests pass through unchanged; SW_SHOWNORMAL, for one, becomes
    // SW_SHOWMAXIMIZED.
    switch (requested) {
    case SW_HIDE:
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        return requested;
    default:
        return SW_SHOWMAXIMIZED;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_CLOSE_ALL, OnCloseAll)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_DOWNLOAD, OnDownloadPicture)
END_MESSAGE_MAP()

CDemoApp::CDemoApp() : CWinApp(L"Tulvane")
{
    m_nNewPictureCount = 1;
    // The application object is a global, so GDI+ is started before InitInstance runs and is shut
    // down only after ExitInstance has returned.
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr);
}

CDemoApp::~CDemoApp()
{
    if (m_gdiplusToken) Gdiplus::GdiplusShutdown(m_gdiplusToken);
}

BOOL CDemoApp::StartSession()
{
    // The program folder has to be known first: both text table paths below are built from it.
    g_strAppFolder = ModuleFolder();
    g_strWindowsFolder = SystemWindowsFolder();
    ReadSettings(SettingsFilePath(UserFolder()), m_settings);
    g_dialogText.SetFile(g_strAppFolder + L"\\FRAME.ini");
    g_dialogText.SetSection(L"HEAD");
    g_messageText.SetFile(g_strAppFolder + L"\\LANG.ini");
    g_messageText.SetSection(L"TULVANE");
    // The text tables are already set at this point because the refusal takes its words from them.
    // A refused start leaves m_bSessionStarted FALSE, which later keeps ExitInstance from writing
    // settings.
    if (!m_instance.Claim(kMutexName)) {
        MessageBox(g_messageText.GetText(L"DemoApp2"), MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    SetAppShell(this);
    m_bSessionStarted = TRUE;
    return TRUE;
}

void CDemoApp::PrepareSystem()
{
    // Writing under HKEY_LOCAL_MACHINE fails without the rights for it; the result is not looked
    // at, so the program starts all the same.
    RecordInstallation(g_strAppFolder);
    const CString user = UserFolder();
    // Must come before the presets are seeded, because a file cannot be copied into a folder that
    // does not exist yet.
    PrepareUserFolder(user);
    SeedGradientPresets(user, g_strAppFolder);
    RegisterProgramPanels();
    SetToolDialogProvider(&ProgramToolDialogs());
    // A template made earlier is kept, so calling this again does not register a second one for
    // the same documents.
    if (!m_pDocTemplate) {
        m_pDocTemplate = new CMultiDocTemplate(IDR_DEMOTYPE, RUNTIME_CLASS(CDemoDoc), RUNTIME_CLASS(CChildFrame),
                                               RUNTIME_CLASS(CDemoView));
        AddDocTemplate(m_pDocTemplate);
    }
}

BOOL CDemoApp::InitInstance()
{
    CCommandLineInfo scratch;
    ParseCommandLine(scratch);
    Enable3dControls();
    AfxOleInit();
    AfxEnableControlContainer();
    if (!StartSession()) return FALSE;
    LoadStdProfileSettings(9);
    PrepareSystem();

    CMainFrame* frame = new CMainFrame(ShowsSplash());
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) return FALSE;
    m_pMainWnd = frame;
    // Nothing is opened by the framework's own command-line processing: no
    // empty document at start, and the files are opened below.
    frame->ShowWindow(StartShowCommand(m_nCmdShow));
    frame->UpdateWindow();
    frame->DragAcceptFiles();
    // Comes last, when the document template is registered and the main window is on screen to
    // hold the opened photos.
    for (const CString& file : SplitCommandLineFiles(m_lpCmdLine)) OpenCommandLineFile(file);
    return TRUE;
}

// Taken as the prompts take it, the dots and spaces at its end dropped
// ("trail.jpg." opens trail.jpg); a name the document would refuse without
// a word is refused here with the cause.
void CDemoApp::OpenCommandLineFile(const CString& name)
{
    const CString path = FileNameAsTaken(name);
    if (!CDemoDoc::RefusesName(path)) {
        OpenDocumentFile(path);
        return;
    }
    const CString ext = CDemoDoc::GetFileExt(path);
    CString text;
    // The name is already refused here; the extension only chooses which of the two causes is
    // told.
    if (ext.IsEmpty())
        text.Format(L"没有打开“%s”：它的名字没有扩展名，看不出是哪种图片。", path);
    else
        text.Format(L"没有打开“%s”：扩展名为“.%s”的是素材或缩略图文件，不作为照片打开。", path, ext);
    MessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

int CDemoApp::ExitInstance()
{
    // Only the instance that ran writes: a refused second start leaves the
    // first one's settings alone.
    if (m_bSessionStarted) {
        const CString user = UserFolder();
        WriteSettings(SettingsFilePath(user), m_settings);
        if (IsFolder(user)) ::RemoveDirectoryW(user);  // only when empty
    }
    // A timer without a window belongs to the thread, so it is ended here by its id before the
    // application object is taken down as the shell.
    if (m_nIdleTimer) ::KillTimer(nullptr, m_nIdleTimer);
    m_nIdleTimer = 0;
    SetAppShell(nullptr);
    return CWinApp::ExitInstance();
}

BOOL CDemoApp::OnIdle(LONG lCount)
{
    // Freed picture blocks are kept for the next command; a program left
    // alone for a while returns them. Any message starts the wait again.
    if (lCount == 0) {
        // The count is 0 only at the first call of an idle spell, so later calls of the same spell
        // leave the timer running. With a delay of 30000 ms, spells that begin at 0 s and 20 s
        // bring the release at about 50 s.
        if (m_nIdleTimer) ::KillTimer(nullptr, m_nIdleTimer);
        m_nIdleTimer = ::SetTimer(nullptr, 0, m_nIdleReleaseDelay, OnIdleTimer);
    }
    return CWinApp::OnIdle(lCount);
}

void CALLBACK CDemoApp::OnIdleTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    // A timer callback has no object of its own, so the application is looked up.
    if (CDemoApp* app = dynamic_cast<CDemoApp*>(AfxGetApp())) {
        // Killing a timer does not remove a tick already in the queue. Comparing ids keeps such a
        // late tick from clearing the id of the timer that replaced it, which could then no longer
        // be killed.
        if (app->m_nIdleTimer == id) app->m_nIdleTimer = 0;
    }
    blockcache::Release();
}

namespace {

// The save quality a prompt's preview panel offers; the open prompt
// without preview has none.
template <class Prompt>
int PromptQuality(Prompt& dlg)
{
    return dlg.Panel().Quality();
}
// A plain CFileDialogEx takes this overload, since a function that is not a template wins over an
// equally good template. It gives the struct's default of 95.
int PromptQuality(CFileDialogEx&) { return FilePromptRun().jpegQuality; }

// One run of a prompt; the save prompt also reads the quality.
template <class Prompt>
BOOL RunPrompt(Prompt& dlg, FilePromptRun& run)
{
    // The prompt's structure keeps pointers into run's strings, so run must not change until
    // DoModal returns. A null title leaves the system's own caption.
    dlg.m_ofn.lpstrTitle = run.title.IsEmpty() ? nullptr : LPCTSTR(run.title);
    dlg.m_ofn.nFilterIndex = DWORD(run.filterIndex);
    if (!run.initialFolder.IsEmpty()) dlg.m_ofn.lpstrInitialDir = run.initialFolder;
    // Cancelling leaves run as it was, so the caller's start values survive.
    if (dlg.DoModal() != IDOK) return FALSE;
    run.filterIndex = int(dlg.m_ofn.nFilterIndex);
    run.jpegQuality = PromptQuality(dlg);
    // The list is rebuilt for each run, because PromptFileName may pass the same run through
    // several prompts. The first path also becomes run.name, which is all that callers wanting a
    // single file read.
    run.chosen.clear();
    for (POSITION pos = dlg.GetStartPosition(); pos;) run.chosen.push_back(dlg.GetNextPathName(pos));
    if (run.chosen.empty()) return FALSE;
    run.name = run.chosen.front();
    return TRUE;
}

}  // namespace

BOOL CDemoApp::RunFilePrompt(FilePromptRun& run)
{
    const DWORD flags = run.flags | (run.multiSelect ? OFN_ALLOWMULTISELECT : 0);
    const LPCTSTR extension = run.defaultExtension.IsEmpty() ? nullptr : LPCTSTR(run.defaultExtension);
    // Chooses one of three dialog classes: the plain one for either direction, or a preview one
    // for opening or for saving. RunPrompt treats them alike, and PromptQuality hides the
    // difference in their panels.
    if (!run.preview) {
        CFileDialogEx dlg(run.open, extension, run.name, flags, run.filter, AfxGetMainWnd());
        return RunPrompt(dlg, run);
    }
    if (run.open) {
        CFileOpenPre dlg(TRUE, extension, run.name, flags, run.filter, AfxGetMainWnd());
        return RunPrompt(dlg, run);
    }
    CFileSavePre dlg(FALSE, extension, run.name, flags, run.filter, AfxGetMainWnd());
    // The picture has to be handed over before RunPrompt, which does not return until the prompt
    // is closed.
    dlg.Panel().ShowFirst(run.picture);
    return RunPrompt(dlg, run);
}

// Opening asks once. Saving repeats the prompt until the name is free, its replacement is
// confirmed, or the prompt is cancelled. The name is written only when the answer is TRUE.
BOOL CDemoApp::PromptFileName(CString& name, UINT, DWORD flags, BOOL open, int* type)
{
    const int proposed = ProposedPromptType(type);
    FilePromptRun run;
    run.open = open;
    run.filter = PipeSeparated(BuildFileFilter(open));
    run.filterIndex = InitialFilterIndex(proposed, open);
    run.defaultExtension = PromptDefaultExtension(proposed);
    if (open) {
        run.title = g_messageText.GetText(L"DemoApp10");
        run.flags = flags | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
        // Until a prompt has been confirmed the start is the program folder; after that the folder
        // stays empty and the system chooses.
        if (!m_bPromptConfirmed) run.initialFolder = g_strAppFolder;
        if (!RunFilePrompt(run)) return FALSE;
        name = run.name;
        // The prompt counts its filters from 1 and the conversion takes a count from 0, so the
        // first filter is passed as 0.
        if (type) {
            *type = FilterIndexToType(run.filterIndex - 1, TRUE);
            m_bPromptConfirmed = TRUE;
        }
        return TRUE;
    }

    run.title = g_messageText.GetText(L"DemoApp11");
    run.picture = m_pPromptPicture;
    // The overwrite question is asked here about the name the file will
    // really get, after the chosen format has set its extension; the system
    // would ask about the typed name.
    run.flags = (flags | OFN_HIDEREADONLY) & ~DWORD(OFN_OVERWRITEPROMPT);
    SplitProposedPath(name, run.initialFolder, run.name);
    for (;;) {
        if (!RunFilePrompt(run)) return FALSE;
        CString chosen = run.name;
        int chosenType = proposed;
        // A caller that passes no type gets the path just as the prompt returned it; otherwise the
        // chosen format may change the path, and everything below works on the changed one.
        if (type) {
            const SaveChoice choice = ChooseSavedFormat(chosen, FilterIndexToType(run.filterIndex - 1, FALSE));
            chosen = choice.path;
            chosenType = choice.type;
        }
        CString question;
        question.Format(g_messageText.GetText(L"DemoApp12"), chosen);
        // A path that is not an existing file is accepted without the question. For an existing
        // one the No button is the default, so a stray Enter does not replace the file.
        if (!IsFile(chosen) || MessageBox(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES) {
            name = chosen;
            if (type) *type = chosenType;
            m_nPromptJpegQuality = BYTE(run.jpegQuality);
            m_bPromptConfirmed = TRUE;
            return TRUE;
        }
        // After a No the prompt opens again on the refused name, extension included, and run still
        // holds the filter picked last, so the user only has to change what was wrong.
        SplitProposedPath(chosen, run.initialFolder, run.name);
    }
}

BOOL CDemoApp::PromptOpenFile(CString& path, const CString& title, const CString& filter,
                              const CString& defaultExtension, DWORD flags, BOOL preview)
{
    return RunCallerPrompt(path, TRUE, title, filter, defaultExtension, flags, preview);
}

BOOL CDemoApp::PromptSaveFile(CString& path, const CString& title, const CString& filter, DWORD flags)
{
    return RunCallerPrompt(path, FALSE, title, filter, CString(), flags, FALSE);
}

BOOL CDemoApp::RunCallerPrompt(CString& path, BOOL open, const CString& title, const CString& filter,
                               const CString& defaultExtension, DWORD flags, BOOL preview)
{
    // The filter index keeps its default of 1, so the caller's first filter is the one selected.
    // The path is changed only after OK.
    FilePromptRun run;
    run.preview = preview;
    run.open = open;
    run.title = title;
    run.filter = filter;
    run.defaultExtension = defaultExtension;
    run.flags = flags;
    // An open prompt starts in the folder the caller passes.
    if (open) run.initialFolder = path;
    if (!RunFilePrompt(run)) return FALSE;
    path = run.name;
    return TRUE;
}

int CDemoApp::GetWebFile(LPCTSTR agentName, LPCTSTR server, int port, LPCTSTR remotePath)
{
    return FetchWebFile(agentName, server, port, remotePath, g_strAppFolder, m_webLimits);
}

void CDemoApp::ShowExifDialog(CDibImageJPG* image)
{
    CExifDlg dlg(AfxGetMainWnd());
    dlg.SetJpegImage(image);
    dlg.DoModal();
}

void CDemoApp::ShowPanelCloseTip()
{
    CPanelCloseTipDlg::ShowIfWanted(m_settings, SettingsFilePath(UserFolder()), AfxGetMainWnd());
}

void CDemoApp::OpenSupportPage() { OpenWebPage(kSupportPage); }

void CDemoApp::OpenQuickGuide() { OpenWebPage(g_strAppFolder + L"\\quickhelp\\quickhelp.htm"); }

void CDemoApp::OpenWebPage(LPCTSTR url)
{
    SystemLinkShell system(SW_SHOWMAXIMIZED);
    const int result = OpenLink(system, url);
    if (!LinkOpened(result)) MessageBox(LinkFailureText(result), MB_ICONEXCLAMATION | MB_OK);
}

void CDemoApp::ShowCompanionInfo()
{
    CKelvaraInfoDlg dlg(AfxGetMainWnd());
    dlg.DoModal();
}

CString CDemoApp::CompanionBufferPath() const { return CompanionBufferFolder(WindowsFolder()); }

int CDemoApp::AskSaveChanges(const CString& photoName)
{
    CSaveChangesDlg dlg(photoName, AfxGetMainWnd());
    // The caller gets the identifier of the button that ended the dialog, not a yes or no.
    return int(dlg.DoModal());
}

BOOL CDemoApp::AskCompanionPictures(std::vector<CompanionPicture>& pictures)
{
    CKvinDlg dlg(AfxGetMainWnd(), CompanionBufferPath());
    // Cancelling leaves the caller's list untouched.
    if (dlg.DoModal() != IDOK) return FALSE;
    pictures = dlg.m_pictures;
    return TRUE;
}

void CDemoApp::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.DoModal();
}

void CDemoApp::OnFileOpen()
{
    FilePromptRun run;
    run.open = TRUE;
    run.multiSelect = TRUE;
    run.title = g_messageText.GetText(L"DemoApp9");
    run.filter = PipeSeparated(BuildFileFilter(TRUE));
    run.flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    if (GetOpenDocumentCount() > 0) {
        CDemoDoc* doc = ActiveDocument();
        // The prompt starts beside the active photo. A photo without a source path leaves the
        // folder empty, and the system chooses.
        if (doc && !doc->m_strSourcePath.IsEmpty()) run.initialFolder = FolderOf(doc->m_strSourcePath);
    }
    if (!RunFilePrompt(run)) return;
    for (const CString& path : run.chosen) OpenDocumentFile(path);
}

void CDemoApp::OnCloseAll()
{
    // A modal dialog may work on one of the photos: it ends first.
    if (!m_pMainWnd) return;
    const CCloseScope close(m_pMainWnd->m_hWnd, WM_COMMAND, ID_FILE_CLOSE_ALL);
    if (!close.Runs()) return;
    // Collected first: each close takes its document out of the list.
    std::vector<CDocument*> docs;
    for (POSITION t = GetFirstDocTemplatePosition(); t;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(t);
        for (POSITION d = docTemplate->GetFirstDocPosition(); d;) docs.push_back(docTemplate->GetNextDoc(d));
    }
    for (CDocument* doc : docs) {
        if (!doc->SaveModified()) return;
        doc->OnCloseDocument();
    }
}

BOOL CDemoApp::RunDownloadDialog(CString& address, std::vector<BYTE>& bytes)
{
    CDwnUrlDlg dlg(AfxGetMainWnd());
    dlg.m_limits = m_webLimits;
    if (dlg.DoModal() != IDOK) return FALSE;
    address = dlg.m_strAddress;
    // Swapping hands the downloaded bytes over without copying them; the dialog is about to go and
    // has no more use for them.
    bytes.swap(dlg.m_bytes);
    return TRUE;
}

void CDemoApp::OnDownloadPicture()
{
    CString address;
    std::vector<BYTE> bytes;
    // A cancelled dialog, an empty download or a missing template ends the command without a
    // message.
    if (!RunDownloadDialog(address, bytes) || bytes.empty() || !m_pDocTemplate) return;
    // Decoded before any document is made: an error page or a damaged file
    // leaves no empty window. The format comes from the address's extension,
    // else from the bytes.
    const DWORD type = DWORD(CDemoDoc::ExtToDocType(CDemoDoc::GetFileExt(address)));
    // A type taken from the extension that fails is followed by one try with 0. When the type is 0
    // already, that would only repeat the first try, so it is skipped. The first picture and the
    // further frames share this rule.
    const auto decode = [&](CDibImage& picture) {
        return picture.Decode(bytes.data(), DWORD(bytes.size()), type) ||
               (type != 0 && picture.Decode(bytes.data(), DWORD(bytes.size()), 0));
    };
    CDibImage first;
    if (!decode(first) || !first.IsValid()) {
        MessageBox(g_messageText.GetText(L"DlgURL10"), MB_OK | MB_ICONSTOP);
        return;
    }
    if (!OpenPictureDocument(m_pDocTemplate, first, address)) return;
    const int frames = int(first.GetNumFrames());
    // A single picture is complete here; the question below is only for files with more frames.
    if (frames <= 1) return;
    CString question;
    question.Format(g_messageText.GetText(L"DlgURL11"), frames);
    if (MessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    const int slash = address.ReverseFind(L'\\');
    const CString name = slash < 0 ? address : address.Mid(slash + 1);
    // Frame 0 is already open as the first document, so the loop begins at 1. The frame is
    // selected before decoding because each pass decodes the same bytes into a fresh picture.
    for (int i = 1; i < frames; ++i) {
        CDibImage picture;
        picture.SetFrame(i);
        // A frame that cannot be decoded is passed over and the ones after it are still opened.
        if (!decode(picture) || !picture.IsValid()) continue;
        CString title;
        // Titles count from 1 while frames count from 0: a file of 3 frames adds [2] and [3]. A
        // frame passed over leaves a gap, so the number still tells its place in the file.
        title.Format(L"[%d] %s", i + 1, name);
        OpenPictureDocument(m_pDocTemplate, picture, title);
    }
}
