/*
 * Moves values between dialog controls and variables, and checks them. m_bSaveAndValidate sets the
 * direction: true reads the controls into the variables, false shows the variables in the
 * controls. The DDX_ functions find their control through PrepareCtrl or PrepareEditCtrl, which
 * remember it as the last control. The DDV_ checks depend on that memory, so each must directly
 * follow the DDX_ call for its control. A rejected value shows a message and ends in Fail, which
 * throws and so skips the remaining exchanges.
 */
#include "win/AfxWin.h"

#include <cerrno>
#include <cfloat>
#include <cwchar>

// ------------------------------------------------------------ CDataExchange ---

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    // A missing control is an error in the dialog's setup rather than in the user's input, so no
    // message is shown.
    if (!h) AfxThrowNotSupportedException();
    m_hWndLastControl = h;
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND h = PrepareCtrl(nIDC);
    // Must come after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return h;
}

void CDataExchange::Fail() {
    // Focus moves only when reading from the dialog, where the user has something to correct. In
    // an edit control, 0 and -1 select the whole text so that typing replaces it.
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl) ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

namespace {

CString TextOf(HWND h) {
    CString s;
    int n = ::GetWindowTextLengthW(h);
    wchar_t* p = s.GetBufferSetLength(n + 1);
    ::GetWindowTextW(h, p, n + 1);
    s.ReleaseBuffer();
    return s;
}

// Doesn't return, because Fail throws. Callers count on this: the code after a failed check would
// otherwise store the bad value.
[[noreturn]] void Refuse(CDataExchange* pDX, const CString& prompt) {
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Whole-text number parsing: blanks around the number are allowed, nothing else.
bool OnlyBlanks(const wchar_t* p) {
    while (*p == L' ' || *p == L'\t') ++p;
    return *p == 0;
}

// Accepts " 12 " as 12; refuses "", "12a" and, when bSigned is false, "-5". out may be written
// even when the result is false.
bool ParseLong(const CString& text, bool bSigned, long long& out) {
    const wchar_t* s = text;
    while (*s == L' ' || *s == L'\t') ++s;
    if (!*s || (!bSigned && *s == L'-')) return false;
    wchar_t* end = nullptr;
    // wcstoll sets errno on overflow but doesn't clear it on success, so an old error would make a
    // good number fail.
    errno = 0;
    out = std::wcstoll(s, &end, 10);
    return end != s && errno == 0 && OnlyBlanks(end);
}

// Takes the forms wcstod knows, so "1e3" gives 1000.
bool ParseDouble(const CString& text, double& out) {
    const wchar_t* s = text;
    while (*s == L' ' || *s == L'\t') ++s;
    if (!*s) return false;
    wchar_t* end = nullptr;
    out = std::wcstod(s, &end);
    return end != s && OnlyBlanks(end);
}

template <typename T>
void TextInteger(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi, bool bSigned) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        // The range is tested on the 64-bit value before it is narrowed. For a UINT, 4294967296 is
        // refused here instead of turning into 0. On refusal, value keeps its old content.
        if (!ParseLong(TextOf(h), bSigned, v) || v < lo || v > hi)
            Refuse(pDX, bSigned ? L"请输入一个整数。" : L"请输入一个正整数。");
        value = (T)v;
    } else {
        CString s;
        s.Format(L"%I64d", (long long)value);
        ::SetWindowTextW(h, s);
    }
}

template <typename T>
void TextReal(CDataExchange* pDX, int nIDC, T& value, int digits) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        if (!ParseDouble(TextOf(h), v)) Refuse(pDX, L"请输入一个数字。");
        value = (T)v;
    } else {
        CString s;
        // digits counts significant digits, not decimals. With FLT_DIG (6), a float 0.1 shows as
        // 0.1 and not as 0.100000001490116.
        s.Format(L"%.*g", digits, (double)value);
        ::SetWindowTextW(h, s);
    }
}

}  // namespace

// ---------------------------------------------------------------- DDX_ ---

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // The exchange runs many times over a dialog's life, but a control is attached only once.
    // Later passes return here without changing the last control.
    if (rControl.m_hWnd) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(h)) AfxThrowNotSupportedException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { TextInteger(pDX, nIDC, value, INT_MIN, INT_MAX, true); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { TextInteger(pDX, nIDC, value, 0, UINT_MAX, false); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { TextInteger(pDX, nIDC, value, LONG_MIN, LONG_MAX, true); }
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { TextReal(pDX, nIDC, value, FLT_DIG); }
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { TextReal(pDX, nIDC, value, DBL_DIG); }

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = TextOf(h);
    else ::SetWindowTextW(h, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = (int)::SendMessageW(h, BM_GETCHECK, 0, 0);
    else ::SendMessageW(h, BM_SETCHECK, (WPARAM)value, 0);
}

// nIDC must be the first button of the group. With three buttons and the second checked, value
// becomes 1; with none checked it stays -1. Other kinds of controls in between aren't counted.
// When loading, -1 clears all the buttons.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = -1;
    // The group: from nIDC up to the next control with WS_GROUP.
    int index = 0;
    // The test comes last because the first button normally has WS_GROUP itself and would end the
    // loop at once.
    do {
        if (::SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
            } else {
                ::SendMessageW(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++index;
        }
        h = ::GetWindow(h, GW_HWNDNEXT);
    } while (h && !(::GetWindowLongPtrW(h, GWL_STYLE) & WS_GROUP));
}

// The trackbar clamps what it is given, so its range must be set before the value is loaded.
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = (int)::SendMessageW(h, TBM_GETPOS, 0, 0);
    else ::SendMessageW(h, TBM_SETPOS, TRUE, value);
}

// -1 stands for no selection in both directions.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) index = (int)::SendMessageW(h, CB_GETCURSEL, 0, 0);
    else ::SendMessageW(h, CB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) index = (int)::SendMessageW(h, LB_GETCURSEL, 0, 0);
    else ::SendMessageW(h, LB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = TextOf(h);
    } else if (::SendMessageW(h, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCWSTR)value) == CB_ERR) {
        ::SetWindowTextW(h, value);  // not in the list: the edit part shows it
    }
}

// ---------------------------------------------------------------- DDV_ ---

namespace {
// Both limits are allowed values. fmt must hold two specifiers that fit T, since minVal and maxVal
// pass through a variable argument list.
template <typename T>
void RangeCheck(CDataExchange* pDX, T value, T minVal, T maxVal, const wchar_t* fmt) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    CString prompt;
    prompt.Format(fmt, minVal, maxVal);
    Refuse(pDX, prompt);
}
}  // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    RangeCheck(pDX, value, minVal, maxVal, L"请输入一个介于 %d 和 %d 之间的整数。");
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    RangeCheck(pDX, value, minVal, maxVal, L"请输入一个介于 %u 和 %u 之间的整数。");
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
    RangeCheck(pDX, value, minVal, maxVal, L"请输入一个介于 %ld 和 %ld 之间的整数。");
}
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal) {
    // Widened to double, which is what %g expects; the comparison comes out the same as in float.
    RangeCheck(pDX, (double)value, (double)minVal, (double)maxVal, L"请输入一个介于 %g 和 %g 之间的数字。");
}
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal) {
    RangeCheck(pDX, value, minVal, maxVal, L"请输入一个介于 %g 和 %g 之间的数字。");
}

// When loading, it caps typing in the edit control just prepared by DDX_Text. When saving, it
// checks the length, and exactly nChars characters still pass.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (!pDX->m_bSaveAndValidate) {
        if (pDX->m_hWndLastControl && pDX->m_bEditLastControl)
            ::SendMessageW(pDX->m_hWndLastControl, EM_LIMITTEXT, (WPARAM)nChars, 0);
        return;
    }
    if (value.GetLength() <= nChars) return;
    CString prompt;
    prompt.Format(L"请输入不超过 %d 个字符。", nChars);
    Refuse(pDX, prompt);
}
