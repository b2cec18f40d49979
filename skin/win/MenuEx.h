// Owner-drawn menus painted from skin pictures: a background spread over the
// whole height of each pop-up, a picture behind the highlighted item, caps
// for a separator at the top or bottom of a pop-up, a thin line for other
// separators, "√" check marks and right-aligned accelerator text. A menu
// resource is copied deeply into a tree of these (every sub-menu a child
// owned by its parent); the items of child menus are owner-drawn and carry
// their record's address as item data.
#pragma once

#include "framework/win/AfxWin.h"
#include "skin/MenuItemLayout.h"

#include <memory>
#include <vector>

class CMenuEx;

// One item of a CMenuEx, owned by the menu that holds it.
struct CMenuExItem {
    CMenuExItem();
    ~CMenuExItem();
    CMenuExItem(const CMenuExItem&) = delete;
    CMenuExItem& operator=(const CMenuExItem&) = delete;

    CString text;  // label, tab, accelerator; empty for separators
    int id = 0;    // 0 separator, -1 pop-up, else the command
    int position = 0;
    int width = 0, height = 0;
    BOOL popup = FALSE;
    std::unique_ptr<CMenuEx> child;

    // Whether an item data value is the address of a live record.
    static CMenuExItem* FromItemData(ULONG_PTR data);
};

class CMenuEx : public CMenu {
    DECLARE_DYNAMIC(CMenuEx)
public:
    CMenuEx();
    ~CMenuEx() override;

    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadFromHandle(HMENU hMenu);
    BOOL CopyFrom(CMenu* pSource);
    BOOL AppendItem(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem);
    // Only by position (MF_BYPOSITION); for MF_POPUP nIDNewItem is the
    // source sub-menu, copied.
    BOOL InsertItem(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem);
    CMenuEx* GetSubMenuEx(UINT nPos) const;
    CMenuExItem* GetItem(UINT nPos) const;
    CSize GetMenuSize() const;
    // Brings the records in step with the items the menu has now (the
    // framework may have changed them while the pop-up opens).
    void SyncItems();
    static void InitMenuPopup(CMenuEx* pPopup, UINT nIndex, BOOL bSysMenu);
    virtual void DestroyMenuEx();

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Measures an item of any CMenuEx; false when the item data is not one
    // of their records (the owner then measures it some other way).
    // Separators of every menu share id 0, so the owner calls this instead
    // of looking the menu up by the item's id.
    static BOOL MeasureAnyItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

    int GetRecordCount() const { return (int)m_items.size(); }
    // As of the last synchronisation; 0 before it.
    int GetMenuWidth() const { return m_menuWidth; }
    int GetMenuHeight() const { return m_menuHeight; }

protected:
    void DrawBackground(CDC* pDC, const CRect& rect);
    void DrawSelection(CDC* pDC, const CRect& rect, LPDRAWITEMSTRUCT dis);
    void DrawContent(CDC* pDC, const CRect& rect, LPDRAWITEMSTRUCT dis);
    void DrawCheck(CDC* pDC, const CRect& rect, LPDRAWITEMSTRUCT dis);

private:
    // A record for an item of the given kind, measured; null when a pop-up's
    // sub-menu cannot be copied.
    std::unique_ptr<CMenuExItem> MakeRecord(HDC measure, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR text, int pos);
    BOOL MakeOwnerDrawn(UINT pos, UINT state, CMenuExItem* record);
    void PlaceRecord(UINT pos, std::unique_ptr<CMenuExItem> record);
    COLORREF TextColour(LPDRAWITEMSTRUCT dis) const;

    CFont m_font;
    BOOL m_bPopup = FALSE;
    int m_separatorHeight = menulayout::kSeparatorHeight;
    COLORREF m_background = 0xE7F0F2;
    COLORREF m_selectedText = 0xFFFFFF;
    COLORREF m_text;
    int m_margin = 10;
    int m_itemHeight = menulayout::kItemHeight;
    int m_menuWidth = 0, m_menuHeight = 0;
    std::vector<std::unique_ptr<CMenuExItem>> m_items;
};
