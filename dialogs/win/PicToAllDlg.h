// CPicToAllDlg: "JPG格式批量转换", converts every picture of a folder into a
// JPEG copy of at most the typed size in another folder. The conversion
// runs on worker threads while the dialog shows how many pictures are done;
// closing it stops after the pictures in hand. At the end a message says
// that the run ended, or that nothing was converted, and names every
// picture that was not converted and why.
#pragma once

#include "dialogs/EditCoupling.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"

#include <memory>

class CPicToAllDlg : public CZTDialog {
public:
    explicit CPicToAllDlg(CWnd* pParent = nullptr);
    ~CPicToAllDlg() override;

    BOOL OnInitDialog() override;
    // The close button (id 1, "取消"): ends the dialog, a conversion first.
    void OnOK() override;
    void OnCancel() override;

    // Whether a conversion is under way.
    bool IsConverting() const;

    // Timer 989 starts the conversion; the progress timer shows it.
    enum { TIMER_CONVERT = 989, TIMER_PROGRESS = 990, kProgressMs = 200 };

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnBrowseSource();
    afx_msg void OnBrowseDestination();
    afx_msg void OnLockClicked();
    afx_msg void OnWidthChanged();
    afx_msg void OnHeightChanged();
    afx_msg void OnStart();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    class Run;
    void Browse(int editId, const wchar_t* captionKey, const wchar_t* promptKey);
    void Couple(int typedId, int otherId, int typedUnit, int otherUnit, const wchar_t* unitText);
    // Asked once when copies would take the names of files in the
    // destination: replace them all (yes), keep both (no) or stop (cancel).
    bool AskAboutExistingCopies(const CString& source, const CString& destination);
    void StartConversion();
    void ShowProgress();
    void FinishConversion();
    // Stops a running conversion and waits for the pictures in hand.
    void StopConversion();

    int m_nMaxWidth = 0;
    int m_nMaxHeight = 0;
    bool m_bKeepExisting = false;
    EditCoupling m_coupling;
    std::unique_ptr<Run> m_run;

    CTransparentStatic m_explanation, m_sourceLabel, m_destinationLabel, m_sizeLabel, m_widthLabel, m_heightLabel,
        m_progressLabel, m_progress;
    CSkinButton m_browseSource, m_browseDestination, m_start, m_close;
    CSkinCheckBox m_lock;
};
