// CColorLevelDlg: the levels editor over the photo's display copy, with
// channel choice, reset, ".clv" presets and one undo step "色阶调节".
#pragma once

#include "ToneDialog.h"
#include "imagectrls/win/LevelHistogramCtrl.h"

class CColorLevelDlg : public CToneDialog {
public:
    explicit CColorLevelDlg(CWnd* pParent = nullptr);

    bool SetImage(CDibImage* image) override;
    void SetDocument(CDemoDoc* document) override;

    CLevelHistogramCtrl& GetEditor() { return m_editor; }

protected:
    CWnd& Editor() override { return m_editor; }
    void EditorSetChannel(int channel) override { m_editor.SetChannel(channel); }
    void EditorReset() override { m_editor.ResetLevels(); }
    BOOL EditorSave(const CString& path) override { return m_editor.SaveLevels(path); }
    BOOL EditorLoad(const CString& path) override { return m_editor.LoadLevels(path); }
    void EditorApply(const CDibImage& source, CDibImage& destination) override
    {
        m_editor.ApplyLevels(&source, &destination);
    }

private:
    CLevelHistogramCtrl m_editor;
};
