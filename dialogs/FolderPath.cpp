#include "FolderPath.h"

#include <cwchar>

namespace {

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

bool IsEdgeCharacter(wchar_t c) { return c == L' ' || c == L'\t' || c == L'.'; }

// A folder may end in one backslash after its last name, as the shell's
// browser gives some; the path means the folder without it.
CString WithoutEndSeparator(const CString& path)
{
    const int length = path.GetLength();
    if (length > 3 && path[length - 1] == L'\\' && path[length - 2] != L'\\') return path.Left(length - 1);
    return path;
}

// The first folder of a well-formed path, from the root down, that is a
// file instead; empty when there is none.
CString FileOnThePath(const CString& folder, PathFolders& folders)
{
    for (int end = folder.Find(L'\\', 3);; end = folder.Find(L'\\', end + 1)) {
        const CString upTo = end < 0 ? folder : folder.Left(end);
        if (folders.IsFile(upTo)) return upTo;
        if (end < 0) return CString();
    }
}

}  // namespace

BOOL ValidatePathComponent(const wchar_t* name)
{
    if (!name || !*name) return FALSE;
    const size_t length = wcslen(name);
    if (IsEdgeCharacter(name[0]) || IsEdgeCharacter(name[length - 1])) return FALSE;
    return wcspbrk(name, L"\"*/:<>?\\|") ? FALSE : TRUE;
}

int CheckPath(const wchar_t* path, BOOL checkOnly, PathFolders& folders)
{
    if (!path || wcslen(path) > size_t(kMaxFolderPath)) return PATH_ILL_FORMED;
    const CString text = WithoutEndSeparator(path);
    const int length = text.GetLength();
    if (length < 3) return PATH_ILL_FORMED;
    if (!IsDriveLetter(text[0]) || text[1] != L':' || text[2] != L'\\') return PATH_ILL_FORMED;
    if (length == 3) return checkOnly || folders.IsFolder(text) ? PATH_OK : PATH_NOT_CREATED;

    // Walk the names after the root; an empty one (a doubled backslash, or a
    // trailing one after another) makes the path ill-formed.
    int start = 3;
    while (start <= length) {
        int end = text.Find(L'\\', start);
        if (end < 0) end = length;
        const CString name = text.Mid(start, end - start);
        if (!ValidatePathComponent(name)) return PATH_ILL_FORMED;
        if (!checkOnly) {
            const CString upTo = text.Left(end);
            if (!folders.IsFolder(upTo)) folders.CreateFolder(upTo);
            if (!folders.IsFolder(upTo)) return PATH_NOT_CREATED;
        }
        start = end + 1;
    }
    return PATH_OK;
}

int ConfirmCreatePath(const wchar_t* path, PathFolders& folders, PathPrompts& prompts)
{
    const CString text(path ? path : L"");
    int result = CheckPath(path, TRUE, folders);
    if (result == PATH_OK && CheckFileName(text).fault != FileNameFault::kNone) {
        prompts.ShowError(PATH_NOT_A_NAME, text);
        return PATH_NOT_A_NAME;
    }
    if (result == PATH_OK && !folders.IsFolder(WithoutEndSeparator(text))) {
        const CString file = FileOnThePath(WithoutEndSeparator(text), folders);
        if (!file.IsEmpty()) {
            prompts.ShowError(PATH_IS_FILE, file);
            return PATH_IS_FILE;
        }
        if (!prompts.AskCreate(text)) return -1;
        result = CheckPath(path, FALSE, folders);
    }
    if (result != PATH_OK) prompts.ShowError(result, text);
    return result;
}
