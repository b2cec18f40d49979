// CBackgroundCombo: the background choice of the mask and art-photo pages, a
// drop list with thumbnails holding, in order, the page's own leading items
// (texts without a picture), one item per other open document, one item
// "磁盘图片" per picture loaded from a file, and last "打开其它图片作为背景".
// A document's item names its document by serial and shows a small copy of
// its picture made when the list is built; the picture itself is looked up
// among the open documents when asked for, so an item never hands on a
// picture that its document has replaced or freed. File pictures are the
// combo's own and last as long as it.
#pragma once

#include "imagelib/DibImage.h"
#include "skin/win/ImageComboBox.h"

#include <memory>
#include <vector>

class CDemoDoc;

class CBackgroundCombo : public CImageComboBox {
public:
    CBackgroundCombo();
    ~CBackgroundCombo() override;

    // After subclassing: the thumbnails' and texts' look, and the leading
    // items' texts.
    void SetUp(const std::vector<CString>& leading);
    // Lists the open documents afresh, all but the held and the leaving one;
    // selection 0.
    void Rebuild(const CDemoDoc* held, const CDemoDoc* leaving = nullptr);

    // The picture of an item: its document's background picture now (null
    // when that document has gone), a file picture, or null.
    CDibImage* PictureAt(int index) const;
    // What names an item's picture: its document's serial or its file
    // picture's number (never a serial); 0 for an item without a picture.
    UINT64 SourceAt(int index) const;
    // The item of that source; -1 when none is listed.
    int IndexOfSource(UINT64 source) const;
    bool IsPromptItem(int index) const { return index >= 0 && index == GetCount() - 1; }

    // The open prompt for a background picture (starting in folder; empty:
    // the prompt's own). A picture that loads joins the file pictures before
    // the last item and is selected; false when the prompt is cancelled or
    // the file does not load (then nothing is added).
    bool PromptForPicture(const CString& folder);

protected:
    CDibImage* PictureOf(void* data) const override;

private:
    struct Entry {
        UINT64 source = 0;
        std::unique_ptr<CDibImage> picture;  // a file picture's own; null for a document
        std::unique_ptr<CDibImage> thumbnail;
    };
    const Entry* EntryAt(int index) const;
    void AddEntryItem(const CString& text, Entry& entry, int at);

    std::vector<CString> m_leading;
    std::vector<std::unique_ptr<Entry>> m_documents;  // rebuilt with the list
    std::vector<std::unique_ptr<Entry>> m_files;
    UINT64 m_nextFile = 1;
};
