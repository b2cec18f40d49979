/*
 * Wraps the common controls by turning method calls into window messages and filling the
 * structures they take. The Create methods call AfxInitCommonControls first, because the window
 * classes must be registered before a window can use them. CImageList owns one image list handle,
 * which Attach takes over, Detach gives up and DeleteImageList destroys. CToolTipCtrl builds the
 * identity of a tool in FillToolInfo, so adding, changing and deleting agree on it.
 */
#include "win/AfxWin.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CImageList, CObject)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    AfxInitCommonControls();
    return CWnd::CreateEx(0, PROGRESS_CLASSW, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    AfxInitCommonControls();
    return CWnd::CreateEx(0, UPDOWN_CLASSW, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// ------------------------------------------------------------- CImageList ---

BOOL CImageList::Attach(HIMAGELIST hImageList) {
    // A null handle is refused before the old list is destroyed, so a failed Create keeps the
    // previous images. The handle must not be the one already held, since that is destroyed first.
    if (!hImageList) return FALSE;
    DeleteImageList();
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach() {
    HIMAGELIST h = m_hImageList;
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList) return FALSE;
    // Detach clears the member first, so the object never holds a destroyed handle.
    return ::ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
    AfxInitCommonControls();
    return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
    AfxInitCommonControls();
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEW(nBitmapID), (LPCTSTR)RT_BITMAP);
    // The image count follows from the bitmap's width: 64 pixels with cx 16 make four images.
    return hInst && Attach(::ImageList_LoadImageW(hInst, MAKEINTRESOURCEW(nBitmapID), cx, nGrow, crMask, IMAGE_BITMAP,
                                                  LR_CREATEDIBSECTION));
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
    // The pixels are copied into the list, so the bitmaps stay the caller's. The result is the
    // index of the first new image, or -1 on failure.
    return ::ImageList_Add(m_hImageList, pbmImage ? (HBITMAP)pbmImage->m_hObject : nullptr,
                           pbmMask ? (HBITMAP)pbmMask->m_hObject : nullptr);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
    return ::ImageList_AddMasked(m_hImageList, pbmImage ? (HBITMAP)pbmImage->m_hObject : nullptr, crMask);
}

CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList) {
    SendMessage(HDM_SETIMAGELIST, 0, (LPARAM)(pImageList ? pImageList->m_hImageList : nullptr));
    return pImageList;
}

// -------------------------------------------------------------- CListCtrl ---

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
    LVCOLUMNW col = {};
    col.mask = LVCF_FMT | LVCF_TEXT;
    col.fmt = nFormat;
    col.pszText = const_cast<LPWSTR>(lpszColumnHeading);
    // For width and subitem, -1 means not given: without its mask bit the control ignores the
    // field.
    if (nWidth != -1) { col.mask |= LVCF_WIDTH; col.cx = nWidth; }
    if (nSubItem != -1) { col.mask |= LVCF_SUBITEM; col.iSubItem = nSubItem; }
    return (int)SendMessage(LVM_INSERTCOLUMNW, (WPARAM)nCol, (LPARAM)&col);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
    LVITEMW item = {};
    // A negative nImage leaves out LVIF_IMAGE, so the value in iImage is not read.
    item.mask = LVIF_TEXT | (nImage >= 0 ? LVIF_IMAGE : 0);
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
    LVITEMW item = {};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(lpszText);
    return (BOOL)SendMessage(LVM_SETITEMTEXTW, (WPARAM)nItem, (LPARAM)&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    // The control copies at most the buffer's size: grow until it fits.
    for (int size = 256;; size *= 2) {
        CString s;
        LVITEMW item = {};
        item.iSubItem = nSubItem;
        item.cchTextMax = size;
        item.pszText = s.GetBufferSetLength(size);
        int n = (int)SendMessage(LVM_GETITEMTEXTW, (WPARAM)nItem, (LPARAM)&item);
        s.ReleaseBuffer(n);
        // A full buffer may mean truncated text. With size 256, 254 characters surely fit, but 255
        // could be a cut, so the loop tries again with 512.
        if (n < size - 1) return s;
    }
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // A failed lookup and a stored value of 0 look the same to the caller.
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = (LPARAM)dwData;
    return SetItem(&item);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    LVITEMW item = {};
    item.state = nState;
    // Only bits in nMask change: nState 0 with LVIS_SELECTED deselects the item and leaves its
    // focus alone. Item -1 addresses all items.
    item.stateMask = nMask;
    return (BOOL)SendMessage(LVM_SETITEMSTATE, (WPARAM)nItem, (LPARAM)&item);
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    LVHITTESTINFO hti = {};
    hti.pt = pt;
    int n = (int)SendMessage(LVM_HITTEST, 0, (LPARAM)&hti);
    // The flags are filled in even when no item is hit and the result is -1.
    if (pFlags) *pFlags = hti.flags;
    return n;
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    // Unless it has the LVS_SHAREIMAGELISTS style, the list view destroys the image list with
    // itself, which matters for a CImageList still holding the handle.
    SendMessage(LVM_SETIMAGELIST, (WPARAM)nImageListType, (LPARAM)(pImageList ? pImageList->m_hImageList : nullptr));
    return pImageList;
}

// ----------------------------------------------------------- CToolTipCtrl ---

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    AfxInitCommonControls();
    HWND hOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    return CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, hOwner, nullptr);
}

// The control recognizes a tool by hwnd and uId together, so DelTool and UpdateTipText must get
// the same window and id as AddTool. For a whole window, hwnd is its parent, which must not change
// in between.
void CToolTipCtrl::FillToolInfo(TOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
    ti = TOOLINFOW{};
    ti.cbSize = sizeof(ti);
    if (nIDTool == 0 && pWnd) {
        // The window itself is the tool.
        ti.hwnd = ::GetParent(pWnd->m_hWnd) ? ::GetParent(pWnd->m_hWnd) : pWnd->m_hWnd;
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.uId = (UINT_PTR)pWnd->m_hWnd;
    } else {
        ti.hwnd = pWnd ? pWnd->m_hWnd : nullptr;
        // TTF_SUBCLASS lets the tooltip watch the window's mouse messages itself, so no one has to
        // relay them.
        ti.uFlags = TTF_SUBCLASS;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    if (!pWnd) return FALSE;
    TOOLINFOW ti;
    FillToolInfo(ti, pWnd, nIDTool);
    // A tool that is a whole window needs no rectangle. For the others a null lpRectTool means the
    // client area at this moment; it does not follow later resizing.
    if (nIDTool != 0) {
        if (lpRectTool) ti.rect = *lpRectTool;
        else ::GetClientRect(pWnd->m_hWnd, &ti.rect);
    }
    // Without text, the tooltip asks the window in ti.hwnd for it each time it is needed.
    ti.lpszText = const_cast<LPWSTR>(lpszText ? lpszText : LPSTR_TEXTCALLBACKW);
    return (BOOL)SendMessage(TTM_ADDTOOLW, 0, (LPARAM)&ti);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFOW ti;
    FillToolInfo(ti, pWnd, nIDTool);
    SendMessage(TTM_DELTOOLW, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFOW ti;
    FillToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTW, 0, (LPARAM)&ti);
}
