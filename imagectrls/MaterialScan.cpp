/*
 * Walks a folder tree depth first and fills the model, asking the lister for entries and the info
 * reader for each sub-folder's name and button. A sub-folder's group is normally added before its
 * files, so its button id is in place when AddItem looks the group up by name. Loading sorts only
 * after the whole scan and selects after that, since the selection is a display index.
 */
#include "MaterialScan.h"

#include "TonePresets.h"

#include <algorithm>
#include <cwctype>
#include <string>

namespace {

const DWORD kDirectoryOnly = 0x10;
const int kMaxInfoValue = 1023;

bool IsWordChar(wchar_t c) { return std::iswalnum(wint_t(c)) != 0; }

// Text of an INI file, by its byte-order mark.
CString DecodeText(const BYTE* data, size_t size)
{
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        std::u16string units;
        // Each unit is built low byte first; an odd byte at the end is dropped.
        for (size_t i = 2; i + 1 < size; i += 2) units.push_back(char16_t(data[i] | (data[i + 1] << 8)));
        return CString::FromUtf16(units.data(), int(units.size()));
    }
    if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) data += 3, size -= 3;
    return CString::FromUtf8(reinterpret_cast<const char*>(data), int(size));
}

CString Unquote(CString value)
{
    value.Trim();
    const int n = value.GetLength();
    // Quotes go after the outer blanks, so blanks inside them stay. The length test keeps a lone
    // quote character from counting as a pair.
    if (n >= 2 && (value[0] == L'"' || value[0] == L'\'') && value[n - 1] == value[0]) value = value.Mid(1, n - 2);
    return value.GetLength() > kMaxInfoValue ? value.Left(kMaxInfoValue) : value;
}

int LeadingNumber(const CString& value)
{
    int i = 0, sign = 1;
    long long n = 0;
    if (i < value.GetLength() && (value[i] == L'-' || value[i] == L'+')) sign = value[i++] == L'-' ? -1 : 1;
    // Adding stops once n reaches the int limit, so no run of digits can overflow it: 99999999999
    // stops at 9999999999 and is then cut to 2147483647. Text without leading digits gives 0.
    for (; i < value.GetLength() && value[i] >= L'0' && value[i] <= L'9'; i++)
        if (n < 0x7FFFFFFF) n = n * 10 + (value[i] - L'0');
    n = std::min<long long>(n, 0x7FFFFFFF);
    return int(sign * n);
}

}  // namespace

MaterialInfo ParseMaterialInfo(const BYTE* data, size_t size)
{
    MaterialInfo info;
    if (!data || !size) return info;
    const CString text = DecodeText(data, size);
    bool inInfo = false;
    int start = 0;
    // The loop runs until start is one past the length, so a last line without a newline is read
    // too.
    while (start <= text.GetLength()) {
        int end = text.Find(L'\n', start);
        if (end < 0) end = text.GetLength();
        CString line = text.Mid(start, end - start);
        start = end + 1;
        line.Trim();
        if (line.IsEmpty() || line[0] == L';') continue;
        if (line[0] == L'[') {
            const int close = line.Find(L']');
            // A header without its closing bracket gives an empty section name, which ends the
            // Info section.
            CString section = close > 0 ? line.Mid(1, close - 1) : CString();
            section.Trim();
            inInfo = section.CompareNoCase(L"Info") == 0;
            continue;
        }
        const int eq = line.Find(L'=');
        if (!inInfo || eq < 0) continue;
        CString key = line.Left(eq);
        key.Trim();
        const CString value = Unquote(line.Mid(eq + 1));
        // The first of a repeated key counts, as the system's INI reader does.
        if (key.CompareNoCase(L"name") == 0 && info.name.IsEmpty()) {
            // An empty name does not count as given, so a later one can still fill it; the button
            // id needs its own flag because 0 is a valid value.
            info.name = value;
        } else if (key.CompareNoCase(L"btnID") == 0 && !info.hasButtonId) {
            info.hasButtonId = true;
            info.buttonId = LeadingNumber(value);
        }
    }
    return info;
}

MaterialInfo FileMaterialInfoReader::Read(const CString& path)
{
    std::vector<BYTE> bytes;
    // A failed read gives an empty record, and the scan then falls back to the folder's own name
    // and the default button id.
    if (!ReadPresetFile(path, 64 * 1024, bytes)) return MaterialInfo();
    return ParseMaterialInfo(bytes.data(), bytes.size());
}

CString FileExtension(const CString& fileName)
{
    // "a.b.PNG" gives "png"; a name ending in a dot gives an empty extension.
    const int dot = fileName.ReverseFind(L'.');
    if (dot < 0) return CString();
    CString ext = fileName.Mid(dot + 1);
    return ext.MakeLower();
}

bool FilterTakes(const CString& filter, const CString& extension)
{
    CString f = filter;
    f.MakeLower();
    if (f.Find(L"*.*") >= 0) return true;
    // Searched for as the text it is up to any zero character, and measured so.
    const CString wanted(static_cast<const wchar_t*>(extension));
    // A file without an extension is taken only by "*.*", tested above.
    if (wanted.IsEmpty()) return false;
    const int n = f.GetLength(), len = wanted.GetLength();
    for (int at = f.Find(wanted); at >= 0; at = f.Find(wanted, at + 1)) {
        // In "*.png;*.jpg", "png" stands between "." and ";" and matches, while "ng" follows a "p"
        // and does not. The search goes on, as a later place may still match.
        const bool startsWord = at == 0 || !IsWordChar(f[at - 1]);
        const bool endsWord = at + len == n || !IsWordChar(f[at + len]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

namespace {

void ScanFolderTree(MaterialModel& model, const CString& group, const CString& folder, const CString& filter,
                    FolderLister& lister, MaterialInfoReader& info, int depth, int& foldersLeft)
{
    if (foldersLeft <= 0) return;
    // The counter is shared by the whole recursion, and a folder that cannot be listed uses it up
    // as well.
    --foldersLeft;
    CString base = folder;
    if (base.IsEmpty() || base[base.GetLength() - 1] != L'\\') base += L"\\";
    std::vector<FolderEntry> entries;
    if (!lister.List(base, entries)) return;
    for (const FolderEntry& e : entries) {
        const int dot = e.name.ReverseFind(L'.');
        const CString title = dot >= 0 ? e.name.Left(dot) : e.name;
        // Cutting at the last dot turns "." into nothing and ".." into ".", so both are skipped
        // here; so is a name whose only dot comes first.
        if (title.IsEmpty() || title == L".") continue;
        const CString path = base + e.name;
        // Only a plain folder is a group: a read-only one, or a link (which
        // could lead back up the tree), is taken as a file.
        if (e.attributes == kDirectoryOnly) {
            const MaterialInfo mi = info.Read(path + L"\\info.ini");
            const CString name = mi.name.IsEmpty() ? e.name : mi.name;
            // Lowered in a copy, as the group keeps its spelling. A name containing "extend" gets
            // no group up front, but AddItem still makes one, with the default button id, once a
            // file in it is taken.
            CString lower = name;
            if (lower.MakeLower().Find(L"extend") < 0)
                model.AddGroup(name, mi.hasButtonId ? mi.buttonId : model.defaultButtonId);
            // A tree deeper or wider than any material pack (folders that
            // lead back into themselves) ends here, with what was found.
            if (depth < kMaxMaterialFolderDepth)
                ScanFolderTree(model, name, path, filter, lister, info, depth + 1, foldersLeft);
        } else if (FilterTakes(filter, FileExtension(e.name))) {
            model.AddItem(group, title, path);
        }
    }
}

}  // namespace

void ScanMaterialFolder(MaterialModel& model, const CString& group, const CString& folder, const CString& filter,
                        FolderLister& lister, MaterialInfoReader& info)
{
    int foldersLeft = kMaxMaterialFolders;
    ScanFolderTree(model, group, folder, filter, lister, info, 0, foldersLeft);
}

void LoadMaterialFolder(MaterialModel& model, const CString& group, const CString& folder, const CString& filter,
                        FolderLister& lister, MaterialInfoReader& info)
{
    model.Clear();
    ScanMaterialFolder(model, group, folder, filter, lister, info);
    // Sorting must precede the selection below, or index 0 could name another item. When nothing
    // was found, the -1 set by Clear remains.
    model.SortGroups();
    if (MaterialItem* first = model.GetItemByIndex(0)) {
        model.selectedId = 0;
        model.selectedPath = first->path;
    }
}
