#include "FilePromptRules.h"

#include "app/DocTypeTable.h"

namespace {

const int kJpegType = 3;

// Format id -> the extension a saved file gets.
struct TypeExtensionRow {
    int type;
    const wchar_t* extension;
};
const TypeExtensionRow kTypeExtensions[] = {
    {1, L".bmp"}, {2, L".gif"},  {3, L".jpg"},  {4, L".png"},  {5, L".ico"},  {6, L".tif"},  {7, L".tga"}, {8, L".pcx"},
    {9, L".wbmp"}, {10, L".wmf"}, {11, L".jp2"}, {12, L".jpc"}, {13, L".pgx"}, {14, L".pnm"}, {15, L".ras"},
};

// Where the name of a path starts: after its last backslash.
int NameStart(const CString& path) { return path.ReverseFind(L'\\') + 1; }

// The path without its name's extension.
CString WithoutExtension(const CString& path)
{
    const int dot = path.ReverseFind(L'.');
    return dot >= NameStart(path) ? path.Left(dot) : path;
}

}  // namespace

int ProposedPromptType(const int* type)
{
    if (!type) return kJpegType;
    return *type == 0 ? 1 : *type;
}

int InitialFilterIndex(int type, BOOL open)
{
    const int position = TypeToFilterIndex(type, open);
    return position < 0 ? 1 : position + 1;
}

CString PromptDefaultExtension(int type) { return GetTypeFilter(type).Mid(2, 3); }

void SplitProposedPath(const CString& path, CString& folder, CString& name)
{
    const int slash = path.ReverseFind(L'\\');
    if (slash < 0) {
        folder.Empty();
        name.Empty();
        return;
    }
    folder = path.Left(slash);
    name = WithoutExtension(path.Mid(slash + 1));
}

CString TypeExtension(int type)
{
    for (const TypeExtensionRow& row : kTypeExtensions)
        if (row.type == type) return row.extension;
    return CString();
}

CString ApplyTypeExtension(const CString& path, int type) { return WithoutExtension(path) + TypeExtension(type); }
