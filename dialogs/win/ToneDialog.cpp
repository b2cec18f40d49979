/*
 * Carries out everything the tone dialogs have in common, with ids, text keys and file details
 * read from the row given to the constructor. Commands from the controls reach the editor through
 * the virtual Editor calls, while m_preview holds the picture being changed. SetImage belongs
 * before the dialog opens and reports whether a backup exists. OK then applies the editor through
 * m_preview.Commit, and Cancel restores through it.
 */
#include "ToneDialog.h"

#include "ToolDialogLook.h"
#include "ToolFilePrompts.h"
#include "app/win/LangText.h"
#include "document/win/DemoDoc.h"
#include "res/resource.h"

// The row is kept by reference and so has to outlive the dialog.
CToneDialog::CToneDialog(const ToneDialogRow& row, CWnd* pParent) : CZTDialog(row.dialogId, pParent), m_row(row) {}

bool CToneDialog::SetImage(CDibImage* image) { return m_preview.SetImage(image); }

void CToneDialog::SetDocument(CDemoDoc* document) { m_preview.SetDocument(document); }

void CToneDialog::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TOOL_TEXT1, m_group);
    DDX_Control(pDX, m_row.resetId, m_reset);
    DDX_Control(pDX, m_row.saveId, m_save);
    DDX_Control(pDX, m_row.loadId, m_load);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Control(pDX, m_row.channelId, m_channels);
    // The derived class owns the editor, and this attaches it to its control. PrepareEditor runs
    // afterwards.
    DDX_Control(pDX, m_row.editorId, Editor());
}

BOOL CToneDialog::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    SetKeyedTexts(*this, {{0, m_row.captionKey},
                          {IDC_TOOL_TEXT1, m_row.groupKey},
                          {IDOK, m_row.okKey},
                          {IDCANCEL, m_row.cancelKey},
                          {m_row.resetId, m_row.resetKey},
                          {m_row.saveId, m_row.saveKey},
                          {m_row.loadId, m_row.loadKey}});
    SkinToolButtons({&m_reset, &m_save, &m_load, &m_ok, &m_cancel});
    m_channels.SetLeftAlign(TRUE);
    FillListFromStrings(m_channels,
                        {IDS_TOOL_CHANNEL_RGB, IDS_TOOL_CHANNEL_RED, IDS_TOOL_CHANNEL_GREEN, IDS_TOOL_CHANNEL_BLUE});
    PrepareEditor();
    return TRUE;
}

// The control ids are known only from the row at run time, so they are compared here and not
// listed in a static message map.
BOOL CToneDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == m_row.channelId && code == CBN_SELCHANGE) {
        // The list index is the channel number: 0 is RGB, then 1 red, 2 green and 3 blue, in the
        // order OnInitDialog fills them.
        EditorSetChannel(m_channels.GetCurSel());
        return TRUE;
    }
    if (code == BN_CLICKED) {
        if (id == m_row.resetId) return OnReset(), TRUE;
        if (id == m_row.saveId) return OnSave(), TRUE;
        if (id == m_row.loadId) return OnLoad(), TRUE;
    }
    return CZTDialog::OnCommand(wParam, lParam);
}

void CToneDialog::OnReset()
{
    // A combo box sends no CBN_SELCHANGE for SetCurSel, so EditorSetChannel is not reached this
    // way and the editor is reset by its own call.
    m_channels.SetCurSel(0);
    EditorReset();
    m_preview.Redraw();
}

void CToneDialog::OnSave()
{
    CString path;
    if (!AskSavePath(path, m_row.saveTitleKey, m_row.saveFilterKey, m_row.extension)) return;
    if (!EditorSave(path)) ShowFileMessage(L"DlgToolFile1", path);
}

void CToneDialog::OnLoad()
{
    CString path;
    if (!AskOpenPath(path, m_row.loadTitleKey, m_row.loadFilterKey, L"", FALSE)) return;
    if (!EditorLoad(path)) {
        ShowFileMessage(L"DlgToolFile2", path);
        return;
    }
    // The list follows an editor that goes back to RGB on loading. For the other kind the chosen
    // channel stays selected.
    if (m_row.loadShowsMaster) m_channels.SetCurSel(0);
}

void CToneDialog::OnOK()
{
    // The editor's settings are applied from a source picture into a separate copy, so the source
    // stays unchanged while it is read.
    m_preview.Commit(m_row.undoCaption,
                     [this](const CDibImage& source, CDibImage& copy) { EditorApply(source, copy); });
    EndDialog(IDOK);
}

void CToneDialog::OnCancel()
{
    // The picture is restored first, so that the redraw shows it without the preview.
    m_preview.Restore();
    m_preview.Redraw();
    EndDialog(IDCANCEL);
}
