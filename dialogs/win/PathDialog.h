// CPathDialog: the shell's folder browser with an edit box above its tree
// in which a folder path can be typed. On OK the typed path is checked: an
// ill-formed one is refused, a missing folder is created on the user's
// word, and the browser stays open until the path can be used.
#pragma once

#include "framework/win/AfxWin.h"

#include <shlobj.h>

class CPathDialog {
public:
    // The browser's folder tree and status text, and the edit box added above them.
    enum { IDC_BROWSE_TREE = 14145, IDC_BROWSE_STATUS = 14147, IDC_BROWSE_PATH = 14148 };

    CPathDialog(const wchar_t* caption, const wchar_t* prompt, const wchar_t* initialFolder, CWnd* parent = nullptr);

    // IDOK once OK accepted a path; -1 otherwise.
    int DoModal();
    CString GetPathName() const { return m_path; }

    // The path grammar over the real disk (see dialogs/FolderPath.h).
    static int CheckPath(const wchar_t* path, BOOL checkOnly);
    static BOOL ValidatePathComponent(const wchar_t* name);
    // 0 when the path may be used, -1 when the user declined creating it,
    // else the error after its message was shown over `owner`.
    static int ConfirmCreatePath(const wchar_t* path, HWND owner = nullptr);

private:
    // The browser window, subclassed for its OK button and the edit box.
    class CBrowserWnd : public CWnd {
    public:
        explicit CBrowserWnd(CPathDialog& dialog) : m_dialog(dialog) {}

    protected:
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    private:
        CPathDialog& m_dialog;
    };

    static int CALLBACK BrowseCallback(HWND hwnd, UINT message, LPARAM lParam, LPARAM data);
    void OnInitialized(HWND browser);
    void OnSelectionChanged(LPCITEMIDLIST item);
    void OnPathTyped();
    bool OnOk();
    void EnableOk(bool enable);

    CString m_caption;
    CString m_prompt;
    CString m_initialFolder;
    bool m_hasCaption;
    bool m_hasInitialFolder;
    CWnd* m_parent;
    CString m_path;
    BROWSEINFOW m_browse = {};
    wchar_t m_displayName[MAX_PATH] = {};
    HWND m_browser = nullptr;
    int m_accepted = 0;
    CBrowserWnd m_subclass;
};
