// Commands that leave the document's own world: the external effect
// program, the version check, the companion import, the shell's dialogs and
// web pages.
#include "DemoDoc.h"

#include "DemoDocCommandIds.h"
#include "DemoDocShell.h"
#include "DemoDocToolDialogs.h"
#include "app/AppFolder.h"
#include "app/WholeNumber.h"
#include "app/win/FirstLineFile.h"
#include "app/win/LangText.h"
#include "app/win/WindowsFolders.h"
#include "document/ImageLoader.h"
#include "imagelib/DibFormat.h"
#include "imagelib/DibImage.h"
#include "imagelib/DibImageJPG.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The maker's pages and the server of the version file.
const wchar_t kVersionServer[] = L"www.tulvane.com";
const wchar_t kHomePage[] = L"http://www.tulvane.com/";
const wchar_t kUserLoginPage[] = L"http://www.tulvane.com/user/login.htm";
const wchar_t kMaterialsPage[] = L"http://www.tulvane.com/download/frames.htm";

const struct {
    UINT id;
    const wchar_t* url;
} kWebPages[] = {
    {ID_WEB_HOME, kHomePage},
    {ID_WEB_USER_LOGIN, kUserLoginPage},
    {ID_WEB_MATERIALS, kMaterialsPage},
};

// Characters of the companion program's path in the registry.
constexpr DWORD kCompanionPathLength = 260;
// How long the wait for the external program's result sleeps between tries.
constexpr DWORD kResultPollMs = 1000;

CString Text(LPCTSTR key) { return g_messageText.GetText(key); }

CString JoinedText(LPCTSTR first, LPCTSTR second) { return Text(first) + L"\n" + Text(second); }

struct HandleCloser {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// The external effect program and its two hand-off files in the per-user
// folder; empty when the Windows folder is unknown.
struct ExternalEffectFiles {
    CString program, picture, result;
};

ExternalEffectFiles GetExternalEffectFiles()
{
    const CString windows = WindowsFolder();
    if (windows.IsEmpty()) return {};
    const CString user = UserFolder();
    return {windows + L"\\QZPLUS.exe", user + L"\\qzpluspic.bmp", user + L"\\qzpluspicout.bmp"};
}

// Opens for reading and writing only once the writer has closed the file.
bool ResultIsReady(const CString& path)
{
    const HANDLE file = ::CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(file);
    return true;
}

// Waits, without processing messages, until the result file is ready; ends
// too when the program has exited without writing it.
bool WaitForResult(HANDLE process, const CString& result)
{
    for (;;) {
        if (ResultIsReady(result)) return true;
        if (::WaitForSingleObject(process, kResultPollMs) != WAIT_TIMEOUT) return ResultIsReady(result);
    }
}

// Starts the program with its path as the command line; the path is quoted
// so that a folder with spaces cannot start another program.
UniqueHandle StartProgram(const CString& program)
{
    CString commandLine;
    commandLine.Format(L"\"%s\"", (LPCTSTR)program);
    std::vector<wchar_t> buffer(commandLine.GetString(), commandLine.GetString() + commandLine.GetLength() + 1);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(program, buffer.data(), nullptr, nullptr, TRUE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                          &startup, &process))
        return nullptr;
    ::CloseHandle(process.hThread);
    return UniqueHandle(process.hProcess);
}

// The main window is hidden while the external program works and comes back
// however the wait ends.
class CHiddenMainWindow {
public:
    CHiddenMainWindow() : m_window(AfxGetMainWnd())
    {
        if (m_window) m_window->ShowWindow(SW_HIDE);
    }
    ~CHiddenMainWindow()
    {
        if (m_window) m_window->ShowWindow(SW_SHOW);
    }
    CHiddenMainWindow(const CHiddenMainWindow&) = delete;
    CHiddenMainWindow& operator=(const CHiddenMainWindow&) = delete;

private:
    CWnd* m_window;
};

// The new document of the external program's result; a result that cannot
// be read makes none.
void OpenExternalResult(CDocTemplate* docTemplate, const CString& result)
{
    CDibImage image;
    if (image.Load(result.GetString(), kDibBmp)) OpenPictureDocument(docTemplate, image, Text(L"DemoDoc80"));
}

// The yes/no box of a companion program that is not installed; Yes opens
// the maker's home page.
void OfferCompanionProgram()
{
    const CString text = Text(L"DemoDoc631") + L"\n\n" + Text(L"DemoDoc632") + L"\n" + Text(L"DemoDoc633");
    if (GetAppShell().MessageBox(text, MB_YESNO | MB_ICONINFORMATION, Text(L"DemoDoc64")) == IDYES)
        GetAppShell().OpenWebPage(kHomePage);
}

struct RegKeyCloser {
    void operator()(HKEY key) const { ::RegCloseKey(key); }
};

enum class CompanionKey { Missing, NoPath, Found };

// The companion program's path as the registry holds it.
CompanionKey ReadCompanionPath(CString& path)
{
    HKEY raw = nullptr;
    // Reading is all the import needs; asking for write rights would make
    // the key look missing to an ordinary user.
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Kelvara", 0, KEY_QUERY_VALUE, &raw) != ERROR_SUCCESS)
        return CompanionKey::Missing;
    std::unique_ptr<std::remove_pointer_t<HKEY>, RegKeyCloser> key(raw);
    wchar_t buffer[kCompanionPathLength + 1] = {0};
    DWORD type = 0, size = kCompanionPathLength * sizeof(wchar_t);
    if (::RegQueryValueExW(key.get(), L"isrun", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return CompanionKey::NoPath;
    path = buffer;
    return CompanionKey::Found;
}

bool HasExif(const CDibImageJPG* image) { return image && image->m_exif.isExif; }

}  // namespace

void CDemoDoc::OnExternalEffect()
{
    const ExternalEffectFiles files = GetExternalEffectFiles();
    if (files.program.IsEmpty() || !IsFile(files.program)) {
        GetAppShell().MessageBox(Text(L"DemoDoc79"), MB_ICONSTOP);
        return;
    }
    CDibImage* image = GetBackgroundImage();
    if (!image || !image->Save(files.picture.GetString(), kDibBmp)) return;
    // A result left by an earlier run must not be taken for this one's.
    ::DeleteFileW(files.result);
    {
        CHiddenMainWindow hidden;
        UniqueHandle process = StartProgram(files.program);
        if (process && WaitForResult(process.get(), files.result)) OpenExternalResult(GetDocTemplate(), files.result);
    }
    ::DeleteFileW(files.picture);
    ::DeleteFileW(files.result);
}

void RunVersionCheck(const VersionCheckTexts& texts)
{
    CAppShell& shell = GetAppShell();
    const int status = shell.GetWebFile(L"Tulvane", kVersionServer, 80, L"qzversion.txt");
    if (status == 0) {
        shell.MessageBox(Text(texts.unreachable), MB_ICONSTOP);
        return;
    }
    if (status == 404) {
        shell.MessageBox(JoinedText(texts.notFound[0], texts.notFound[1]), MB_ICONSTOP);
        return;
    }
    // Another status still compares: a version file of an earlier check may be there.
    CString remote, installed;
    ReadFirstLine(g_strAppFolder + L"\\qzversion.txt", remote);
    if (!ReadFirstLine(g_strAppFolder + L"\\vertxt.ver", installed)) {
        shell.MessageBox(Text(texts.noInstalled), MB_ICONSTOP);
        return;
    }
    if (LeadingNumber(installed) < LeadingNumber(remote)) {
        shell.MessageBox(JoinedText(texts.newer[0], texts.newer[1]), MB_ICONINFORMATION);
        shell.OpenWebPage(kUserLoginPage);
    } else {
        shell.MessageBox(Text(texts.upToDate), MB_ICONINFORMATION);
    }
}

void CDemoDoc::OnVersionCheck()
{
    RunVersionCheck({L"DemoDoc55", {L"DemoDoc561", L"DemoDoc562"}, L"DemoDoc57", {L"DemoDoc581", L"DemoDoc582"},
                     L"DemoDoc59"});
}

void CDemoDoc::OnCompanionImport() { RunCompanionImport(); }

void CDemoDoc::RunCompanionImport()
{
    CString program;
    const CompanionKey key = ReadCompanionPath(program);
    if (key == CompanionKey::NoPath) {
        GetAppShell().MessageBox(Text(L"DemoDoc61"), MB_ICONINFORMATION);
        return;
    }
    if (key == CompanionKey::Missing || !IsFile(program)) {
        OfferCompanionProgram();
        return;
    }
    std::vector<CompanionPicture> pictures;
    if (!GetAppShell().AskCompanionPictures(pictures)) return;
    if (pictures.size() > size_t(kMaxCompanionPictures)) pictures.resize(kMaxCompanionPictures);
    for (const CompanionPicture& picture : pictures)
        if (picture.ticked) ImportCompanionPicture(picture.path, picture.name);
}

void CDemoDoc::OnCompanionInfo() { GetAppShell().ShowCompanionInfo(); }

void CDemoDoc::OnBatchJpeg() { GetToolDialogProvider().RunDialog(ToolDialogRequest{IDD_TOOL_PIC_TO_ALL}); }

void CDemoDoc::OnExifView()
{
    CDibImageJPG* image = m_layers.GetExifImage();
    if (HasExif(image)) GetAppShell().ShowExifDialog(image);
}

void CDemoDoc::OnUpdateExifView(CCmdUI* pCmdUI) { pCmdUI->Enable(HasExif(m_layers.GetExifImage())); }

void CDemoDoc::OnWebPage(UINT nID)
{
    const auto page =
        std::find_if(std::begin(kWebPages), std::end(kWebPages), [nID](const auto& p) { return p.id == nID; });
    if (page != std::end(kWebPages)) GetAppShell().OpenWebPage(page->url);
}

void CDemoDoc::OnSupportPage() { GetAppShell().OpenSupportPage(); }

void CDemoDoc::OnQuickGuide() { GetAppShell().OpenQuickGuide(); }
