// CCurveDlg: the curves editor over the photo's display copy, with channel
// choice, reset, ".cur" presets and one undo step "曲线调节".
#pragma once

#include "ToneDialog.h"
#include "imagectrls/win/CurveCtrl.h"

class CCurveDlg : public CToneDialog {
public:
    explicit CCurveDlg(CWnd* pParent = nullptr);

    CCurveCtrl& GetEditor() { return m_editor; }

protected:
    CWnd& Editor() override { return m_editor; }
    void EditorSetChannel(int channel) override { m_editor.SetChannel(channel); }
    void EditorReset() override { m_editor.ResetCurves(); }
    BOOL EditorSave(const CString& path) override { return m_editor.SaveCurves(path); }
    BOOL EditorLoad(const CString& path) override { return m_editor.LoadCurves(path); }
    void EditorApply(const CDibImage& source, CDibImage& destination) override
    {
        m_editor.ApplyCurves(&source, &destination);
    }
    void PrepareEditor() override;

private:
    CCurveCtrl m_editor;
};
