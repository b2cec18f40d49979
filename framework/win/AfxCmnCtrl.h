// Wrappers of the common controls: CSliderCtrl, CProgressCtrl,
// CSpinButtonCtrl, CHeaderCtrl, CListCtrl, CToolTipCtrl, and CImageList
// (which owns its image list handle).
#pragma once

#include "win/AfxCtrl.h"

// The range and position live in the trackbar window, not in this object: the accessors send a
// message and pass on its answer. They therefore mean something only while a window is attached.
class CSliderCtrl : public COwnerDrawCtrl {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
        // CreateControl registers the common control classes before it makes the window and adds
        // WS_CHILD. The trackbar class would otherwise be unknown to CreateEx. The nullptr is the
        // window text, which a trackbar doesn't show.
        return CreateControl(TRACKBAR_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    int GetPos() const { return (int)SendMessage(TBM_GETPOS); }
    // TRUE asks for a repaint. The control clamps the position to its current range, so set the
    // range first: with a range of 0 to 100, SetPos(150) leaves GetPos at 100.
    void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
    int GetRangeMin() const { return (int)SendMessage(TBM_GETRANGEMIN); }
    int GetRangeMax() const { return (int)SendMessage(TBM_GETRANGEMAX); }
    void GetRange(int& nMin, int& nMax) const { nMin = GetRangeMin(); nMax = GetRangeMax(); }
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE) {
        // The minimum goes out without a redraw, so that at most the second message repaints, once
        // both ends are in place.
        SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
        SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
    }
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMIN, bRedraw, nMin); }
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMAX, bRedraw, nMax); }
    int GetPageSize() const { return (int)SendMessage(TBM_GETPAGESIZE); }
    // The new size travels in lParam; the result is the previous size, which a caller can keep to
    // restore it later.
    int SetPageSize(int nSize) { return (int)SendMessage(TBM_SETPAGESIZE, 0, nSize); }
    int GetLineSize() const { return (int)SendMessage(TBM_GETLINESIZE); }
    int SetLineSize(int nSize) { return (int)SendMessage(TBM_SETLINESIZE, 0, nSize); }
    // Takes effect only on a trackbar with the TBS_AUTOTICKS style. With a range of 0 to 100, a
    // frequency of 10 puts a tick at each tenth value.
    void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, (WPARAM)nFreq); }
    void GetChannelRect(LPRECT lprc) const { SendMessage(TBM_GETCHANNELRECT, 0, (LPARAM)lprc); }
    void GetThumbRect(LPRECT lprc) const { SendMessage(TBM_GETTHUMBRECT, 0, (LPARAM)lprc); }
};

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Both limits share one lParam, the lower in the low word and the upper in the high word. The
    // short parameters bound them: 40000 would arrive as -25536, so larger ranges need SetRange32.
    void SetRange(short nLower, short nUpper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
    void SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, (WPARAM)nLower, nUpper); }
    // The message's own return value carries just one limit, so it is ignored and both are taken
    // from the PBRANGE the control fills.
    void GetRange(int& nLower, int& nUpper) const {
        PBRANGE r = {};
        SendMessage(PBM_GETRANGE, 0, (LPARAM)&r);
        nLower = r.iLow;
        nUpper = r.iHigh;
    }
    int GetPos() const { return (int)SendMessage(PBM_GETPOS); }
    int SetPos(int nPos) { return (int)SendMessage(PBM_SETPOS, (WPARAM)nPos); }
    // Moves by nPos relative to the current position and returns the position held before the
    // move, not the new one.
    int OffsetPos(int nPos) { return (int)SendMessage(PBM_DELTAPOS, (WPARAM)nPos); }
    int SetStep(int nStep) { return (int)SendMessage(PBM_SETSTEP, (WPARAM)nStep); }
    // Advances by the increment last given to SetStep, or by the control's default of 10. Passing
    // the upper limit starts the bar over from the beginning instead of stopping at the end.
    int StepIt() { return (int)SendMessage(PBM_STEPIT); }
    // Returns the previous colour, CLR_DEFAULT if none was set. The control ignores the colour
    // while it is drawn with visual styles.
    COLORREF SetBarColor(COLORREF clr) { return (COLORREF)SendMessage(PBM_SETBARCOLOR, 0, clr); }
    COLORREF SetBkColor(COLORREF clr) { return (COLORREF)SendMessage(PBM_SETBKCOLOR, 0, clr); }
};

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The up-down message wants the upper limit in the low word, the reverse of PBM_SETRANGE,
    // hence the swapped arguments. SetRange(0, 100) sends low word 100 and high word 0; in the
    // other order, the up arrow would lower the value.
    void SetRange(short nLower, short nUpper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
    void SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, (WPARAM)nLower, nUpper); }
    // The control writes straight into the caller's two ints through these addresses.
    void GetRange32(int& nLower, int& nUpper) const { SendMessage(UDM_GETRANGE32, (WPARAM)&nLower, (LPARAM)&nUpper); }
    // No error flag is passed in lParam, so a buddy text that can't be read as a number isn't
    // reported to the caller.
    int GetPos32() const { return (int)SendMessage(UDM_GETPOS32); }
    int SetPos32(int nPos) { return (int)SendMessage(UDM_SETPOS32, 0, nPos); }
    // The short names go through the 32-bit messages too, so a position such as 70000 isn't cut to
    // 16 bits and the result holds no error bits in its high word.
    int GetPos() const { return GetPos32(); }
    int SetPos(int nPos) { return SetPos32(nPos); }
    // A null pWndBuddy is sent as a null handle rather than dereferenced. The message answers with
    // the previous buddy's handle, which FromHandle turns into the returned pointer.
    CWnd* SetBuddy(CWnd* pWndBuddy) { return FromHandle((HWND)SendMessage(UDM_SETBUDDY, (WPARAM)(pWndBuddy ? pWndBuddy->m_hWnd : nullptr))); }
    CWnd* GetBuddy() const { return FromHandle((HWND)SendMessage(UDM_GETBUDDY)); }
    int SetBase(int nBase) { return (int)SendMessage(UDM_SETBASE, (WPARAM)nBase); }
    // nAccel is the number of entries in pAccel, which must be ordered by rising nSec, since each
    // entry takes over once the arrow has been held that long.
    BOOL SetAccel(int nAccel, UDACCEL* pAccel) { return (BOOL)SendMessage(UDM_SETACCEL, (WPARAM)nAccel, (LPARAM)pAccel); }
};

// The destructor releases the list through DeleteImageList, which is why copying is deleted: two
// objects holding one handle would both try to destroy it. Share the list by pointer or by its
// handle instead.
class CImageList : public CObject {
    DECLARE_DYNAMIC(CImageList)
public:
    HIMAGELIST m_hImageList = nullptr;

    CImageList() {}
    ~CImageList() override { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // Lets the object stand wherever an HIMAGELIST is expected. Ownership stays here, so the
    // receiver must not destroy the handle, and must not use it after this object is gone.
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // From a bitmap resource cut into cx-wide images; crMask is the
    // transparent colour (CLR_NONE for none).
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    int GetImageCount() const { return ::ImageList_GetImageCount(m_hImageList); }
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    // The image is copied into the list, so the caller still owns hIcon and may destroy it
    // afterwards. The result is the new index, or -1 on failure.
    int Add(HICON hIcon) { return ::ImageList_AddIcon(m_hImageList, hIcon); }
    // Later images move down by one: removing image 1 of four turns old images 2 and 3 into 1 and
    // 2, so stored indexes must be adjusted. An index of -1 removes them all.
    BOOL Remove(int nImage) { return ::ImageList_Remove(m_hImageList, nImage); }
    // pDC must not be null, as its handle is read directly.
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
        return ::ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
    }
    // Builds a new icon from the image on each call. The caller owns it and must free it with
    // DestroyIcon.
    HICON ExtractIcon(int nImage) { return ::ImageList_ExtractIcon(nullptr, m_hImageList, nImage); }
    COLORREF SetBkColor(COLORREF cr) { return ::ImageList_SetBkColor(m_hImageList, cr); }
    // The bitmap handles put into pImageInfo still belong to the list, so the caller must not
    // delete them.
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const { return ::ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo); }
};

class CHeaderCtrl : public COwnerDrawCtrl {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
        return CreateControl(WC_HEADERW, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    int GetItemCount() const { return (int)SendMessage(HDM_GETITEMCOUNT); }
    // The mask in pHeaderItem is input: set it before the call to name the wanted fields. For
    // HDI_TEXT, pszText and cchTextMax must describe a buffer as well.
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const { return (BOOL)SendMessage(HDM_GETITEMW, (WPARAM)nPos, (LPARAM)pHeaderItem); }
    BOOL SetItem(int nPos, HDITEM* pHeaderItem) { return (BOOL)SendMessage(HDM_SETITEMW, (WPARAM)nPos, (LPARAM)pHeaderItem); }
    // A position at or past the item count appends. The result is the new item's index, or -1 on
    // failure.
    int InsertItem(int nPos, HDITEM* phdi) { return (int)SendMessage(HDM_INSERTITEMW, (WPARAM)nPos, (LPARAM)phdi); }
    // This overload removes a column and hides the inherited owner-draw hook of the same name. The
    // using-declaration at the end of the class makes both callable on a CHeaderCtrl.
    BOOL DeleteItem(int nPos) { return (BOOL)SendMessage(HDM_DELETEITEM, (WPARAM)nPos); }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const { return (BOOL)SendMessage(HDM_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect); }
    // Only computes: given the available rectangle, the control fills in the WINDOWPOS it should
    // have and shrinks the rectangle by its own height. The caller has to apply the result with
    // SetWindowPos.
    BOOL Layout(HDLAYOUT* pHeaderLayout) { return (BOOL)SendMessage(HDM_LAYOUT, 0, (LPARAM)pHeaderLayout); }
    CImageList* SetImageList(CImageList* pImageList);
    using COwnerDrawCtrl::DeleteItem;
};

class CListCtrl : public COwnerDrawCtrl {
    DECLARE_DYNAMIC(CListCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
        return CreateControl(WC_LISTVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    int GetItemCount() const { return (int)SendMessage(LVM_GETITEMCOUNT); }
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return (BOOL)SendMessage(LVM_DELETECOLUMN, (WPARAM)nCol); }
    int GetColumnWidth(int nCol) const { return (int)SendMessage(LVM_GETCOLUMNWIDTH, (WPARAM)nCol); }
    // The width is packed into the low word, so LVSCW_AUTOSIZE (-1) travels as 0xFFFF and is read
    // back by the control as a signed 16-bit value.
    BOOL SetColumnWidth(int nCol, int cx) { return (BOOL)SendMessage(LVM_SETCOLUMNWIDTH, (WPARAM)nCol, MAKELPARAM(cx, 0)); }
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage = -1);
    // The position comes from pItem->iItem, so wParam stays 0, and iSubItem must be 0. A sorted
    // list may place the item elsewhere; use the returned index for later calls, with -1 meaning
    // failure.
    int InsertItem(const LVITEM* pItem) { return (int)SendMessage(LVM_INSERTITEMW, 0, (LPARAM)pItem); }
    // Items after nItem move down by one, so delete several from the highest index to the lowest.
    // The owner-draw hook of this name stays callable through the using-declaration below.
    BOOL DeleteItem(int nItem) { return (BOOL)SendMessage(LVM_DELETEITEM, (WPARAM)nItem); }
    BOOL DeleteAllItems() { return (BOOL)SendMessage(LVM_DELETEALLITEMS); }
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    // iItem, iSubItem and mask are input. For text, the control may redirect pszText to its own
    // storage instead of filling the buffer, so read the text through pItem->pszText after the
    // call.
    BOOL GetItem(LVITEM* pItem) const { return (BOOL)SendMessage(LVM_GETITEMW, 0, (LPARAM)pItem); }
    BOOL SetItem(const LVITEM* pItem) { return (BOOL)SendMessage(LVM_SETITEMW, 0, (LPARAM)pItem); }
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    UINT GetItemState(int nItem, UINT nMask) const { return (UINT)SendMessage(LVM_GETITEMSTATE, (WPARAM)nItem, nMask); }
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // The search starts after nItem and leaves nItem itself out; -1 starts at the first item. It
    // returns -1 when nothing matches.
    int GetNextItem(int nItem, int nFlags) const { return (int)SendMessage(LVM_GETNEXTITEM, (WPARAM)nItem, MAKELPARAM(nFlags, 0)); }
    UINT GetSelectedCount() const { return (UINT)SendMessage(LVM_GETSELECTEDCOUNT); }
    // Selected items in order: the position is the item index plus one.
    POSITION GetFirstSelectedItemPosition() const { return (POSITION)(INT_PTR)(1 + GetNextItem(-1, LVNI_SELECTED)); }
    // With items 2 and 5 selected, the first position is 3. The first call returns 2 and sets pos
    // to 6; the next returns 5, finds nothing more, and sets pos to 1 + -1 = 0, the null that ends
    // the loop. Pass a non-null pos. The next position is worked out before this call returns, so
    // deleting the returned item inside the loop would leave pos pointing one item too far.
    int GetNextSelectedItem(POSITION& pos) const {
        int n = (int)(INT_PTR)pos - 1;
        pos = (POSITION)(INT_PTR)(1 + GetNextItem(n, LVNI_SELECTED));
        return n;
    }
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
        // The message reads the wanted part (an LVIR_ code) from left before it overwrites the
        // rectangle, so this must come first and lpRect can't be null.
        lpRect->left = (LONG)nCode;
        return (BOOL)SendMessage(LVM_GETITEMRECT, (WPARAM)nItem, (LPARAM)lpRect);
    }
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    // With bPartialOK set, an item that is already partly in view isn't scrolled.
    BOOL EnsureVisible(int nItem, BOOL bPartialOK) { return (BOOL)SendMessage(LVM_ENSUREVISIBLE, (WPARAM)nItem, bPartialOK); }
    // Marks the items for repainting only; they are drawn at the next WM_PAINT.
    BOOL RedrawItems(int nFirst, int nLast) { return (BOOL)SendMessage(LVM_REDRAWITEMS, (WPARAM)nFirst, nLast); }
    DWORD GetExtendedStyle() const { return (DWORD)SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE); }
    // A mask of 0 in wParam replaces the whole set of extended styles. To add one style, combine
    // it with GetExtendedStyle() first. Returns the previous set.
    DWORD SetExtendedStyle(DWORD dwNewStyle) { return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle); }
    BOOL SetBkColor(COLORREF cr) { return (BOOL)SendMessage(LVM_SETBKCOLOR, 0, cr); }
    BOOL SetTextColor(COLORREF cr) { return (BOOL)SendMessage(LVM_SETTEXTCOLOR, 0, cr); }
    BOOL SetTextBkColor(COLORREF cr) { return (BOOL)SendMessage(LVM_SETTEXTBKCOLOR, 0, cr); }
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CHeaderCtrl* GetHeaderCtrl() const { return (CHeaderCtrl*)FromHandle((HWND)SendMessage(LVM_GETHEADER)); }
    int GetTopIndex() const { return (int)SendMessage(LVM_GETTOPINDEX); }
    // Counts the items that fit fully in the visible area in list or report view; in the icon
    // views the control answers with the total item count.
    int GetCountPerPage() const { return (int)SendMessage(LVM_GETCOUNTPERPAGE); }
    using COwnerDrawCtrl::DeleteItem;
};

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    // A tooltip window owned by pParentWnd's top-level window.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    // A tool for pWnd's client area (lpRectTool null) or part of it (nIDTool
    // non-zero), or for pWnd itself as a child window.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    // A tool is identified by its window together with its id, so removal or a text update must
    // pass the same pair that AddTool was given.
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    // Shows the tooltip control mouse messages bound for a tool's window. Call it before the
    // message is dispatched, for tools whose window the control doesn't subclass.
    void RelayEvent(LPMSG lpMsg) { SendMessage(TTM_RELAYEVENT, 0, (LPARAM)lpMsg); }
    void Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, bActivate); }
    // Sets all three delays in fixed proportion: 500 gives 500 ms before the tip appears, 5000 ms
    // before it goes away, and 100 ms when moving from one tool to the next.
    void SetDelayTime(UINT nDelay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, (LPARAM)nDelay); }
    // Despite its name, dwDuration is the TTDT_ code that picks which delay to change; iTime is
    // the time in milliseconds. It sits in the low word as a signed 16-bit value, so 32767 is the
    // largest that fits.
    void SetDelayTime(DWORD dwDuration, int iTime) { SendMessage(TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0)); }
    // Setting a width also makes the control break lines, which is needed for text with line
    // breaks. -1 lifts the limit. Returns the previous width.
    int SetMaxTipWidth(int iWidth) { return (int)SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth); }
    // The tooltip colour messages take the colour in wParam, unlike the list view and progress bar
    // ones, which take it in lParam.
    void SetTipBkColor(COLORREF clr) { SendMessage(TTM_SETTIPBKCOLOR, clr); }
    void SetTipTextColor(COLORREF clr) { SendMessage(TTM_SETTIPTEXTCOLOR, clr); }
    int GetToolCount() const { return (int)SendMessage(TTM_GETTOOLCOUNT); }
    void Pop() { SendMessage(TTM_POP); }

private:
    void FillToolInfo(TOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};
