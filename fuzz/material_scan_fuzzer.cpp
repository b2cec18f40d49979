// Fuzz target of the material folder scan: the input is a folder tree. Each
// folder's entries (and its "info.ini") come from the input at a place
// picked by the folder's path, so sub-folders can repeat their parents
// without end, as links do. The scan must end within its limits, and every
// item must be a file of the scanned tree.
#include "FuzzCheck.h"
#include "imagectrls/MaterialScan.h"

#include <cstdint>
#include <vector>

namespace {

class InputTree : public FolderLister, public MaterialInfoReader {
public:
    InputTree(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool List(const CString& folder, std::vector<FolderEntry>& entries) override
    {
        ++listed;
        size_t at = Place(folder);
        if (at >= m_size || m_data[at] == 0xFF) return false;  // cannot be listed
        const int count = m_data[at++] % 12;
        static const DWORD kAttributes[] = {0x10, 0x20, 0x11, 0x410, 0x30, 0};
        entries = {{L".", 0x10}, {L"..", 0x10}};
        for (int i = 0; i < count && at + 2 <= m_size; ++i) {
            FolderEntry e;
            e.attributes = kAttributes[m_data[at++] % 6];
            const size_t length = m_data[at++] % 16;
            for (size_t k = 0; k < length && at < m_size; ++k) e.name += wchar_t(m_data[at++]);
            entries.push_back(e);
        }
        return true;
    }

    MaterialInfo Read(const CString& path) override
    {
        const size_t at = Place(path);
        return at >= m_size ? MaterialInfo() : ParseMaterialInfo(m_data + at, m_size - at < 64 ? m_size - at : 64);
    }

    int listed = 0;

private:
    // A place in the input that depends on the path's last characters.
    size_t Place(const CString& path) const
    {
        uint32_t hash = 2166136261u;
        const int n = path.GetLength();
        for (int i = n > 24 ? n - 24 : 0; i < n; ++i) hash = (hash ^ uint32_t(path[i])) * 16777619u;
        return m_size ? hash % m_size : 0;
    }

    const uint8_t* m_data;
    size_t m_size;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> input(data, data + size);
    InputTree tree(input.data(), input.size());
    MaterialModel model;
    const CString root = L"C:\\pack\\";
    LoadMaterialFolder(model, L"root", root, L"*.png;*.pfw", tree, tree);
    FuzzCheck(tree.listed <= kMaxMaterialFolders, "the scan lists a bounded number of folders");
    for (int i = 0; i < model.ItemCount(); ++i) {
        const MaterialItem* item = model.GetItemByIndex(i);
        FuzzCheck(item && item->path.Left(root.GetLength()) == root, "items are files of the tree");
    }
    FuzzCheck(model.ItemCount() == 0 ? model.selectedId == -1 : model.selectedId == 0, "the first item is selected");
    return 0;
}
