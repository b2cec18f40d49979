// Filling the material model from a made-up folder tree, and reading the
// folders' "info.ini".
#include "imagectrls/MaterialScan.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A folder tree in memory: folder path (ending in "\") to its entries, in
// the order given; info.ini records by path.
class FakeTree : public FolderLister, public MaterialInfoReader {
public:
    // Puts "." and ".." in front, as a Windows listing has them, so a scan that failed to skip
    // them would show up in these tests. The path is the lookup key and has to end in a backslash.
    void Folder(const CString& path, std::vector<FolderEntry> entries)
    {
        entries.insert(entries.begin(), {{L".", 0x10}, {L"..", 0x10}});
        m_folders[path.ToUtf8()] = entries;
    }
    // A negative buttonId stands for an info file without a button entry, which is different from
    // a button of 0.
    void Info(const CString& path, const CString& name, int buttonId = -1)
    {
        MaterialInfo mi;
        mi.name = name;
        mi.hasButtonId = buttonId >= 0;
        mi.buttonId = buttonId;
        m_infos[path.ToUtf8()] = mi;
    }
    // A folder that was not registered fails to list and leaves entries untouched, like a path
    // that does not exist.
    bool List(const CString& folder, std::vector<FolderEntry>& entries) override
    {
        auto it = m_folders.find(folder.ToUtf8());
        if (it == m_folders.end()) return false;
        entries = it->second;
        return true;
    }
    // A path without a record yields a default MaterialInfo, which makes the scan fall back to the
    // folder's name and the model's default button.
    MaterialInfo Read(const CString& path) override
    {
        auto it = m_infos.find(path.ToUtf8());
        return it == m_infos.end() ? MaterialInfo() : it->second;
    }

private:
    std::map<std::string, std::vector<FolderEntry>> m_folders;
    std::map<std::string, MaterialInfo> m_infos;
};

// Writes the model as one string in display order, "name(button): title title;" for each group, so
// a single comparison covers groups, buttons, items and their order. A group without items reads
// "name(button):;".
std::string Describe(const MaterialModel& m)
{
    std::string s;
    for (int i = 0; i < m.GroupCount(); i++) {
        const MaterialGroup& g = *m.GroupAt(i);
        s += g.name.ToUtf8() + "(" + std::to_string(g.buttonId) + "):";
        for (const auto& item : g.items) s += " " + item->title.ToUtf8();
        s += ";";
    }
    return s;
}

TEST(MaterialScan, FoldersBecomeGroupsNamedByTheirInfo)
{
    FakeTree t;
    // The attribute 0x10 marks a directory and 0x20 a plain file. x.PFW matches the filter "pfw"
    // whatever its case, while notes.txt is left out.
    t.Folder(L"C:\\m\\", {{L"z.pfw", 0x20}, {L"2", 0x10}, {L"1", 0x10}, {L"notes.txt", 0x20}, {L"x.PFW", 0x20}});
    t.Folder(L"C:\\m\\2\\", {{L"b.pfw", 0x20}, {L"deep", 0x10}});
    t.Folder(L"C:\\m\\2\\deep\\", {{L"d.pfw", 0x20}});
    t.Folder(L"C:\\m\\1\\", {{L"a.pfw", 0x20}});
    t.Info(L"C:\\m\\2\\info.ini", L"02-Second", 5);
    t.Info(L"C:\\m\\1\\info.ini", L"01-First");
    MaterialModel m;
    m.defaultButtonId = 9;
    // The root path is given without its closing backslash and still finds the folder. Groups come
    // out sorted by name, but items keep the listing order, z before x. The nested folder "deep"
    // becomes a group beside the others, not inside "02-Second".
    LoadMaterialFolder(m, L"00-Root", L"C:\\m", L"pfw", t, t);
    EXPECT_EQ("00-Root(9): z x;01-First(9): a;02-Second(5): b;deep(9): d;", Describe(m));
    // Item 0 (the first added) is selected; the selected path is the first
    // item in display order, which here is the same file.
    EXPECT_EQ(0, m.selectedId);
    EXPECT_EQ(L"C:\\m\\z.pfw", m.selectedPath);
}

TEST(MaterialScan, SelectedPathIsTheFirstInDisplayOrder)
{
    FakeTree t;
    // b is listed first, so first.png gets id 0; the sort then puts group a in front. The selected
    // id and the selected path therefore name different files here.
    t.Folder(L"C:\\m\\", {{L"b", 0x10}, {L"a", 0x10}});
    t.Folder(L"C:\\m\\b\\", {{L"first.png", 0x20}});
    t.Folder(L"C:\\m\\a\\", {{L"second.png", 0x20}});
    MaterialModel m;
    LoadMaterialFolder(m, L"root", L"C:\\m\\", L"png", t, t);
    EXPECT_EQ(0, m.selectedId);
    EXPECT_EQ(L"C:\\m\\a\\second.png", m.selectedPath);
    EXPECT_EQ(1, m.GetItemByIndex(0)->id);
}

TEST(MaterialScan, WhatCountsAsAFolderAndAnItem)
{
    // The attributes are compared as a whole: 0x11 is a read-only directory and 0x410 a directory
    // that is a reparse point, and neither is entered. Only a plain 0x10 is scanned as a folder.
    const struct {
        const char* name;
        std::vector<FolderEntry> entries;
        const wchar_t* filter;
        const char* groups;
    } cases[] = {
        {"a read-only folder is a file", {{L"ro", 0x11}}, L"png", ""},
        {"a read-only folder is an item only with *.*", {{L"ro", 0x11}}, L"*.*", "root(0): ro;"},
        {"a linked folder is not followed", {{L"link", 0x410}}, L"png", ""},
        {"the extension is the name's own", {{L"sub.png", 0x10}, {L"a.b", 0x20}}, L"png", "sub.png(0):;"},
        {"the extension matches as a whole word", {{L"a.ng", 0x20}, {L"b.png", 0x20}, {L"c.jpg", 0x20}}, L"*.png;*.jpg",
         "root(0): b c;"},
        {"a name without a title is skipped", {{L".hidden", 0x20}}, L"*.*", ""},
        // Names never hold one, but a zero character must not make the
        // match run past the filter's end.
        {"a zero character ends the extension", {{CString(L"c.jp\0xxxxx", 10), 0x20}}, L"*.png;*.jpg", ""},
        {"an extend folder adds no group of its own", {{L"more_extend", 0x10}}, L"png", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTree t;
        t.Folder(L"C:\\m\\", c.entries);
        t.Folder(L"C:\\m\\sub.png\\", {});
        // The read-only and the linked folder can be listed and hold a matching picture, so
        // entering either by mistake would add "inside" to the result.
        t.Folder(L"C:\\m\\ro\\", {{L"inside.png", 0x20}});
        t.Folder(L"C:\\m\\link\\", {{L"inside.png", 0x20}});
        t.Folder(L"C:\\m\\more_extend\\", {});
        MaterialModel m;
        ScanMaterialFolder(m, L"root", L"C:\\m", c.filter, t, t);
        EXPECT_EQ(c.groups, Describe(m));
    }
}

TEST(MaterialScan, ExtendFoldersAndSharedNamesFillOneGroup)
{
    // "one" and "two" carry the same name in their info, so their items share a group, and the
    // button of the first, 2, stays. x_extend gets no group for being a folder, but its picture c
    // creates one under its name with the default button 8.
    FakeTree t;
    t.Folder(L"C:\\m\\", {{L"one", 0x10}, {L"two", 0x10}, {L"x_extend", 0x10}});
    t.Folder(L"C:\\m\\one\\", {{L"a.png", 0x20}});
    t.Folder(L"C:\\m\\two\\", {{L"b.png", 0x20}});
    t.Folder(L"C:\\m\\x_extend\\", {{L"c.png", 0x20}});
    t.Info(L"C:\\m\\one\\info.ini", L"Same", 2);
    t.Info(L"C:\\m\\two\\info.ini", L"Same", 3);
    MaterialModel m;
    m.defaultButtonId = 8;
    ScanMaterialFolder(m, L"root", L"C:\\m", L"png", t, t);
    EXPECT_EQ("Same(2): a b;x_extend(8): c;", Describe(m));
}

TEST(MaterialScan, AFolderThatCannotBeListedAddsNothing)
{
    FakeTree t;
    MaterialModel m;
    LoadMaterialFolder(m, L"root", L"C:\\nowhere", L"*.*", t, t);
    EXPECT_EQ(0, m.GroupCount());
    // With no item there is nothing to select, so the id stays at -1.
    EXPECT_EQ(-1, m.selectedId);
}

// Every folder holds one picture and `links` folders that lead back into
// it, as a link to a parent looks to a scan that cannot tell it apart.
class LoopingTree : public FolderLister, public MaterialInfoReader {
public:
    explicit LoopingTree(int links) : m_links(links) {}
    // Answers the same for any path, so the tree has no end and only the scan's own limits can
    // stop it. The links get the names up0, up1 and so on, one digit each.
    bool List(const CString&, std::vector<FolderEntry>& entries) override
    {
        ++listed;
        entries = {{L".", 0x10}, {L"..", 0x10}, {L"a.png", 0x20}};
        for (int i = 0; i < m_links; ++i) entries.push_back({CString(L"up") + wchar_t(L'0' + i), 0x10});
        return true;
    }
    MaterialInfo Read(const CString&) override { return MaterialInfo(); }
    int listed = 0;

private:
    int m_links;
};

TEST(MaterialScan, AFolderLeadingBackIntoItselfEndsWithWhatWasFound)
{
    // One link makes a single chain, so the depth limit ends it: the root plus one folder for each
    // level below. Two links double the folders at each level, so the limit on the total is
    // reached first.
    const struct {
        int links;
        int listed;  // folders listed before the scan gave up
    } cases[] = {
        {1, kMaxMaterialFolderDepth + 1},
        {2, kMaxMaterialFolders},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.links);
        LoopingTree t(c.links);
        MaterialModel m;
        LoadMaterialFolder(m, L"root", L"C:\\pack", L"*.png", t, t);
        EXPECT_EQ(c.listed, t.listed);
        // The root's own picture and one for each listed folder are kept.
        EXPECT_EQ(c.listed, m.ItemCount());
        EXPECT_EQ(0, m.selectedId);
    }
}

// Builds a little-endian UTF-16 file: the mark FF FE, then the low byte of each unit before the
// high one.
std::vector<BYTE> Utf16File(const std::u16string& text)
{
    std::vector<BYTE> b = {0xFF, 0xFE};
    for (char16_t c : text) b.push_back(BYTE(c & 0xFF)), b.push_back(BYTE(c >> 8));
    return b;
}

// Adds no mark, so a test that wants one writes its three bytes into the text.
std::vector<BYTE> Utf8File(const std::string& text) { return std::vector<BYTE>(text.begin(), text.end()); }

TEST(MaterialInfo, ReadsTheInfoSection)
{
    // A button counts as present once its key is found in the section, even when its value is no
    // number: "abc" gives true with 0, and "12abc" stops at the letters and gives 12. Section and
    // key names match in any case.
    const struct {
        const char* name;
        std::vector<BYTE> bytes;
        const wchar_t* title;
        bool hasButton;
        int button;
    } cases[] = {
        {"UTF-16 with its mark", Utf16File(u"[Info]\r\nname=01-边框\r\nbtnID=1250\r\n"), L"01-边框", true, 1250},
        {"UTF-8, other case, spaces and quotes", Utf8File("[info]\nNAME = \"Scenes\" \nBtnId= 12abc\n"), L"Scenes", true, 12},
        {"UTF-8 with its mark", Utf8File("\xEF\xBB\xBF[Info]\nname=x\n"), L"x", false, 0},
        {"keys of another section", Utf8File("[Other]\nname=no\nbtnID=3\n[Info]\n"), L"", false, 0},
        {"the first of a repeated key", Utf8File("[Info]\nname=a\nname=b\n"), L"a", false, 0},
        {"a non-number button", Utf8File("[Info]\nbtnID=abc\n"), L"", true, 0},
        {"no section at all", Utf8File("name=x\n"), L"", false, 0},
        {"empty", {}, L"", false, 0},
        {"an odd UTF-16 byte", {0xFF, 0xFE, '[', 0, 'I'}, L"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MaterialInfo mi = ParseMaterialInfo(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(CString(c.title), mi.name);
        EXPECT_EQ(c.hasButton, mi.hasButtonId);
        EXPECT_EQ(c.button, mi.buttonId);
    }
}

TEST(MaterialInfo, LongNamesAreCut)
{
    const std::string text = "[Info]\nname=" + std::string(3000, 'n') + "\n";
    // The limit counts characters and cuts the name instead of refusing it. The vector made in the
    // call lives until the whole expression ends, so its data stays valid during the parse.
    EXPECT_EQ(1023, ParseMaterialInfo(Utf8File(text).data(), text.size()).name.GetLength());
}

}  // namespace
