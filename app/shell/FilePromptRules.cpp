/*
 * Works out from type ids, paths and filter strings alone how a prompt starts and what its answer
 * means. What can be read or written comes from the document-type table; a table here adds the
 * extension a saved file gets. In an answer, a typed extension outranks the format chosen in the
 * list. No function keeps state between calls.
 */
#include "FilePromptRules.h"

#include "app/DocTypeTable.h"

#include <algorithm>
#include <cwchar>
#include <string>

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
    // A dot before the name's start belongs to a folder, so "C:\a.b\pic" stays whole.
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
    // The table counts from 0 and the dialog from 1; type 10, not offered for saving, starts a
    // save prompt on row 1.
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

SaveChoice ChooseSavedFormat(const CString& typed, int listType)
{
    const int typedType = WritableTypeOfExtension(typed);
    if (typedType != 0) return SaveChoice{typed, typedType};
    // With list type 3, "x.png" stays a PNG, but "x.wmf" becomes "x.jpg" because WMF cannot be
    // written.
    return SaveChoice{ApplyTypeExtension(typed, listType), listType};
}

bool FilterRowSavesJpeg(const wchar_t* filter, int index)
{
    if (!filter || index < 1) return false;
    const wchar_t* patterns = nullptr;
    // Each turn steps over one description and its patterns; an empty description ends the filter.
    for (int row = 1; *filter; ++row) {
        const wchar_t* next = filter + std::wcslen(filter) + 1;
        if (row == index) patterns = next;
        if (patterns || !*next) break;
        filter = next + std::wcslen(next) + 1;
    }
    if (!patterns) return false;
    const std::wstring row = patterns;
    for (size_t start = 0; start <= row.size();) {
        // The last pattern has no semicolon after it: npos is cut to the row's size, and start
        // then moves past it and ends the loop.
        const size_t end = std::min(row.find(L';', start), row.size());
        if (WritableTypeOfExtension(row.substr(start, end - start).c_str()) == kJpegType) return true;
        start = end + 1;
    }
    return false;
}

const wchar_t* const kJpegQualityEntries[12] = {L"100 最高", L"95 高", L"90 较高", L"85", L"80 中等", L"70",
                                                 L"60",      L"50",    L"40",      L"30", L"20",      L"10 最差"};

int QualityOfEntry(int entry)
{
    static const int kQualities[12] = {100, 95, 90, 85, 80, 70, 60, 50, 40, 30, 20, 10};
    return entry >= 0 && entry < 12 ? kQualities[entry] : 95;
}

int TypedQuality(const CString& text, int previous, int* selectEntry)
{
    *selectEntry = -1;
    const std::wstring typed = LPCTSTR(text);
    size_t at = typed.find_first_not_of(L" \t");
    if (at == std::wstring::npos) return previous;
    if (typed[at] == L'+' || typed[at] == L'-') ++at;
    // Tested before the conversion, since wcstoll gives 0 for text without a number and 0 is a
    // valid quality.
    if (at >= typed.size() || typed[at] < L'0' || typed[at] > L'9') return previous;
    // Read as far as it can matter: a long run of digits is out of range.
    const long long value = std::wcstoll(typed.c_str(), nullptr, 10);
    // Text after the digits is ignored, so the entry "80 中等" gives 80; "-5" and "250" both go on
    // to 100.
    if (value >= 0 && value <= 100) return int(value);
    *selectEntry = 0;
    return 100;
}
