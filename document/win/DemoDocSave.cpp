// Saving the photo: the save-as road with its prompt, and writing the file
// so that a failed save never costs the file it was meant to replace.
#include "DemoDoc.h"

#include "DemoDocShell.h"
#include "FileWorkProgress.h"
#include "app/DocTypeTable.h"
#include "app/win/LangText.h"
#include "app/win/WindowsFolders.h"
#include "document/FailureReasons.h"
#include "document/ImageLoader.h"
#include "document/PictureForFormat.h"
#include "imagelib/DibFormat.h"
#include "imagelib/DibImage.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

const wchar_t kDecorationSavedFormat[] = L"已保存到“我的装饰物”：%s";
const wchar_t kDecorationFolder[] = L"\\tools\\我的装饰物";
// Title string ids of the save prompt: save, save a copy.
const UINT kSaveTitleId = 0xF001;
const UINT kSaveCopyTitleId = 0xF004;
const DWORD kSavePromptFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
const int kJpegType = 3;
const int kPngType = 4;

bool HasExtension(const CString& path)
{
    return path.ReverseFind(L'.') > std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
}

// ".jpg" for "*.jpg;*.jpeg": the first extension of the type's filter
// pattern; "" for a type outside the table.
CString DefaultExtension(int type)
{
    const CString pattern = GetTypeFilter(type);
    const int end = pattern.Find(L';');
    return pattern.IsEmpty() ? CString() : pattern.Mid(1, end < 0 ? pattern.GetLength() - 1 : end - 1);
}

// The format a file is written in: the one its extension names (as the
// loader will read it back), else the picture's own, else JPEG; always one
// that can be written.
int WriteTypeOf(const CString& path, const CDibImage& image)
{
    const int named = ImageTypeFromExtension(path);
    if (IsTypeWritable(named)) return named;
    const int own = int(image.GetType());
    return IsTypeWritable(own) ? own : kJpegType;
}

// The picture as the views show it: the visible floating layers merged onto
// a copy of the background (which keeps its JPEG quality); the background
// itself when there are none. NULL when the copy cannot be made.
CDibImage* PictureToWrite(CDemoDoc& doc, CDibImage& merged)
{
    if (doc.m_layers.GetLayerCount() <= 1) return doc.GetBackgroundImage();
    return doc.m_layers.Flatten(&merged, TRUE) ? &merged : nullptr;
}

// "ICO" for ".ico": the format as its default extension names it.
CString FormatName(int type)
{
    CString name = DefaultExtension(type).Mid(1);
    name.MakeUpper();
    return name;
}

// Why the picture cannot be written in the format before a byte is written:
// larger than its writer takes, or no memory for the converted copy.
CString RefusalText(FormatRefusal refusal, int type, const CDibImage& picture)
{
    CString text;
    if (refusal == FormatRefusal::kTooLarge) {
        const int most = int(DibWriteMaxSide(DWORD(type)));
        text.Format(g_messageText.GetText(L"DemoDoc6"), FormatName(type), most, most, int(picture.GetWidth()),
                    int(picture.GetHeight()));
    } else if (refusal == FormatRefusal::kNoMemory) {
        text.Format(g_messageText.GetText(L"DemoDoc8"), FormatName(type));
    }
    return text;
}

// Why a save failed, in the program's words: the general text, then the
// reason when there is one.
void TellSaveFailed(const CString& reason = CString())
{
    CString text = g_messageText.GetText(L"DemoDoc5");
    if (!reason.IsEmpty()) text += L"\n" + reason;
    GetAppShell().MessageBox(text, MB_OK);
}

// The share of a save that converting the picture for its format takes
// where it reports its steps: the colours of a photo reduced for a GIF,
// dithered on one thread, take about three times as long as the LZW coding
// after them.
const int kConvertingShare = 75;

// Writes the document's picture in the format, converted as the format
// needs, with the work's progress in the bottom bar; an existing file at
// the path is left as it was. Nothing when written, else why not (empty
// when there is no more to say than that it failed).
std::optional<CString> WriteFailure(CDemoDoc& doc, const CString& path, int type)
{
    CFileWorkProgress progress;
    CDibImage merged;
    CDibImage* picture = PictureToWrite(doc, merged);
    if (!picture) return CString();
    CDibImage converted;
    FormatRefusal refusal;
    CDibImage* written = nullptr;
    {
        ScopedProgressPart converting(0, kConvertingShare);
        written = PictureForFormat(*picture, type, converted, refusal);
    }
    if (!written) return RefusalText(refusal, type, *picture);
    const DWORD option = written->GetEncodeOption();
    if (const DWORD chosen = SaveEncodeOption(*written, type)) written->SetEncodeOption(chosen);
    CTempFileBeside temp(path);
    DibSaveResult result = DibSaveResult::kNotWritten;
    if (!temp.Path().IsEmpty()) {
        ScopedProgressPart writing(progress.Reached(), 100);
        result = DibSave(*written, temp.Path(), DWORD(type));
    }
    const bool saved = result == DibSaveResult::kSaved && temp.Replace(path);
    written->SetEncodeOption(option);
    if (saved) return std::nullopt;
    // Only a file that could not be made or written is the folder's or the
    // disk's fault; a refusal is the format's, for the writer's reason. A
    // failed save leaves nothing: the temporary file goes before the message
    // is up, when the program could be ended.
    CString reason = g_messageText.GetText(L"DemoDoc7");
    if (result == DibSaveResult::kRefused)
        reason.Format(g_messageText.GetText(L"DemoDoc9"), FormatName(type),
                      g_messageText.GetText(WriteFailureKey(written->GetLastError())));
    return reason;
}

// Writes the document's picture in the format; on failure the user is told
// why and an existing file at the path is left as it was.
BOOL WritePicture(CDemoDoc& doc, const CString& path, int type)
{
    // A device's name is refused before a temporary file is made beside it;
    // the move onto it would go to the device.
    const FileNameCheck name = CheckFileName(path);
    if (name.fault != FileNameFault::kNone) {
        TellSaveFailed(FileNameFaultText(name));
        return FALSE;
    }
    const std::optional<CString> failure = WriteFailure(doc, path, type);
    if (!failure) return TRUE;
    TellSaveFailed(*failure);
    return FALSE;
}

// The save prompt, starting from the document's name; FALSE on Cancel. The
// chosen name always ends with the extension of the format it is written in.
BOOL AskSaveName(CDemoDoc& doc, CDibImage& image, BOOL replace, CString& name)
{
    name = doc.GetPathName();
    if (replace && name.IsEmpty()) {
        name = doc.GetTitle();
        // Characters a file name cannot hold, or that the prompt would misread.
        if (name.FindOneOf(L"#%;/\\") >= 0) name = g_messageText.GetText(L"DemoDoc11");
    }
    int type = int(image.GetType());
    if (!HasExtension(name)) name += DefaultExtension(type);
    // A new name has no file to preview: the prompt shows the picture.
    CAppShell& shell = GetAppShell();
    shell.m_pPromptPicture = &image;
    const BOOL chosen = shell.PromptFileName(name, replace ? kSaveTitleId : kSaveCopyTitleId, kSavePromptFlags, FALSE, &type);
    shell.m_pPromptPicture = nullptr;
    if (!chosen) return FALSE;
    if (type == kJpegType) image.SetJpegQuality(shell.m_nPromptJpegQuality);
    if (!IsTypeWritable(ImageTypeFromExtension(name))) name += DefaultExtension(WriteTypeOf(name, image));
    return TRUE;
}

CString DecorationFolder()
{
    const CString user = UserFolder();
    if (user.IsEmpty()) return CString();
    const CString tools = user + L"\\tools";
    const CString folder = user + kDecorationFolder;
    for (const CString& level : {user, tools, folder}) ::CreateDirectoryW(level, nullptr);
    return IsFolder(folder) ? folder : CString();
}

// "装饰物_20261212_151155.png", numbered when that name is taken.
CString FreshDecorationPath(const CString& folder)
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    CString stem;
    stem.Format(L"%s\\装饰物_%04d%02d%02d_%02d%02d%02d", folder, int(now.wYear), int(now.wMonth),
                int(now.wDay), int(now.wHour), int(now.wMinute), int(now.wSecond));
    CString path = stem + L".png";
    for (int n = 2; ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; ++n) path.Format(L"%s_%d.png", stem, n);
    return path;
}

}  // namespace

BOOL CDemoDoc::DoSave(LPCTSTR pathName, BOOL replace)
{
    CDibImage* image = GetBackgroundImage();
    if (!image) return FALSE;
    CString name = pathName ? pathName : L"";
    const uint64_t savedState = m_nSavedState;
    if ((name.IsEmpty() || !IsTypeWritable(int(image->GetType()))) && !AskSaveName(*this, *image, replace, name))
        return FALSE;

    CWaitCursor wait;
    const BOOL saved = OnSaveDocument(name);
    // Nothing to clean up after a failure: nothing is written under the name
    // before it is complete, and a file already there is the user's.
    if (!saved) return FALSE;
    if (replace)
        SetPathName(name);
    else
        m_nSavedState = savedState;  // a copy elsewhere leaves the photo's own file behind
    return TRUE;
}

BOOL CDemoDoc::OnSaveDocument(LPCTSTR pathName)
{
    const CDibImage* image = GetBackgroundImage();
    if (!image || !pathName || !*pathName) return FALSE;
    if (!WritePicture(*this, pathName, WriteTypeOf(pathName, *image))) return FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDemoDoc::IsModified() { return m_layers.GetHistoryState() != m_nSavedState; }

void CDemoDoc::SetModifiedFlag(BOOL modified)
{
    // No history state is ever the largest value.
    m_nSavedState = modified ? UINT64_MAX : m_layers.GetHistoryState();
}

BOOL CDemoDoc::SaveModified()
{
    if (!IsModified()) return TRUE;
    switch (GetAppShell().AskSaveChanges(GetTitle())) {
    case IDCANCEL: return FALSE;
    case IDNO: return TRUE;
    // Closes only once written: a cancelled prompt or a failed write keeps it.
    default: return SaveCurrent();
    }
}

BOOL CDemoDoc::SaveCurrent() { return DoSave(GetPathName()); }

void CDemoDoc::OnFileSaveCurrent() { SaveCurrent(); }

// The picture, its transparency kept, as a new PNG among the user's own
// decorations.
void CDemoDoc::OnFileSaveDecoration()
{
    if (!GetBackgroundImage()) return;
    const CString folder = DecorationFolder();
    if (folder.IsEmpty()) {
        TellSaveFailed();
        return;
    }
    const CString path = FreshDecorationPath(folder);
    if (!WritePicture(*this, path, kPngType)) return;
    CString text;
    text.Format(kDecorationSavedFormat, path.Mid(folder.GetLength() + 1));
    GetAppShell().MessageBox(text, MB_OK);
}
