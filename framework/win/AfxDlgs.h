// The system's common dialogs as framework dialogs: CFileDialog (open with
// multiple selection, save; the explorer-style dialog's added panel is the
// object's own window, so a template of the resources can add controls and
// handlers, as the prompts with preview do; a typed name whose full path
// cannot fit, or that cannot be a file on a disk, is refused before the
// system dialog takes it), CColorDialog and
// CFontDialog.
#pragma once

#include "win/AfxDialog.h"

#include <commdlg.h>

#include <string>
#include <vector>

// A dialog run by a system function: its own OK and Cancel buttons end it.
class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd) { m_pParentWnd = pParentWnd; }
    void OnOK() override;
    void OnCancel() override;

protected:
    // Runs the system function show(): the owner and this object's address
    // go into its structure first, and the object lets go of the dialog
    // window afterwards; IDOK when show() said OK, else IDCANCEL.
    template <typename Show>
    INT_PTR RunSystemDialog(HWND& owner, LPARAM& custData, Show show)
    {
        owner = PreModal();
        custData = (LPARAM)this;
        m_bModal = TRUE;
        BOOL ok = FALSE;
        {
            CModalScope scope(owner, this);
            ok = show();
        }
        if (m_hWnd) UnsubclassWindow();  // only when the system kept the window
        PostModal();
        m_nModalResult = ok ? IDOK : IDCANCEL;
        return m_nModalResult;
    }
    // The hooks' answer to WM_INITDIALOG: the dialog window becomes the
    // object's window from here on.
    static UINT_PTR AttachAtInit(CCommonDialog* pDlg, HWND hDlg)
    {
        return pDlg && pDlg->SubclassWindow(hDlg) ? pDlg->OnInitDialog() : 0;
    }
};

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    OPENFILENAMEW m_ofn;

    // lpszFilter: pairs of "text|pattern|", ending with "|".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;

    // While the dialog is up: the current choice; afterwards: the chosen one.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // The chosen names one by one (several with OFN_ALLOWMULTISELECT).
    POSITION GetStartPosition() const { return m_ofn.lpstrFile && *m_ofn.lpstrFile ? (POSITION)m_ofn.lpstrFile : nullptr; }
    CString GetNextPathName(POSITION& pos) const;

    // Notifications of the explorer-style dialog.
    virtual BOOL OnFileNameOK() { return FALSE; }  // TRUE keeps the dialog open
    virtual void OnInitDone() {}
    virtual void OnFileNameChange() {}
    virtual void OnFolderChange() {}
    virtual void OnTypeChange() {}

protected:
    // The system dialog around the panel. Its own OK copies the folder and a
    // typed name into a buffer of MAX_PATH with no check and runs over it
    // with a longer path, and takes a device's name for a file that exists
    // (and then waits on the device), so its OK goes on only for names that
    // fit and can be files.
    class CPromptWnd : public CWnd {
    public:
        explicit CPromptWnd(CFileDialog& dialog) : m_dialog(dialog) {}

    protected:
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    private:
        CFileDialog& m_dialog;
    };

    BOOL m_bOpenFileDialog;
    CPromptWnd m_prompt;
    std::wstring m_strFilter;  // NUL-separated
    std::wstring m_strDefExt;
    std::vector<wchar_t> m_fileBuffer;
    wchar_t m_szFileTitle[MAX_PATH] = {};

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    static UINT_PTR CALLBACK HookProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
    // FALSE, after telling the user over the prompt, when a typed name with
    // the prompt's folder makes a path longer than a file can have, or
    // cannot be a file (CheckFileName). A name the system would take without
    // the dots and spaces at its end is put in the box as it takes it, so
    // that the prompt adds the chosen type's extension to what is written.
    // A name with a wildcard is a filter the system applies: only its length
    // is asked.
    BOOL TypedNamesCanBeFiles();
    // The extension the prompt adds to a name without one: the chosen
    // type's, else the default one; none without a default.
    CString AddedExtension() const;
};

class CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    CHOOSECOLORW m_cc;

    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // While the dialog is up: makes clr the current colour.
    void SetCurrentColor(COLORREF clr);
    // The sixteen custom colours, kept for the whole run.
    static COLORREF* GetSavedCustomColors();

protected:
    static UINT_PTR CALLBACK HookProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
};

class CFontDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFontDialog)
public:
    CHOOSEFONTW m_cf;
    LOGFONTW m_lf;  // the font the dialog works on

    // The dialog starts from lplfInitial when given; on OK the chosen font is
    // copied back into it (Cancel leaves it alone). The starting colour of
    // CF_EFFECTS goes into m_cf.rgbColors.
    explicit CFontDialog(LPLOGFONTW lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cf.rgbColors; }

protected:
    LPLOGFONTW m_pCallerFont;
    static UINT_PTR CALLBACK HookProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
};
