#include "win/AfxWin.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

// The system dialog ends itself (and fills its record) on its OK and Cancel.
void CCommonDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    Default();
}

void CCommonDialog::OnCancel() { Default(); }

// ------------------------------------------------------------- CFileDialog ---

namespace {
// Room for a long multiple selection.
const size_t kFileBufferChars = 32768;
// The longest path a file can have, its closing NUL left out.
const int kMostPathChars = MAX_PATH - 1;

bool IsSlash(wchar_t ch) { return ch == L'\\' || ch == L'/'; }

// The names typed into a prompt's name box: each quoted one of a multiple
// selection, else the whole text.
std::vector<CString> TypedNames(const CString& text) {
    int open = text.Find(L'"');
    if (open < 0) return {text};
    std::vector<CString> names;
    while (open >= 0) {
        const int close = text.Find(L'"', open + 1);
        if (close < 0) {
            names.push_back(text.Mid(open + 1));
            break;
        }
        names.push_back(text.Mid(open + 1, close - open - 1));
        open = text.Find(L'"', close + 1);
    }
    return names;
}

// Where the last part of a typed name starts.
int LastPartStart(const CString& name) { return std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/')) + 1; }

// A name with a wildcard in its last part: the prompt shows the files it
// matches.
bool IsFilterPattern(const CString& name) { return name.Mid(LastPartStart(name)).FindOneOf(L"*?") >= 0; }

// The typed name as the prompt completes it: a last part without an
// extension gets the one the prompt adds.
CString WithAddedExtension(const CString& name, const CString& addedExt) {
    const int lastPart = LastPartStart(name);
    const bool bare = !addedExt.IsEmpty() && name.GetLength() > lastPart && name.Find(L'.', lastPart) < 0;
    return bare ? name + L"." + addedExt : name;
}

// The path a name makes in the folder: a path from a drive or a share stands
// alone, one from the root takes the folder's drive ("C:"), any other is
// joined to the folder.
CString PathInFolder(const CString& name, const CString& folder) {
    const int n = name.GetLength();
    const bool fromDrive = n >= 2 && name[1] == L':';
    const bool fromShare = n >= 2 && IsSlash(name[0]) && IsSlash(name[1]);
    if (n > 0 && IsSlash(name[0]) && !fromShare) return folder.Left(2) + name;
    if (fromDrive || fromShare || folder.IsEmpty()) return name;
    return folder + (IsSlash(folder[folder.GetLength() - 1]) ? L"" : L"\\") + name;
}

// "png" for "*.png;*.apng": the first extension of a filter's pattern;
// empty for one with a wildcard in it ("*.*").
CString FirstExtensionOf(const CString& pattern) {
    const CString first = pattern.SpanExcluding(L";");
    const CString ext = first.Mid(2);
    return first.Left(2) == L"*." && !ext.IsEmpty() && ext.FindOneOf(L"*?") < 0 ? ext : CString();
}
}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_ofn(), m_bOpenFileDialog(bOpenFileDialog), m_prompt(*this),
      m_fileBuffer(kFileBufferChars, L'\0') {
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.hInstance = AfxGetInstanceHandle();
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = (DWORD)m_fileBuffer.size();
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = MAX_PATH;
    m_ofn.Flags = dwFlags | OFN_ENABLEHOOK | OFN_EXPLORER;
    m_ofn.lpfnHook = &CFileDialog::HookProc;
    m_ofn.lCustData = (LPARAM)this;
    if (lpszFileName) wcsncpy(m_fileBuffer.data(), lpszFileName, m_fileBuffer.size() - 1);
    if (lpszDefExt) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt.c_str();
    }
    if (lpszFilter) {
        m_strFilter = lpszFilter;
        for (wchar_t& ch : m_strFilter)
            if (ch == L'|') ch = L'\0';
        m_strFilter.push_back(L'\0');
        m_ofn.lpstrFilter = m_strFilter.c_str();
    }
}

// The added panel becomes this object's window; the system dialog around
// it, the prompt's.
UINT_PTR CALLBACK CFileDialog::HookProc(HWND hDlg, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG) return 0;
    CFileDialog* pDlg = (CFileDialog*)((OPENFILENAMEW*)lParam)->lCustData;
    if (pDlg) pDlg->m_prompt.SubclassWindow(::GetParent(hDlg));
    return AttachAtInit(pDlg, hDlg);
}

INT_PTR CFileDialog::DoModal() {
    const INT_PTR result = RunSystemDialog(m_ofn.hwndOwner, m_ofn.lCustData, [this] {
        return m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    });
    if (m_prompt.m_hWnd) m_prompt.UnsubclassWindow();
    return result;
}

BOOL CFileDialog::CPromptWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDOK && !m_dialog.TypedNamesCanBeFiles()) return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

CString CFileDialog::AddedExtension() const {
    if (m_strDefExt.empty()) return CString();
    const LRESULT chosen = ::SendDlgItemMessageW(m_prompt.m_hWnd, cmb1, CB_GETCURSEL, 0, 0);
    // The filter is pairs of text and pattern, each ending with a NUL.
    const wchar_t* item = m_strFilter.c_str();
    for (LRESULT i = 0; chosen >= 0 && *item && i < 2 * chosen + 1; ++i) item += wcslen(item) + 1;
    const CString ext = chosen >= 0 && *item ? FirstExtensionOf(item) : CString();
    return ext.IsEmpty() ? CString(m_strDefExt.c_str()) : ext;
}

BOOL CFileDialog::TypedNamesCanBeFiles() {
    const HWND hPrompt = m_prompt.m_hWnd;
    HWND hName = ::GetDlgItem(hPrompt, cmb13);
    if (!hName) hName = ::GetDlgItem(hPrompt, edt1);
    if (!hName) return TRUE;
    std::wstring typed(size_t(::GetWindowTextLengthW(hName)) + 1, L'\0');
    ::GetWindowTextW(hName, &typed[0], int(typed.size()));
    wchar_t folder[MAX_PATH * 4] = {};
    if (::SendMessageW(hPrompt, CDM_GETFOLDERPATH, (WPARAM)_countof(folder), (LPARAM)folder) <= 0) folder[0] = 0;
    const CString addedExt = AddedExtension();
    const std::vector<CString> names = TypedNames(typed.c_str());
    int longest = 0;
    FileNameCheck fault;
    for (const CString& name : names) {
        longest = std::max(longest, PathInFolder(WithAddedExtension(FileNameAsTaken(name), addedExt), folder).GetLength());
        if (IsFilterPattern(name)) continue;
        // The folder the prompt is in holds files already: only the name is
        // asked, as the prompt completes it; one of only dots and spaces stays
        // empty however it is completed.
        if (fault.fault == FileNameFault::kNone) fault = CheckFileName(WithAddedExtension(name, addedExt));
        if (fault.fault == FileNameFault::kNone) fault = CheckFileName(name);
    }
    CString text;
    if (longest > kMostPathChars)
        text.Format(L"文件名太长：连同所在的文件夹共 %d 个字符，超过了文件路径最多 %d 个字符的限制。\n"
                    L"请换一个短一些的文件名，或选一个路径短一些的文件夹。",
                    longest, kMostPathChars);
    else
        text = FileNameFaultText(fault);
    if (text.IsEmpty()) {
        if (names.size() == 1 && !IsFilterPattern(names[0]) && FileNameAsTaken(names[0]) != names[0])
            ::SetWindowTextW(hName, FileNameAsTaken(names[0]));
        return TRUE;
    }
    {
        CModalScope scope(hPrompt);
        AfxShowMessageBox(hPrompt, text, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
    }
    ::SetFocus(hName);
    return FALSE;
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const OFNOTIFYW* n = (const OFNOTIFYW*)lParam;
    switch (n->hdr.code) {
    case CDN_INITDONE: OnInitDone(); return TRUE;
    case CDN_SELCHANGE: OnFileNameChange(); return TRUE;
    case CDN_FOLDERCHANGE: OnFolderChange(); return TRUE;
    case CDN_TYPECHANGE: OnTypeChange(); return TRUE;
    case CDN_FILEOK: {
        // The dialog reads the refusal from the panel's message result.
        BOOL refuse = OnFileNameOK();
        ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, refuse);
        *pResult = refuse;
        return TRUE;
    }
    default: return CCommonDialog::OnNotify(wParam, lParam, pResult);
    }
}

CString CFileDialog::GetPathName() const {
    if (m_hWnd && (m_ofn.Flags & OFN_EXPLORER)) {
        HWND hParent = ::GetParent(m_hWnd);
        wchar_t path[MAX_PATH * 4] = {};
        LRESULT n = ::SendMessageW(hParent, CDM_GETFILEPATH, (WPARAM)_countof(path), (LPARAM)path);
        if (n > 0) return CString(path);
    }
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const {
    CString path = GetPathName();
    int n = path.ReverseFind(L'\\');
    return n < 0 ? path : path.Mid(n + 1);
}

CString CFileDialog::GetFileExt() const {
    CString name = GetFileName();
    int n = name.ReverseFind(L'.');
    return n < 0 ? CString() : name.Mid(n + 1);
}

CString CFileDialog::GetFileTitle() const {
    CString name = GetFileName();
    int n = name.ReverseFind(L'.');
    return n < 0 ? name : name.Left(n);
}

CString CFileDialog::GetNextPathName(POSITION& pos) const {
    const wchar_t* p = (const wchar_t*)pos;
    const wchar_t* buf = m_ofn.lpstrFile;
    if (!p || !buf) {
        pos = nullptr;
        return CString();
    }
    const wchar_t* firstEnd = buf + wcslen(buf);
    // One name (or no multiple selection): the buffer is the whole path.
    if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT) || firstEnd[1] == 0) {
        pos = nullptr;
        return CString(buf);
    }
    // Several: the folder, then the names, each NUL-terminated.
    if (p == buf) p = firstEnd + 1;
    const wchar_t* next = p + wcslen(p) + 1;
    pos = *next ? (POSITION)next : nullptr;
    CString folder(buf);
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != L'\\') folder += L'\\';
    return folder + p;
}

// ------------------------------------------------------------ CColorDialog ---

COLORREF* CColorDialog::GetSavedCustomColors() {
    static COLORREF custom[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return custom;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd), m_cc() {
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags | CC_ENABLEHOOK;
    m_cc.lpfnHook = &CColorDialog::HookProc;
    m_cc.lCustData = (LPARAM)this;
    m_cc.rgbResult = clrInit;
    if (clrInit != 0) m_cc.Flags |= CC_RGBINIT;
}

UINT_PTR CALLBACK CColorDialog::HookProc(HWND hDlg, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG) return 0;
    return AttachAtInit((CColorDialog*)((CHOOSECOLORW*)lParam)->lCustData, hDlg);
}

INT_PTR CColorDialog::DoModal() {
    return RunSystemDialog(m_cc.hwndOwner, m_cc.lCustData, [this] { return ::ChooseColorW(&m_cc); });
}

void CColorDialog::SetCurrentColor(COLORREF clr) {
    static const UINT kSetRgb = ::RegisterWindowMessageW(SETRGBSTRINGW);
    if (m_hWnd) SendMessage(kSetRgb, 0, (LPARAM)clr);
}

// ------------------------------------------------------------- CFontDialog ---

CFontDialog::CFontDialog(LPLOGFONTW lplfInitial, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_cf(), m_lf(), m_pCallerFont(lplfInitial) {
    m_cf.lStructSize = sizeof(m_cf);
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = dwFlags | CF_ENABLEHOOK;
    m_cf.lpfnHook = &CFontDialog::HookProc;
    m_cf.lCustData = (LPARAM)this;
    if (lplfInitial) {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
}

UINT_PTR CALLBACK CFontDialog::HookProc(HWND hDlg, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG) return 0;
    return AttachAtInit((CFontDialog*)((CHOOSEFONTW*)lParam)->lCustData, hDlg);
}

INT_PTR CFontDialog::DoModal() {
    const INT_PTR result = RunSystemDialog(m_cf.hwndOwner, m_cf.lCustData, [this] { return ::ChooseFontW(&m_cf); });
    if (result == IDOK && m_pCallerFont) *m_pCallerFont = m_lf;
    return result;
}
