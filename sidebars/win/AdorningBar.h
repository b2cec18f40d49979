// CAdorningBar: the decorations page ("AdorningBar", page kind 9). It lists
// the program's decorations and the user's own, afresh at every showing,
// and adds the chosen one to the active document as a new top layer, pure
// white made transparent when the picture has no transparency of its own.
// A tip button explains, in a balloon, how to prepare a decoration.
#pragma once

#include "MaterialBarDlg.h"
#include "skin/win/BalloonTip.h"

class CAdorningBar : public CMaterialBarDlg {
public:
    enum { IDD = 383 };
    explicit CAdorningBar(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CBalloonTip& GetTip() { return m_tip; }
    // The tip button's balloon text.
    static CString TipText();

protected:
    void UseMaterial(const CString& path) override;

private:
    CTransparentStatic m_lowerLabel;
    CSkinButton m_tipButton;
    CBalloonTip m_tip;
};
