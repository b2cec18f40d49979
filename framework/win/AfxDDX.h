// Dialog data exchange: CDataExchange and the DDX_ (move a value between a
// control and a member) and DDV_ (validate a value read) functions.
//
// A control class adds its own DDX_ function the same way these are built:
// pDX->PrepareCtrl / PrepareEditCtrl give the control (a missing control
// throws CNotSupportedException), pDX->m_bSaveAndValidate tells the
// direction, and pDX->Fail() ends a failed exchange (UpdateData returns
// FALSE). A DDV_ call follows the DDX_ call of the same control.
#pragma once

#include "win/AfxWnd.h"

class CDataExchange {
public:
    BOOL m_bSaveAndValidate;  // TRUE: controls -> members (and validate)
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // The control's window, remembered for Fail.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Gives the focus back to the last prepared control (selecting an
    // edit's text) and throws CUserException.
    [[noreturn]] void Fail();
};

// Subclasses the control nIDC with rControl on the first exchange.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Edit text as a number or text. A text that is not a number is refused with
// a message box and fails the exchange.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

// Check box state (0, 1, 2); the index of the checked radio button of the
// group that starts at nIDC (-1 when none); a slider's position; a combo
// box's or list box's selected index.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);

// Range checks of the value just read: out of range is told in a message
// box and fails the exchange. Nothing is checked when writing to controls.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
