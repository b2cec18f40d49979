/*
 * Runs the shell's folder browser with an added edit box and returns the path held in that box.
 * BrowseCallback builds the box once the browser is up, and afterwards copies tree selections into
 * it. The subclassed browser window reports typing to OnPathTyped and holds back OK until OnOk
 * accepts the path. The result is m_path, whichever way it was entered; m_accepted tells DoModal
 * whether OK went through.
 */
#include "PathDialog.h"

#include "WinFolders.h"
#include "app/win/LangText.h"
#include "dialogs/FolderPath.h"

namespace {

// The path messages: "%s\n\n%s\n\n%s" of a text, the path and a second text.
CString PathMessage(const wchar_t* before, const CString& path, const wchar_t* after)
{
    CString text;
    // The path is an argument and not part of the format, so a folder named "50%s" is shown
    // literally. The casts are needed because Format is variadic.
    text.Format(L"%s\n\n%s\n\n%s", (LPCWSTR)g_messageText.GetText(before), (LPCWSTR)path,
                (LPCWSTR)g_messageText.GetText(after));
    return text;
}

class CWinPathPrompts : public PathPrompts {
public:
    explicit CWinPathPrompts(HWND owner) : m_owner(owner) {}
    bool AskCreate(const CString& path) override
    {
        return AfxShowMessageBox(m_owner, PathMessage(L"PathDialog1", path, L"PathDialog2"), AfxGetAppName(),
                                 MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    void ShowError(int error, const CString& path) override
    {
        // The prompts' own words for a name that cannot be on a disk.
        if (error == PATH_NOT_A_NAME) {
            AfxShowMessageBox(m_owner, FileNameFaultText(CheckFileName(path), NameKind::kFolder), AfxGetAppName(),
                              MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        const wchar_t* const texts[][2] = {{L"PathDialog3", L"PathDialog4"},
                                           {L"PathDialog5", L"PathDialog6"},
                                           {L"PathDialog7", L"PathDialog8"}};
        // Row 1 serves every code other than PATH_ILL_FORMED and PATH_IS_FILE.
        const auto& text = texts[error == PATH_ILL_FORMED ? 0 : error == PATH_IS_FILE ? 2 : 1];
        AfxShowMessageBox(m_owner, PathMessage(text[0], path, text[1]), AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
    }

private:
    HWND m_owner;
};

}  // namespace

// The two flags keep a null argument apart from an empty string, which the CString members cannot
// do. m_browse holds pointers to m_prompt's text and to this object, so the prompt must not change
// and the object must not be copied or moved before DoModal.
CPathDialog::CPathDialog(const wchar_t* caption, const wchar_t* prompt, const wchar_t* initialFolder, CWnd* parent)
    : m_caption(caption), m_prompt(prompt), m_initialFolder(initialFolder), m_hasCaption(caption != nullptr),
      m_hasInitialFolder(initialFolder != nullptr), m_parent(parent), m_subclass(*this)
{
    m_browse.lpszTitle = m_prompt;
    m_browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
    m_browse.lpfn = BrowseCallback;
    m_browse.lParam = (LPARAM)this;
}

int CPathDialog::CheckPath(const wchar_t* path, BOOL checkOnly)
{
    CWinPathFolders folders;
    return ::CheckPath(path, checkOnly, folders);
}

// The :: matters: without it the name finds this member, which would call itself without end.
BOOL CPathDialog::ValidatePathComponent(const wchar_t* name) { return ::ValidatePathComponent(name); }

int CPathDialog::ConfirmCreatePath(const wchar_t* path, HWND owner)
{
    CWinPathFolders folders;
    CWinPathPrompts prompts(owner);
    return ::ConfirmCreatePath(path, folders, prompts);
}

int CPathDialog::DoModal()
{
    IMalloc* allocator = nullptr;
    if (FAILED(::SHGetMalloc(&allocator)) || !allocator) return -1;
    m_accepted = 0;
    m_browse.pszDisplayName = m_displayName;
    m_browse.hwndOwner = AfxGetSafeOwner(m_parent);
    LPITEMIDLIST chosen = nullptr;
    {
        CModalScope scope(m_browse.hwndOwner, &m_subclass);
        chosen = ::SHBrowseForFolderW(&m_browse);
    }
    // The item list only has to be freed. It names the tree's selection, which can differ from a
    // typed path, so neither the result nor the path comes from it.
    if (chosen) allocator->Free(chosen);
    allocator->Release();
    if (m_subclass.m_hWnd) m_subclass.UnsubclassWindow();
    m_browser = nullptr;
    return m_accepted ? IDOK : -1;
}

int CALLBACK CPathDialog::BrowseCallback(HWND hwnd, UINT message, LPARAM lParam, LPARAM data)
{
    CPathDialog* dialog = reinterpret_cast<CPathDialog*>(data);
    if (message == BFFM_INITIALIZED) {
        // Stored before OnInitialized, whose selection message can bring a BFFM_SELCHANGED that
        // already needs m_browser.
        dialog->m_browser = hwnd;
        dialog->OnInitialized(hwnd);
    } else if (message == BFFM_SELCHANGED) {
        dialog->OnSelectionChanged(reinterpret_cast<LPCITEMIDLIST>(lParam));
    }
    return 0;
}

void CPathDialog::OnInitialized(HWND browser)
{
    if (m_hasCaption) ::SetWindowTextW(browser, m_caption);
    // Subclassed before the edit box exists, so that its change notices reach
    // CBrowserWnd::OnCommand from the start.
    m_subclass.SubclassWindow(browser);
    if (HWND status = ::GetDlgItem(browser, IDC_BROWSE_STATUS)) ::ShowWindow(status, SW_HIDE);
    // The edit box sits over the tree's width, its bottom 4 pixels above the tree.
    RECT tree = {};
    if (HWND treeWnd = ::GetDlgItem(browser, IDC_BROWSE_TREE)) {
        ::GetWindowRect(treeWnd, &tree);
        ::MapWindowPoints(nullptr, browser, reinterpret_cast<POINT*>(&tree), 2);
    }
    // With the tree's top at 60, the box runs from 33 to 56. It must exist before the starting
    // folder is selected below, because that selection fills it.
    HWND edit = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                  tree.left, tree.top - 27, tree.right - tree.left, 23, browser,
                                  (HMENU)(INT_PTR)IDC_BROWSE_PATH, AfxGetInstanceHandle(), nullptr);
    ::SendMessageW(edit, WM_SETFONT, ::SendMessageW(browser, WM_GETFONT, 0, 0), TRUE);
    CString start = m_initialFolder;
    if (!m_hasInitialFolder) {
        wchar_t current[MAX_PATH] = {};
        ::GetCurrentDirectoryW(MAX_PATH, current);
        start = current;
    }
    ::SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, (LPARAM)(LPCWSTR)start);
}

// The second character decides: "C:\Photos" has a colon there and passes, "\\server\share" has a
// backslash and is dropped. An emptied path also disables OK, until something is typed.
void CPathDialog::OnSelectionChanged(LPCITEMIDLIST item)
{
    wchar_t path[MAX_PATH] = {};
    // Only a drive path counts; a network or virtual folder empties the box.
    if (!item || !::SHGetPathFromIDListW(item, path) || path[1] != L':') path[0] = 0;
    m_path = path;
    EnableOk(!m_path.IsEmpty());
    ::SendMessageW(m_browser, BFFM_SETSTATUSTEXTW, 0, (LPARAM)path);
    ::SetDlgItemTextW(m_browser, IDC_BROWSE_PATH, path);
}

// Any text enables OK; whether it is a usable path is checked only when OK is pressed.
void CPathDialog::OnPathTyped()
{
    wchar_t text[kMaxFolderPath + 1] = {};
    ::GetDlgItemTextW(m_browser, IDC_BROWSE_PATH, text, kMaxFolderPath + 1);
    m_path = text;
    EnableOk(!m_path.IsEmpty());
}

bool CPathDialog::OnOk()
{
    // The whole text, so that a path too long is refused rather than cut.
    HWND edit = ::GetDlgItem(m_browser, IDC_BROWSE_PATH);
    const int length = ::GetWindowTextLengthW(edit);
    // One more character than the length leaves room for the terminator, and gives an empty box a
    // valid buffer too. Assigning through c_str() drops that extra character again.
    std::wstring text((size_t)length + 1, L'\0');
    ::GetWindowTextW(edit, &text[0], length + 1);
    m_path = text.c_str();
    // A declined creation counts like an error: the browser stays open with the focus back in the
    // box.
    if (ConfirmCreatePath(m_path, m_browser) != 0) {
        ::SetFocus(edit);
        return false;
    }
    m_accepted = 1;
    return true;
}

void CPathDialog::EnableOk(bool enable) { ::SendMessageW(m_browser, BFFM_ENABLEOK, 0, enable ? 1 : 0); }

BOOL CPathDialog::CBrowserWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_BROWSE_PATH && HIWORD(wParam) == EN_CHANGE) {
        m_dialog.OnPathTyped();
        return TRUE;
    }
    // OK goes on to the browser only for a path that can be used.
    if (LOWORD(wParam) == IDOK && !m_dialog.OnOk()) return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}
