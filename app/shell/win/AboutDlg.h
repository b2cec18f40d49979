// The About box (dialog 100): the caption, version line, the two site names
// and the OK button, all from the text tables.
#pragma once

#include "framework/win/AfxWin.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    BOOL OnInitDialog() override;
};

// The first line of a text file (UTF-16 with its byte-order mark, else
// UTF-8); FALSE when the file cannot be read.
BOOL ReadFirstLine(const CString& path, CString& line);
