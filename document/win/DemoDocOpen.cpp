// Opening a file into the document: the extension table, material files
// refused, multi-frame files split into documents, the companion list.
#include "DemoDoc.h"

#include "DemoDocCommandIds.h"
#include "DemoDocShell.h"
#include "FileWorkProgress.h"
#include "app/win/LangText.h"
#include "app/win/WindowsFolders.h"
#include "document/FailureReasons.h"
#include "document/ImageLoader.h"
#include "imagelib/DibImage.h"

#include <algorithm>

namespace {

const wchar_t kMissingPictureText[] = L"图片不存在!";
// The companion program's list, after the Windows drive letter.
const wchar_t kCompanionListFile[] = L":\\winkvdll\\QZImglist.ini";
const DWORD kCompanionTextSize = 261;

// The text after the last path separator: the whole path without one.
CString FileNameOf(const CString& path)
{
    return path.Mid(std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/')) + 1);
}

CString LowerExtension(const CString& path)
{
    CString ext = CDemoDoc::GetFileExt(path);
    ext.MakeLower();
    return ext;
}

bool IsRefusedExtension(const CString& ext) { return ext.IsEmpty() || ext == L"dct" || ext == L"pfw" || ext == L"prs"; }

// Why a file gave no picture: that it does not exist, that it cannot be
// opened for reading, or that it is damaged or no picture this program
// reads, with the reader's reason in the user's language.
CString OpenFailureText(const CString& path, const CLayerStack& layers)
{
    if (!IsFile(path)) return kMissingPictureText;
    if (!OpenForReading(path)) return g_messageText.GetText(L"DemoDoc14");
    CString text = g_messageText.GetText(L"DemoDoc13");
    if (!layers.GetLastError().IsEmpty()) text += L"\n" + g_messageText.GetText(ReadFailureKey(layers.GetLastError()));
    return text;
}

// The template that makes photo documents with their frames and views.
CDocTemplate* PhotoTemplate()
{
    CWinApp* app = AfxGetApp();
    if (!app) return nullptr;
    for (POSITION pos = app->GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(pos);
        if (docTemplate->m_pDocClass == RUNTIME_CLASS(CDemoDoc)) return docTemplate;
    }
    return nullptr;
}

// After the user agreed: every further frame of the file as a document of
// its own, titled "[n] name"; a frame that cannot be read makes none.
void OpenFurtherFrames(CDemoDoc* doc, const CString& path, int type)
{
    const CString fileName = FileNameOf(path);
    for (int frame = 1; doc->GetBackgroundImage() && frame < doc->GetBackgroundImage()->GetNumFrames(); ++frame) {
        CDibImage picture;
        if (!LoadImageFile(&picture, path, type, frame)) continue;
        CString title;
        title.Format(L"[%d] %s", frame + 1, fileName);
        // The frame is in the file it came from.
        if (CDemoDoc* frameDoc = OpenPictureDocument(doc->GetDocTemplate(), picture, title))
            frameDoc->SetModifiedFlag(FALSE);
    }
}

CString ReadCompanionText(const CString& section, const wchar_t* key, const CString& file)
{
    wchar_t text[kCompanionTextSize] = {0};
    const DWORD length = ::GetPrivateProfileStringW(section, key, L"", text, kCompanionTextSize, file);
    return CString(text, int(length));
}

// Every picture of the companion program's list as a document of its own.
void ImportCompanionList()
{
    const CString folder = WindowsFolder();
    if (folder.IsEmpty()) return;
    const CString file = CString(folder[0]) + kCompanionListFile;
    if (!IsFile(file)) return;
    int count = int(::GetPrivateProfileIntW(L"HEAD", L"PicNum", 0, file));
    if (count > kMaxCompanionPictures) count = kMaxCompanionPictures;
    for (int i = 0; i < count; ++i) {
        CString section;
        section.Format(L"Pic%d", i);
        const CString path = ReadCompanionText(section, L"dpath", file);
        if (!path.IsEmpty()) CDemoDoc::ImportCompanionPicture(path, ReadCompanionText(section, L"name", file));
    }
}

}  // namespace

BOOL CDemoDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    const CString path = lpszPathName ? lpszPathName : L"";
    if (FileNameOf(path) == L"KV") {
        ImportCompanionList();
        return FALSE;
    }
    // However the path came (the prompt, the command line, a drop), a name
    // that cannot be a file is never opened: a device's would be waited on.
    const FileNameCheck name = CheckFileName(path);
    if (name.fault != FileNameFault::kNone) {
        GetAppShell().MessageBox(FileNameFaultText(name), MB_OK);
        return FALSE;
    }
    const CString ext = LowerExtension(path);
    if (IsRefusedExtension(ext)) return FALSE;

    m_nImageType = ExtToDocType(ext);
    {
        CFileWorkProgress progress;
        m_layers.OpenImageFile(path);
    }
    m_strSourcePath = path;
    const CDibImage* image = GetBackgroundImage();
    if (!image) {
        GetAppShell().MessageBox(OpenFailureText(path, m_layers), MB_OK);
        return FALSE;
    }
    // As opened: unchanged.
    SetModifiedFlag(FALSE);
    UpdateAllViews(nullptr, kHintNewPicture);

    const LONG frames = image->GetNumFrames();
    if (frames > 1) {
        CString question;
        question.Format(g_messageText.GetText(L"DemoDoc2"), int(frames));
        if (GetAppShell().MessageBox(question, MB_OKCANCEL) == IDOK) OpenFurtherFrames(this, path, m_nImageType);
    }
    return TRUE;
}

// The loader's table, which also ignores case and reads "prs" thumbnails as
// JPEG; documents take only exact lower-case extensions and refuse "prs".
int CDemoDoc::ExtToDocType(const CString& ext)
{
    CString lower = ext;
    lower.MakeLower();
    if (lower != ext || ext == L"prs" || ext.Find(L'.') >= 0) return 0;
    return ImageTypeFromExtension(ext);
}

CString CDemoDoc::GetFileExt(const CString& path)
{
    const int dot = path.ReverseFind(L'.');
    return dot >= 0 ? path.Mid(dot + 1) : CString();
}

bool CDemoDoc::RefusesName(const CString& path)
{
    // In the open step's order: the list's name, then a name that cannot be
    // a file, which is refused with its cause.
    return FileNameOf(path) != L"KV" && CheckFileName(path).fault == FileNameFault::kNone &&
           IsRefusedExtension(LowerExtension(path));
}

// The picture is read before its document is made, so that one that cannot
// be read leaves no empty window behind.
int CDemoDoc::ImportCompanionPicture(const CString& path, const CString& name)
{
    if (path.IsEmpty()) return 0;
    const CString ext = LowerExtension(path);
    if (ext.IsEmpty()) return 0;
    const int type = ExtToDocType(ext);
    CDibImage picture;
    if (!LoadImageFile(&picture, path, type, 0)) return 0;
    if (CDemoDoc* doc = OpenPictureDocument(PhotoTemplate(), picture, L"KVImg: " + name)) {
        doc->m_strSourcePath = path;
        doc->m_nImageType = type;
        doc->SetModifiedFlag(FALSE);  // as in its file
    }
    return 1;
}
