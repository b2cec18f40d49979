// The levels and curves dialogs' shared body: a tone editor over the
// display copy with a channel list, reset, preset save and load, and the
// live-preview OK and Cancel. CColorLevelDlg and CCurveDlg are this body
// with their row (ids, keys, file extension, undo caption) and their
// editor's calls.
#pragma once

#include "LivePreview.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinStateCombo.h"
#include "skin/win/ZTDialog.h"
#include "skin/win/ZTGroupBox.h"

class CDocument;

struct ToneDialogRow {
    UINT dialogId;
    // Keys of the caption and of the group box and buttons.
    const wchar_t* captionKey;
    const wchar_t* groupKey;
    const wchar_t* okKey;
    const wchar_t* cancelKey;
    const wchar_t* resetKey;
    const wchar_t* saveKey;
    const wchar_t* loadKey;
    int resetId, saveId, loadId, channelId, editorId;
    const wchar_t* extension;
    const wchar_t* saveFilterKey;
    const wchar_t* saveTitleKey;
    const wchar_t* loadFilterKey;
    const wchar_t* loadTitleKey;
    const wchar_t* undoCaption;
    bool loadShowsMaster;  // loading returns the editor to the RGB channel
};

class CToneDialog : public CZTDialog {
public:
    // False when the backup could not be made.
    virtual bool SetImage(CDibImage* image);
    virtual void SetDocument(CDemoDoc* document);

    // The channel list (for inspection).
    CSkinStateCombo& GetChannelList() { return m_channels; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    CToneDialog(const ToneDialogRow& row, CWnd* pParent);

    // The editor's own calls.
    virtual CWnd& Editor() = 0;
    virtual void EditorSetChannel(int channel) = 0;
    virtual void EditorReset() = 0;
    virtual BOOL EditorSave(const CString& path) = 0;
    virtual BOOL EditorLoad(const CString& path) = 0;
    virtual void EditorApply(const CDibImage& source, CDibImage& destination) = 0;
    // After OnInitDialog's common part: what the editor needs of the window.
    virtual void PrepareEditor() {}

    CLivePreview m_preview;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnReset();
    void OnSave();
    void OnLoad();

    const ToneDialogRow& m_row;
    CZTGroupBox m_group;
    CSkinButton m_reset, m_save, m_load, m_ok, m_cancel;
    CSkinStateCombo m_channels;
};
