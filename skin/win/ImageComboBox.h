// Drop-list combo boxes on the skinned combo box whose items show a
// thumbnail left of their text. CImageComboBox: each item's data is a
// picture owned by the caller (or null for text only). CDocImageComboBox:
// each item's data is an open document, whose background picture is read at
// every drawing, so the thumbnail follows edits.
#pragma once

#include "SkinComboBox.h"

class CDibImage;

class CImageComboBox : public CSkinComboBox {
    DECLARE_DYNAMIC(CImageComboBox)
public:
    CImageComboBox();
    ~CImageComboBox() override;

    void SetItemHeight(int height);
    void SetImageSize(int width, int height);
    void SetItemFont(int height, BOOL bold, LPCTSTR face);
    void SetTextColor(COLORREF color) { m_textColor = color; }

    int AddItem(LPCTSTR text, void* data);
    // Appends for an index above the count or below -1; else inserts there.
    int InsertItem(int index, LPCTSTR text, CDibImage* image);
    void SetItemData(int index, void* data);
    void* GetItemImage(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    // Selects the first item holding the picture; the item count when none does.
    int SelectItemByImage(CDibImage* image);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    // The picture an item's data stands for; null for none.
    virtual CDibImage* PictureOf(void* data) const { return static_cast<CDibImage*>(data); }

private:
    int m_itemHeight = 0;
    CFont m_itemFont;
    int m_imageWidth = 0, m_imageHeight = 0;
    COLORREF m_textColor = 0;
};

class CDocImageComboBox : public CImageComboBox {
    DECLARE_DYNAMIC(CDocImageComboBox)

protected:
    CDibImage* PictureOf(void* data) const override;
};
