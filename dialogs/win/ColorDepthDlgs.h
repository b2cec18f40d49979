// The colour-depth dialogs, which only collect values for their commands:
// CDecBppDlg (lower the depth, palette method, error diffusion, colour
// limit), CIncBppDlg (raise the depth) and CDitherDlg (dither method).
#pragma once

#include "skin/win/SkinButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"
#include "skin/win/ZTGroupBox.h"

class CDecBppDlg : public CZTDialog {
public:
    explicit CDecBppDlg(CWnd* pParent = nullptr);

    int m_nMethod = 0;          // 1: optimised palette
    int m_nBits = 8;            // 1, 4 or 8
    int m_nErrorDiffusion = 0;
    long m_nColorLimit = 256;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CZTGroupBox m_methodGroup, m_bitsGroup;
    CSkinCheckBox m_standard, m_optimal, m_errorDiffusion, m_limit, m_bits[3];
    CTransparentStatic m_colorsLabel;
    CSkinButton m_ok, m_cancel;
};

class CIncBppDlg : public CZTDialog {
public:
    explicit CIncBppDlg(CWnd* pParent = nullptr);

    int m_nBits = 24;  // 4, 8 or 24

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CZTGroupBox m_group;
    CSkinCheckBox m_bits[3];
    CSkinButton m_ok, m_cancel;
};

class CDitherDlg : public CZTDialog {
public:
    explicit CDitherDlg(CWnd* pParent = nullptr);

    int m_nMethod = 0;  // 0 error diffusion, 1 ordered

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CSkinCheckBox m_methods[2];
    CSkinButton m_ok, m_cancel;
};
