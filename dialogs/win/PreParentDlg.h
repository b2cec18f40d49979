// CPreParentDlg: "打印预览", the print layout. The user picks a printer,
// paper, orientation and copies and lays the photo out on the page (actual
// size, a photo size, a custom size or fitted; centred or at an offset;
// with a gamma correction) over a page preview, then prints it. Lengths
// are tenths of a millimetre, shown in millimetres.
#pragma once

#include "PrintPagePreview.h"
#include "PrintSpooler.h"
#include "skin/win/NumberSpin.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/SkinSliderCtrl.h"
#include "skin/win/SkinStateCombo.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"
#include "skin/win/ZTGroupBox.h"

#include <memory>
#include <vector>

class CDibImage;

class CPreParentDlg : public CZTDialog {
public:
    explicit CPreParentDlg(CWnd* pParent = nullptr);
    ~CPreParentDlg() override;

    // The caller's picture stays the caller's; the dialog works on a copy.
    void SetPrintSource(const PrintSourceRecord& source);
    // From the page preview: the placement it made, shown in the boxes.
    void SetOffset(int left, int top);
    void SetSize(int width, int height);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL DestroyWindow() override;

    const PrintPlacement& GetPlacement() const { return m_place; }
    CPrintPagePreview* GetPreview() const { return m_preview.get(); }
    CDibImage* GetWorkingCopy() const { return m_work.get(); }
    int GetCopies() const { return m_copies; }
    short GetPaperCode() const { return m_paperCode; }
    SIZE GetPaperSize() const { return SIZE{m_paperWidth, m_paperHeight}; }
    int GetPrintQuality() const { return m_quality; }
    short GetOrientation() const { return m_orientation; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPrinterChanged();
    afx_msg void OnPaperChanged();
    afx_msg void OnOutputSizeChanged();
    afx_msg void OnPrinterProperties();
    afx_msg void OnCentreClicked();
    afx_msg void OnFitClicked();
    afx_msg void OnPortraitClicked();
    afx_msg void OnLandscapeClicked();
    afx_msg void OnReset();
    afx_msg LRESULT OnNumberChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGammaMoving(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGammaReleased(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Clears the ready flag while a handler rewrites its own controls.
    struct Rewriting {
        explicit Rewriting(int& ready) : m_ready(ready) { m_ready = 0; }
        ~Rewriting() { m_ready = 1; }
        int& m_ready;
    };
    bool Working() const { return m_ready == 1 && m_printersAvailable == 1; }

    void FindPrinters();
    void SelectDefaultPrinter();
    // The printer's row supplies paper, orientation and quality; its papers fill the list.
    void TakePrinter(const CString& name, const wchar_t* labelKey, const wchar_t* itemKey);
    void FillPapers();
    void ApplyPaperRule();
    void ShowOrientation();
    void ShowResolution(const wchar_t* labelKey, const wchar_t* itemKey);
    void PlaceAtActualSize();
    void ShowPlacement();
    void TellPreviewEverything();
    void FitAndCentre();
    SIZE Extents() const { return PaperExtents(m_paperWidth, m_paperHeight, m_orientation); }
    const PrinterRow* CurrentRow() const;
    void SetUpControls();
    void LayOut();

    int m_printersAvailable = 0;
    int m_sourceSet = 0;
    int m_ready = 0;
    PrintPlacement m_place;
    PrintSourceRecord m_source;
    std::unique_ptr<CPrintPagePreview> m_preview;
    std::unique_ptr<CDibImage> m_work;
    CDibImage* m_picture = nullptr;
    std::vector<PrinterRow> m_printers;
    std::vector<PaperRow> m_papers;
    CString m_printer;
    short m_paperCode = kPaperA4;
    int m_paperWidth = kA4Width, m_paperHeight = kA4Height;
    int m_quality = 1;
    short m_orientation = 1;
    int m_copies = 1;

    CTransparentStatic m_labels[8];
    CTransparentStatic m_resolutionLabel, m_gammaLabel, m_gammaValue;
    CSkinStateCombo m_printerList, m_resolutionList, m_paperList, m_outputSizes;
    CSkinButton m_properties, m_reset, m_print, m_close;
    CNumberSpin m_copiesBox, m_topBox, m_leftBox, m_widthBox, m_heightBox;
    CZTGroupBox m_marginsGroup, m_outputGroup;
    CSkinCheckBox m_centre, m_fit, m_portrait, m_landscape;
    CSkinSliderCtrl m_gamma;
};
