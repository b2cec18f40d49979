// The panel the open and save prompts add beside the system's file list: a
// live preview of the file chosen in the list (one decode per newly chosen
// file, looked at on every tick of a short timer; when saving, the picture
// being saved until then) and, when saving, the JPEG quality list while the
// chosen type is one that uses it. CFileOpenPre and CFileSavePre each hold
// one and pass their messages to it.
#pragma once

#include "framework/win/AfxWin.h"
#include "imagectrls/win/EffectPreviewWnd.h"

class CFilePreviewPanel {
public:
    enum {
        kTimerId = 5,
        kPreviewId = 1115,
        kQualityListId = 1404,
        kQualityLabelId = 1082,
        kPreviewLabelId = 1083,
        kSeparatorId = 1084,
    };

    void Exchange(CDataExchange* pDX, BOOL withSeparator);
    // The picture the preview shows from the start, until a chosen file is
    // previewed; null for none.
    void ShowFirst(CDibImage* picture) { m_pFirst = picture; }
    // Texts, the quality list (hidden when opening) and the timer.
    void Init(CWnd& panel, BOOL open);
    // Previews the dialog's current choice when it changed.
    void Tick(const CFileDialog& dialog);
    // Shows the quality list and its label only while the chosen file type
    // may save a JPEG (nothing else uses it).
    void ShowQualityFor(const OPENFILENAMEW& ofn);
    void OnQualityChosen();
    void OnQualityTyped();
    // The save prompt's layout from the panel's client rectangle.
    void Layout(const CRect& client);

    const CString& LastPreviewedPath() const { return m_strLastPath; }
    CEffectPreviewWnd& Preview() { return m_preview; }
    CComboBox& QualityList() { return m_qualityList; }
    BYTE Quality() const { return m_nQuality; }

private:
    CEffectPreviewWnd m_preview;
    CComboBox m_qualityList;
    CStatic m_qualityLabel;
    CStatic m_previewLabel;
    CStatic m_separator;
    CString m_strLastPath;
    CDibImage* m_pFirst = nullptr;
    BYTE m_nQuality = 95;
};
