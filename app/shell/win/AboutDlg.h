// The About box (dialog 100): the caption, version line, the two site names
// and the OK button, all from the text tables.
#pragma once

#include "framework/win/AfxWin.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    BOOL OnInitDialog() override;
};
