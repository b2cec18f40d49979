/*
 * Copies a platform menu into a tree of menus and records, makes the items of the pop-ups
 * owner-drawn, and measures and paints them. An owner-drawn item carries the address of its record
 * as item data, and measuring and drawing turn that address back into the record through a set of
 * live records. The rule to keep is that the record at index p describes the item at position p:
 * insertion maintains it, and SyncItems restores it after changes made elsewhere. SyncItems must
 * also run before the background picture can appear, since it sets the menu's height.
 */
#include "MenuEx.h"

#include "CachedPicture.h"
#include "SkinPainter.h"

#include "document/win/DrawImage.h"
#include "skin/MenuItemLayout.h"

#include <set>

IMPLEMENT_DYNAMIC(CMenuEx, CMenu)

namespace {

const wchar_t kMenuBG[] = L"\\data\\images\\MenuBG.png";
const wchar_t kMenuSelBG[] = L"\\data\\images\\MenuSelBG.png";
const wchar_t kMenuTopCap[] = L"\\data\\images\\MenuBG1.png";
const wchar_t kMenuBottomCap[] = L"\\data\\images\\MenuBG2.png";
const wchar_t kCheckMark[] = L"√";
constexpr UINT kItemTextFormat = DT_VCENTER | DT_EXPANDTABS;
constexpr UINT kCheckFormat = DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS;
// State bits a copied command item keeps: its look, not its kind.
constexpr UINT kKindBits = MF_OWNERDRAW | MF_BITMAP | MF_POPUP | MF_SEPARATOR;

std::set<const CMenuExItem*>& LiveItems()
{
    static std::set<const CMenuExItem*> items;
    return items;
}

// A DC of the main window (the screen without one) for measuring texts,
// with a font selected while it lives.
class MeasureDC {
public:
    // The window is remembered because ReleaseDC needs the one GetDC was given. A null font leaves
    // the DC's own font in place and m_old null, so the destructor puts nothing back.
    explicit MeasureDC(HFONT font)
    {
        CWnd* main = AfxGetMainWnd();
        m_wnd = main ? main->m_hWnd : nullptr;
        m_dc = ::GetDC(m_wnd);
        m_old = font ? ::SelectObject(m_dc, font) : nullptr;
    }
    ~MeasureDC()
    {
        if (m_old) ::SelectObject(m_dc, m_old);
        ::ReleaseDC(m_wnd, m_dc);
    }
    MeasureDC(const MeasureDC&) = delete;
    MeasureDC& operator=(const MeasureDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HWND m_wnd;
    HDC m_dc;
    HGDIOBJ m_old;
};

CSize TextSize(HDC dc, const CString& text)
{
    SIZE size = {};
    ::GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
    return size;
}

void ReadItem(HMENU menu, int pos, int& id, UINT& state, CString& text)
{
    // GetMenuItemID gives 0 for a separator and -1 for an item that opens a sub-menu, the same
    // values CMenuExItem::id uses.
    id = (int)::GetMenuItemID(menu, pos);
    state = ::GetMenuState(menu, pos, MF_BYPOSITION);
    // The first call, without a buffer, only gives the length. The buffer starts as zeros, so an
    // item without text reads as an empty string; a text of 5 characters gets room for 12.
    int length = ::GetMenuStringW(menu, pos, nullptr, 0, MF_BYPOSITION);
    std::vector<wchar_t> buffer(size_t(length) * 2 + 2, L'\0');
    ::GetMenuStringW(menu, pos, buffer.data(), (int)buffer.size(), MF_BYPOSITION);
    text = buffer.data();
}

void DrawDisabledText(HDC dc, const CString& text, const CRect& rect)
{
    ::DrawStateW(dc, nullptr, nullptr, (LPARAM)(LPCWSTR)text, (WPARAM)text.GetLength(), rect.left, rect.top,
                 rect.Width(), rect.Height(), DST_PREFIXTEXT | DSS_DISABLED);
}

}  // namespace

// An address is in the set exactly as long as its record lives, so item data left over from a
// destroyed record is no longer recognised.
CMenuExItem::CMenuExItem() { LiveItems().insert(this); }
CMenuExItem::~CMenuExItem() { LiveItems().erase(this); }

CMenuExItem* CMenuExItem::FromItemData(ULONG_PTR data)
{
    auto* item = (CMenuExItem*)data;
    // The pointer is looked up by value and not followed, so item data that is no record's address
    // gives null instead of a bad read.
    return item && LiveItems().count(item) ? item : nullptr;
}

CMenuEx::CMenuEx() : m_text(::GetSysColor(COLOR_MENUTEXT))
{
    m_font.CreateFont(13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0x50, L"宋体");
}

CMenuEx::~CMenuEx()
{
    DestroyMenuEx();
    g_imageCache.Trim();
}

BOOL CMenuEx::LoadMenu(UINT nIDResource)
{
    CMenu source;
    if (!source.LoadMenu(nIDResource)) return FALSE;
    BOOL copied = CopyFrom(&source);
    source.DestroyMenu();
    return copied;
}

BOOL CMenuEx::LoadFromHandle(HMENU hMenu)
{
    if (!hMenu || !::IsMenu(hMenu)) return FALSE;
    CMenu source;
    source.m_hMenu = hMenu;  // borrowed, not attached: left as it was
    BOOL copied = CopyFrom(&source);
    // Cleared before source goes out of scope, because CMenu's destructor destroys the handle it
    // holds, and this one is the caller's.
    source.m_hMenu = nullptr;
    return copied;
}

BOOL CMenuEx::CopyFrom(CMenu* pSource)
{
    if (m_hMenu || !m_items.empty()) DestroyMenuEx();
    // m_bPopup must be settled before this point, as it decides between a pop-up and a menu bar. A
    // source that is null or has no handle then leaves an empty menu and counts as success.
    if (!(m_bPopup ? CreatePopupMenu() : CreateMenu())) return FALSE;
    if (!pSource || !pSource->m_hMenu) return TRUE;
    for (int i = 0; i < pSource->GetMenuItemCount(); ++i) {
        int id;
        UINT state;
        CString text;
        ReadItem(pSource->m_hMenu, i, id, state, text);
        BOOL added;
        // For an item with a sub-menu, GetMenuState puts the number of sub-items in the high byte,
        // so only the low byte holds state. A greyed pop-up of five items reads 0x0511; the masks
        // leave 0x01, the greyed bit.
        if (id == 0)
            added = AppendItem(MF_SEPARATOR, 0, nullptr);
        else if (id == -1)
            added = AppendItem((state & 0xFF & ~kKindBits) | MF_POPUP, (UINT_PTR)::GetSubMenu(pSource->m_hMenu, i), text);
        else
            added = AppendItem(state & ~kKindBits, (UINT_PTR)id, text);
        // The items copied before a failure stay in the menu.
        if (!added) return FALSE;
    }
    return TRUE;
}

BOOL CMenuEx::AppendItem(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return InsertItem((UINT)m_items.size(), nFlags | MF_BYPOSITION, nIDNewItem, lpszNewItem);
}

// Builds the record alone and leaves this menu untouched. A separator keeps id 0, no text and no
// width. Other items are as wide as their text plus a margin on each side: a text of 60 pixels
// with the margin of 10 gives 80.
std::unique_ptr<CMenuExItem> CMenuEx::MakeRecord(HDC measure, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR text,
                                                 int pos)
{
    auto record = std::make_unique<CMenuExItem>();
    record->position = pos;
    if (nFlags & MF_SEPARATOR) {
        record->height = m_separatorHeight;
        return record;
    }
    record->text = text ? text : L"";
    record->width = TextSize(measure, record->text).cx + 2 * m_margin;
    record->height = m_itemHeight;
    if (nFlags & MF_POPUP) {
        record->id = -1;
        record->popup = TRUE;
        record->child = std::make_unique<CMenuEx>();
        // Set before LoadFromHandle, which goes by it to create a pop-up and to make the child's
        // items owner-drawn. Deeper sub-menus are copied the same way, by recursion through
        // InsertItem.
        record->child->m_bPopup = TRUE;
        if (!record->child->LoadFromHandle((HMENU)nIDNewItem)) return nullptr;
    } else {
        record->id = (int)nIDNewItem;
    }
    return record;
}

// With MF_OWNERDRAW the last argument of ModifyMenu is the item data and not a string, so the
// record's address goes there. ModifyMenu replaces the whole item, so state bits such as checked
// and greyed must be handed in again or they would be lost.
BOOL CMenuEx::MakeOwnerDrawn(UINT pos, UINT state, CMenuExItem* r)
{
    if (r->id == 0) return ModifyMenu(pos, MF_SEPARATOR | MF_BYPOSITION | MF_OWNERDRAW, 0, (LPCTSTR)r);
    if (r->popup)
        return ModifyMenu(pos, (state & 0xFF & ~kKindBits) | MF_POPUP | MF_BYPOSITION | MF_OWNERDRAW,
                          (UINT_PTR)r->child->m_hMenu, (LPCTSTR)r);
    return ModifyMenu(pos, (state & ~kKindBits) | MF_BYPOSITION | MF_OWNERDRAW, (UINT_PTR)r->id, (LPCTSTR)r);
}

void CMenuEx::PlaceRecord(UINT pos, std::unique_ptr<CMenuExItem> record)
{
    // Items without a record get null entries, so that index and position still agree: with 2
    // records and pos 4, two nulls are added and the record lands at index 4. Readers of m_items
    // must therefore expect null.
    if (pos >= m_items.size()) m_items.resize(pos);
    m_items.insert(m_items.begin() + pos, std::move(record));
}

BOOL CMenuEx::InsertItem(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    if (!(nFlags & MF_BYPOSITION) || !m_hMenu) return FALSE;
    // The platform puts an item past the end at the end: so does the record,
    // leaving no record without its item.
    const UINT count = (UINT)GetMenuItemCount();
    if (nPosition > count) nPosition = count;
    MeasureDC measure((HFONT)m_font.m_hObject);
    std::unique_ptr<CMenuExItem> record = MakeRecord(measure.Get(), nFlags, nIDNewItem, lpszNewItem, (int)nPosition);
    if (!record) return FALSE;
    // The menu receives the record's own copy of the sub-menu, not the handle the caller passed.
    const UINT_PTR item = record->popup ? (UINT_PTR)record->child->m_hMenu : (UINT_PTR)record->id;
    if (!InsertMenu(nPosition, nFlags, item, (nFlags & MF_SEPARATOR) ? nullptr : (LPCTSTR)record->text))
        return FALSE;
    if (m_bPopup && !MakeOwnerDrawn(nPosition, nFlags & ~MF_BYPOSITION, record.get())) {
        // The inserted item must not stay behind without its record (its
        // sub-menu belongs to the record and goes with it).
        RemoveMenu(nPosition, MF_BYPOSITION);
        return FALSE;
    }
    // Moving the pointer leaves the record at the same address, which the item already holds as
    // item data; later growth of the vector does not move it either.
    PlaceRecord(nPosition, std::move(record));
    return TRUE;
}

CMenuExItem* CMenuEx::GetItem(UINT nPos) const { return nPos < m_items.size() ? m_items[nPos].get() : nullptr; }

CMenuEx* CMenuEx::GetSubMenuEx(UINT nPos) const
{
    CMenuExItem* r = GetItem(nPos);
    return r ? r->child.get() : nullptr;
}

// Items are stacked, so the widest one gives the width and the heights add up: records of 80 x 20
// and 120 x 20 give 120 x 40. Items without a record count for nothing.
CSize CMenuEx::GetMenuSize() const
{
    CSize size(0, 0);
    const int count = m_hMenu ? GetMenuItemCount() : 0;
    for (int i = 0; i < count; ++i)
        if (CMenuExItem* r = GetItem((UINT)i)) {
            if (r->width > size.cx) size.cx = r->width;
            size.cy += r->height;
        }
    return size;
}

// Walks the menu by position and takes a differing id as an item inserted there. With records for
// commands 10 and 20 and a new item 15 between them, position 1 reads 15 against 20, a fresh
// record goes in at index 1, and the record for 20 moves to index 2, where the next step finds it.
void CMenuEx::SyncItems()
{
    if (!m_bPopup || !m_hMenu) return;
    const int n = GetMenuItemCount();
    MeasureDC measure(nullptr);
    for (int p = 0; p < n; ++p) {
        int id;
        UINT state;
        CString text;
        ReadItem(m_hMenu, p, id, state, text);
        CMenuExItem* r = GetItem((UINT)p);
        if (r && r->id == id) {
            // Items before it may have come or gone: a separator's look
            // depends on where it is now.
            r->position = p;
            if (r->popup) continue;
            // An item that is no longer owner-drawn passes its present text to the record and is
            // made owner-drawn again. One that still is owner-drawn, but reads back a different
            // text, leaves the record's text alone.
            if (text == r->text || !(state & MF_OWNERDRAW)) {
                r->text = text;
                MakeOwnerDrawn((UINT)p, state, r);
            }
            continue;
        }
        UINT flags = id == 0 ? MF_SEPARATOR : id == -1 ? MF_POPUP : 0;
        UINT_PTR item = id == -1 ? (UINT_PTR)::GetSubMenu(m_hMenu, p) : (UINT_PTR)id;
        std::unique_ptr<CMenuExItem> fresh = MakeRecord(measure.Get(), flags, item, text, p);
        if (!fresh) continue;
        // Taken before the move, which leaves fresh empty.
        CMenuExItem* added = fresh.get();
        m_items.insert(m_items.begin() + p, std::move(fresh));
        MakeOwnerDrawn((UINT)p, state, added);
    }
    // GetMenuSize goes by the menu's item count, so surplus records at the end do not add to the
    // height although they are dropped only afterwards.
    CSize size = GetMenuSize();
    m_menuWidth = size.cx;
    m_menuHeight = size.cy;
    if (m_items.size() > (size_t)n) m_items.resize((size_t)n);
}

void CMenuEx::InitMenuPopup(CMenuEx* pPopup, UINT, BOOL bSysMenu)
{
    if (pPopup && !bSysMenu) pPopup->SyncItems();
}

void CMenuEx::DestroyMenuEx()
{
    // Sub-menus belong to their records: take them out of this menu first,
    // so that destroying it does not destroy them a second time.
    if (m_hMenu)
        for (int i = GetMenuItemCount() - 1; i >= 0; --i)
            if (::GetSubMenu(m_hMenu, i)) RemoveMenu((UINT)i, MF_BYPOSITION);
    for (auto& r : m_items)
        if (r && r->child) r->child->DestroyMenuEx();
    // Once the records are gone, item data still held by the menu matches no live record.
    m_items.clear();
    DestroyMenu();
    m_menuWidth = m_menuHeight = 0;
}

BOOL CMenuEx::MeasureAnyItem(LPMEASUREITEMSTRUCT mis)
{
    CMenuExItem* r = mis && mis->CtlType == ODT_MENU ? CMenuExItem::FromItemData(mis->itemData) : nullptr;
    if (!r) return FALSE;
    mis->itemWidth = (UINT)r->width;
    mis->itemHeight = (UINT)r->height;
    return TRUE;
}

void CMenuEx::MeasureItem(LPMEASUREITEMSTRUCT mis) { MeasureAnyItem(mis); }

void CMenuEx::DrawItem(LPDRAWITEMSTRUCT dis)
{
    if (!dis || dis->CtlType != ODT_MENU || !CMenuExItem::FromItemData(dis->itemData)) return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect rect(dis->rcItem);
    // Painted from back to front: the background fills the whole item, so it has to come before
    // the highlight, and both before the text.
    DrawBackground(dc, rect);
    DrawSelection(dc, rect, dis);
    DrawContent(dc, rect, dis);
    DrawCheck(dc, rect, dis);
}

void CMenuEx::DrawBackground(CDC* pDC, const CRect& rect)
{
    // Each item paints only its own band of the picture, worked out from its top and bottom within
    // the whole menu's height, so that neighbouring items join into one picture.
    CCachedPicture picture(kMenuBG);
    int top, bottom;
    // Before the first synchronisation the menu has no height to spread
    // the picture over: the plain colour then.
    if (picture.Get() &&
        MenuBackgroundBand((int)picture.Get()->GetHeight(), m_menuHeight, rect.top, rect.bottom, top, bottom))
        DrawImagePart(pDC->m_hDC, picture.Get(), 0, top, (int)picture.Get()->GetWidth(), bottom, rect);
    else
        pDC->FillSolidRect(&rect, m_background);
}

void CMenuEx::DrawSelection(CDC* pDC, const CRect& rect, LPDRAWITEMSTRUCT dis)
{
    CMenuExItem* r = CMenuExItem::FromItemData(dis->itemData);
    // Separators and items that cannot be chosen get no highlight, even while the selection is on
    // them.
    if (!r || r->id == 0 || (dis->itemState & (ODS_GRAYED | ODS_DISABLED)) || !(dis->itemState & ODS_SELECTED))
        return;
    CCachedPicture picture(kMenuSelBG);
    if (picture.Get()) DrawStripFrame(pDC->m_hDC, picture.Get(), 1, 0, rect);
}

COLORREF CMenuEx::TextColour(LPDRAWITEMSTRUCT dis) const
{
    return (dis->itemState & ODS_SELECTED) ? m_selectedText : m_text;
}

void CMenuEx::DrawContent(CDC* pDC, const CRect& rect, LPDRAWITEMSTRUCT dis)
{
    CMenuExItem* r = CMenuExItem::FromItemData(dis->itemData);
    if (!r) return;
    if (r->id == 0) {
        // The look follows from the position last stored in the record, which is why SyncItems
        // renews it for items that are otherwise unchanged. A cap keeps its picture's height: one
        // of 6 pixels in an item ending at 100 covers 94 to 100 at the bottom.
        switch (SeparatorLookAt(r->position, m_hMenu ? GetMenuItemCount() : 0)) {
        case SeparatorLook::TopCap: {
            CCachedPicture cap(kMenuTopCap);
            if (cap.Get())
                DrawStripFrame(pDC->m_hDC, cap.Get(), 1, 0,
                               CRect(rect.left, rect.top, rect.right, rect.top + (int)cap.Get()->GetHeight()));
            break;
        }
        case SeparatorLook::BottomCap: {
            CCachedPicture cap(kMenuBottomCap);
            if (cap.Get())
                DrawStripFrame(pDC->m_hDC, cap.Get(), 1, 0,
                               CRect(rect.left, rect.bottom - (int)cap.Get()->GetHeight(), rect.right, rect.bottom));
            break;
        }
        case SeparatorLook::Line: pDC->FillSolidRect(SeparatorLine(rect), menulayout::kSeparatorLine); break;
        }
        return;
    }
    CString label, accelerator;
    SplitMenuText(r->text, label, accelerator);
    const HDC dc = pDC->m_hDC;
    // Measured in the DC being painted, so the sizes fit the font the texts are drawn with.
    CRect labelRect = MenuLabelRect(rect, TextSize(dc, label));
    CRect accelRect = MenuAcceleratorRect(rect, TextSize(dc, accelerator));
    ::SetBkMode(dc, TRANSPARENT);
    if (dis->itemState & ODS_GRAYED) {
        DrawDisabledText(dc, label, labelRect);
        if (!accelerator.IsEmpty()) DrawDisabledText(dc, accelerator, accelRect);
    } else {
        // The old text colour is put back afterwards, because the DC belongs to the caller and
        // goes on to the check mark.
        const COLORREF oldColour = ::SetTextColor(dc, TextColour(dis));
        ::DrawTextW(dc, label, label.GetLength(), &labelRect, kItemTextFormat);
        if (!accelerator.IsEmpty()) ::DrawTextW(dc, accelerator, accelerator.GetLength(), &accelRect, kItemTextFormat);
        ::SetTextColor(dc, oldColour);
    }
    ::SetBkMode(dc, OPAQUE);
}

void CMenuEx::DrawCheck(CDC* pDC, const CRect& rect, LPDRAWITEMSTRUCT dis)
{
    if (!(dis->itemState & ODS_CHECKED)) return;
    const HDC dc = pDC->m_hDC;
    CRect box = MenuCheckRect(rect, TextSize(dc, kCheckMark));
    if (dis->itemState & ODS_GRAYED) {
        DrawDisabledText(dc, kCheckMark, box);
        return;
    }
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(dc, TextColour(dis));
    ::DrawTextW(dc, kCheckMark, 1, &box, kCheckFormat);
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);
}
