// The document-type table as one list of rows and its lookups.
#include "DocTypeTable.h"

namespace {

// Positions and matches rest on the patterns' form: lower case, separated by semicolons without
// blanks, as WritableTypeOfExtension searches them as plain text.
struct DocTypeRow {
    int type;
    BOOL canRead;
    BOOL canWrite;
    const wchar_t* description;
    const wchar_t* pattern;
};

// RAS comes before PNM: the prompts list the rows in this order.
const DocTypeRow kDocTypes[] = {
    {kAllImageTypes, TRUE, TRUE, L"所有支持的图像格式",
     L"*.bmp;*.gif;*.jpg;*.jpeg;*.png;*.ico;*.tif;*.tiff;*.tga;*.pcx;*.wbmp;*.wmf;*.emf;*.j2k;*.jp2;*.jbg;*.j2c;*.jpc;"
     L"*.pgx;*.pnm;*.pgm;*.ppm;*.ras"},
    {1, TRUE, TRUE, L"BMP files", L"*.bmp"},
    {2, TRUE, TRUE, L"GIF files", L"*.gif"},
    {3, TRUE, TRUE, L"JPG files", L"*.jpg;*.jpeg"},
    {4, TRUE, TRUE, L"PNG files", L"*.png"},
    {5, TRUE, TRUE, L"ICO files", L"*.ico"},
    {6, TRUE, TRUE, L"TIF files", L"*.tif;*.tiff"},
    {7, TRUE, TRUE, L"TGA files", L"*.tga"},
    {8, TRUE, TRUE, L"PCX files", L"*.pcx"},
    {9, TRUE, TRUE, L"WBMP files", L"*.wbmp"},
    {10, TRUE, FALSE, L"WMF EMF files", L"*.wmf;*.emf"},
    {11, TRUE, TRUE, L"JP2 files", L"*.jp2"},
    {12, TRUE, TRUE, L"JPC files", L"*.j2c;*.jpc;*.j2k"},
    {13, TRUE, TRUE, L"PGX files", L"*.pgx"},
    {15, TRUE, TRUE, L"RAS files", L"*.ras"},
    {14, TRUE, TRUE, L"PNM files", L"*.pnm;*.pgm;*.ppm"},
};

const DocTypeRow* FindRow(int type)
{
    for (const DocTypeRow& row : kDocTypes)
        if (row.type == type) return &row;
    return nullptr;
}

// Positions count only the rows that pass this test, so a type's index can differ between the
// prompts: RAS is 14 for open but 13 for save, where the WMF EMF row is left out.
bool Offered(const DocTypeRow& row, BOOL open) { return (open ? row.canRead : row.canWrite) != FALSE; }

}  // namespace

int TypeToFilterIndex(int type, BOOL open)
{
    int index = 0;
    for (const DocTypeRow& row : kDocTypes) {
        if (!Offered(row, open)) continue;
        if (row.type == type) return index;
        ++index;
    }
    return -1;
}

int FilterIndexToType(int index, BOOL open)
{
    if (index < 0) return -1;
    // The && stops before the decrement on a row that is not offered, so index counts down over
    // offered rows alone and the one met at 0 is the answer.
    for (const DocTypeRow& row : kDocTypes)
        if (Offered(row, open) && index-- == 0) return row.type;
    return -1;
}

CString GetTypeFilter(int type)
{
    const DocTypeRow* row = FindRow(type);
    return row ? CString(row->pattern) : CString();
}

BOOL IsTypeWritable(int type)
{
    const DocTypeRow* row = FindRow(type);
    return row ? row->canWrite : FALSE;
}

int WritableTypeOfExtension(const CString& path)
{
    const int dot = path.ReverseFind(L'.');
    // No extension: no dot at all, a dot that belongs to a folder ("C:\a.b\pic"), or a dot that
    // ends the path.
    if (dot < 0 || dot < path.ReverseFind(L'\\') || dot + 1 == path.GetLength()) return 0;
    // Matched as a whole pattern of the list, "*.png" between separators.
    CString wanted = L"*" + path.Mid(dot) + L";";
    wanted.MakeLower();
    for (const DocTypeRow& row : kDocTypes) {
        // The all-formats row stands first and would otherwise answer -1 for every extension it
        // lists.
        if (row.type == kAllImageTypes || !row.canWrite) continue;
        // The added semicolon closes the row's last pattern too, while "*.jp;" is not found in
        // "*.jpg;*.jpeg;".
        if ((CString(row.pattern) + L";").Find(wanted) >= 0) return row.type;
    }
    return 0;
}

CString BuildFileFilter(BOOL open)
{
    CString filter;
    for (const DocTypeRow& row : kDocTypes) {
        if (!Offered(row, open)) continue;
        filter += row.description;
        // Added as a character: a literal L"\0" would count as an empty string and add nothing.
        filter += L'\0';
        filter += row.pattern;
        filter += L'\0';
    }
    return filter;
}
