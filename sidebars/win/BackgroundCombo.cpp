/*
 * Fills a drop-down list with pictures to use as a background: fixed leading texts, the other open
 * documents, picture files loaded here and, last, an item that asks for a file. SetUp comes first,
 * Rebuild then refills the list, and PromptForPicture adds a file just before the last item. Each
 * picture item points to an Entry owned by m_documents or m_files, which must outlive the item.
 */
#include "BackgroundCombo.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/ImageLoader.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocFrameLink.h"
#include "document/win/DemoDocShell.h"
#include "sidebars/ThumbnailShrink.h"

namespace {

const int kThumbnailSize = 36;
const int kItemHeight = 40;
const int kFontHeight = 13;
const wchar_t kFontFace[] = L"宋体";

const wchar_t kFileItemKey[] = L"MaskBoardBar4";
const wchar_t kPromptItemKey[] = L"MaskBoardBar5";
const wchar_t kPromptTitleKey[] = L"MaskBoardBar6";
const wchar_t kPromptFilterKey[] = L"MaskBoardBar7";
const wchar_t kPicturePatterns[] = L"*.jpg;*.JPG;*.bmp;*.BMP;*.gif;*.GIF;*.tif;*.TIF;*.png;*.PNG";
const wchar_t kPictureExtension[] = L"jpg";

// File pictures are numbered from the top bit down, apart from serials.
const UINT64 kFileSourceBit = UINT64(1) << 63;

std::unique_ptr<CDibImage> Thumbnail(const CDibImage& picture)
{
    auto copy = std::make_unique<CDibImage>();
    if (!ShrinkIntoBox(picture, kThumbnailSize, kThumbnailSize, *copy)) return nullptr;
    return copy;
}

CDemoDoc* OpenDocumentOfSerial(UINT64 serial)
{
    CMainFrameLink* frame = GetMainFrameLink();
    if (!frame || !serial) return nullptr;
    for (CDemoDoc* doc : frame->GetOpenDocuments())
        if (doc && doc->GetSerial() == serial) return doc;
    return nullptr;
}

}  // namespace

CBackgroundCombo::CBackgroundCombo() = default;

CBackgroundCombo::~CBackgroundCombo() = default;

void CBackgroundCombo::SetUp(const std::vector<CString>& leading)
{
    m_leading = leading;
    SetImageSize(kThumbnailSize, kThumbnailSize);
    SetItemHeight(kItemHeight);
    SetItemFont(kFontHeight, FALSE, kFontFace);
    SetTextColor(0);
    FollowHover();
}

// The item keeps the address of the entry itself, so entries sit in unique_ptrs: a growing vector
// moves the pointers but not the Entry.
void CBackgroundCombo::AddEntryItem(const CString& text, Entry& entry, int at)
{
    const int index = InsertItem(at, text, nullptr);
    SetItemData(index, &entry);
}

void CBackgroundCombo::Rebuild(const CDemoDoc* held, const CDemoDoc* leaving)
{
    if (!m_hWnd) return;
    ResetContent();
    // Cleared after ResetContent, so that no item is left pointing to a freed entry.
    m_documents.clear();
    for (const CString& text : m_leading) AddItem(text, nullptr);
    if (CMainFrameLink* frame = GetMainFrameLink()) {
        for (CDemoDoc* doc : frame->GetOpenDocuments()) {
            if (!doc || doc == held || doc == leaving) continue;
            auto entry = std::make_unique<Entry>();
            entry->source = doc->GetSerial();
            if (CDibImage* picture = doc->GetBackgroundImage()) entry->thumbnail = Thumbnail(*picture);
            AddEntryItem(doc->GetTitle(), *entry, -1);
            m_documents.push_back(std::move(entry));
        }
    }
    // Loaded files outlive a rebuild and keep their source numbers, though their indexes may
    // shift.
    for (const std::unique_ptr<Entry>& file : m_files) AddEntryItem(g_messageText.GetText(kFileItemKey), *file, -1);
    AddItem(g_messageText.GetText(kPromptItemKey), nullptr);
    // The old choice is lost here; SourceAt before the rebuild and IndexOfSource after it can find
    // it again.
    SetCurSel(0);
}

const CBackgroundCombo::Entry* CBackgroundCombo::EntryAt(int index) const
{
    if (!m_hWnd || index < 0 || index >= GetCount()) return nullptr;
    return static_cast<const Entry*>(GetItemImage(index));
}

CDibImage* CBackgroundCombo::PictureOf(void* data) const
{
    const auto* entry = static_cast<const Entry*>(data);
    return entry ? entry->thumbnail.get() : nullptr;
}

CDibImage* CBackgroundCombo::PictureAt(int index) const
{
    const Entry* entry = EntryAt(index);
    if (!entry) return nullptr;
    if (entry->picture) return entry->picture.get();
    // Looked up afresh by serial instead of through a stored pointer, so an entry whose document
    // has closed gives null.
    CDemoDoc* doc = OpenDocumentOfSerial(entry->source);
    return doc ? doc->GetBackgroundImage() : nullptr;
}

UINT64 CBackgroundCombo::SourceAt(int index) const
{
    const Entry* entry = EntryAt(index);
    return entry ? entry->source : 0;
}

int CBackgroundCombo::IndexOfSource(UINT64 source) const
{
    // Zero is what SourceAt gives for items without an entry, so a search for it would match the
    // first of them.
    if (!source || !m_hWnd) return -1;
    for (int i = 0; i < GetCount(); ++i)
        if (SourceAt(i) == source) return i;
    return -1;
}

bool CBackgroundCombo::PromptForPicture(const CString& folder)
{
    const CString filter = g_messageText.GetText(kPromptFilterKey) + L"|" + kPicturePatterns + L"|";
    CString path = folder;
    if (!GetAppShell().PromptOpenFile(path, g_messageText.GetText(kPromptTitleKey), filter, kPictureExtension,
                                      OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, TRUE) ||
        path.IsEmpty())
        return false;
    auto entry = std::make_unique<Entry>();
    entry->picture = std::make_unique<CDibImage>();
    // A failed load returns before the list or m_files changes, leaving the selection as it was.
    if (!LoadImageFile(entry->picture.get(), path, 0, 0) || !entry->picture->IsValid()) return false;
    // The top bit makes the number nonzero even when the counter is 0, so IndexOfSource can find
    // it.
    entry->source = kFileSourceBit | m_nextFile++;
    entry->thumbnail = Thumbnail(*entry->picture);
    // The prompt item is last: with four items the new one goes in at 3 and the prompt moves to 4.
    const int at = GetCount() - 1;
    AddEntryItem(g_messageText.GetText(kFileItemKey), *entry, at);
    m_files.push_back(std::move(entry));
    SetCurSel(at);
    return true;
}
