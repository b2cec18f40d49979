// The two text tables in data/ against the program's sources: every key the
// code asks for is there, in the right table, and the title formats take the
// arguments the code passes.
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Table { Dialog, Message };

struct KeyUse {
    std::string key;
    Table table;
    std::string where;  // file:line

    bool operator==(const KeyUse& o) const { return key == o.key && table == o.table; }
};

// The table a key-shaped literal belongs to by the naming convention:
// captions ("IDD_...") and control texts ("m_okIDD_...", "m_okABOUTBOX") in
// the dialog table, messages (a class word and a number, "DemoDoc148") in
// the message table. Other literals are no keys.
bool ClassifyLiteral(const std::string& text, Table& table)
{
    static const std::regex dialogKey(R"(IDD_[A-Z0-9_]+|m_[A-Za-z0-9]+(IDD_[A-Z0-9_]+|ABOUTBOX))");
    static const std::regex messageKey(R"([A-Z][A-Za-z]*[a-z][A-Za-z]*[0-9]+)");
    if (std::regex_match(text, dialogKey)) {
        table = Table::Dialog;
        return true;
    }
    if (std::regex_match(text, messageKey)) {
        table = Table::Message;
        return true;
    }
    return false;
}

// The keys one source line asks for: literals passed straight to a table's
// lookup take that table; other key-shaped literals (rows of key tables,
// keys handed to helpers) take the table of their convention.
void ScanLine(const std::string& line, const std::string& where, std::vector<KeyUse>& uses)
{
    static const std::regex lookup(R"re(g_(dialog|message)Text\.GetText\(\s*L"([^"]*)"\s*\))re");
    static const std::regex literal(R"re(L"([A-Za-z0-9_]+)")re");
    // Both take a wide literal: most lines hold none and skip the slow search.
    if (line.find("L\"") == std::string::npos) return;
    std::vector<size_t> looked;
    for (std::sregex_iterator m(line.begin(), line.end(), lookup), end; m != end; ++m) {
        uses.push_back({(*m)[2], (*m)[1] == "dialog" ? Table::Dialog : Table::Message, where});
        looked.push_back(size_t(m->position(2)));
    }
    for (std::sregex_iterator m(line.begin(), line.end(), literal), end; m != end; ++m) {
        if (std::find(looked.begin(), looked.end(), size_t(m->position(1))) != looked.end()) continue;
        Table table;
        if (ClassifyLiteral((*m)[1], table)) uses.push_back({(*m)[1], table, where});
    }
}

std::string RepoRoot() { return testsupport::TestDataDir() + "/../.."; }

// Every key the sources of the subsystems with texts ask for.
std::vector<KeyUse> ScanSources()
{
    static const char* const kFolders[] = {"app", "document", "skin", "imagectrls", "panels", "brushpanels",
                                           "sidebars", "dialogs", "calendar"};
    std::vector<KeyUse> uses;
    for (const char* folder : kFolders) {
        const fs::path dir = fs::path(RepoRoot()) / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); n++)
                ScanLine(line, fs::relative(entry.path(), dir.parent_path()).generic_string() + ":" + std::to_string(n), uses);
        }
    }
    return uses;
}

struct IniFile {
    std::vector<std::string> sections;
    std::map<std::string, std::string> values;
    std::vector<std::string> faults;
};

// A UTF-8 INI file as the Win32 profile functions see it: "[section]"
// headers, "key=value" lines, ";" comments.
IniFile ReadIni(const std::string& path)
{
    IniFile ini;
    std::ifstream in(path, std::ios::binary);
    if (!in) ini.faults.push_back("cannot read " + path);
    std::string line;
    for (int n = 1; std::getline(in, line); n++) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string at = "line " + std::to_string(n) + ": ";
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[' && line.back() == ']') {
            ini.sections.push_back(line.substr(1, line.size() - 2));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) {
            ini.faults.push_back(at + "not a key=value line");
        } else if (ini.sections.empty()) {
            ini.faults.push_back(at + "key before any section");
        } else if (!ini.values.emplace(line.substr(0, eq), line.substr(eq + 1)).second) {
            ini.faults.push_back(at + "second value of " + line.substr(0, eq) + " (the first would win)");
        } else if (line.size() - eq - 1 == 0) {
            ini.faults.push_back(at + "empty text of " + line.substr(0, eq));
        }
    }
    return ini;
}

const IniFile& TableFile(Table table)
{
    static const IniFile dialog = ReadIni(RepoRoot() + "/data/FRAME.ini");
    static const IniFile message = ReadIni(RepoRoot() + "/data/LANG.ini");
    return table == Table::Dialog ? dialog : message;
}

// The printf conversions of a text, in order ("%d%s"); "%%" is none.
std::string Conversions(const std::string& text)
{
    static const std::regex conversion(R"(%(%|[-+ #0]*[0-9]*(\.[0-9]+)?(l|ll|h)?[a-zA-Z]))");
    std::string found;
    for (std::sregex_iterator m(text.begin(), text.end(), conversion), end; m != end; ++m)
        if ((*m)[1] != "%") found += m->str();
    return found;
}

TEST(TextTables, KeyRecognition)
{
    const struct {
        const char* line;
        std::vector<KeyUse> uses;
    } cases[] = {
        {R"(x = g_dialogText.GetText(L"IDD_ABOUTBOX");)", {{"IDD_ABOUTBOX", Table::Dialog, ""}}},
        {R"(x = g_messageText.GetText(L"DemoApp2");)", {{"DemoApp2", Table::Message, ""}}},
        // A lookup decides the table even against the convention.
        {R"(x = g_dialogText.GetText(L"MainFrame4");)", {{"MainFrame4", Table::Dialog, ""}}},
        {R"({ID_X, L"DemoDoc148", true}, {ID_Y, L"DemoDoc16", L"DemoDoc17"})",
         {{"DemoDoc148", Table::Message, ""}, {"DemoDoc16", Table::Message, ""}, {"DemoDoc17", Table::Message, ""}}},
        {R"(Text(L"DlgURL5") + L"\n" + Text(L"m_okIDD_DWNURL") + Text(L"m_verABOUTBOX"))",
         {{"DlgURL5", Table::Message, ""}, {"m_okIDD_DWNURL", Table::Dialog, ""}, {"m_verABOUTBOX", Table::Dialog, ""}}},
        // No keys: texts, names and paths.
        {R"(f(L"Tahoma", L"LIMIT", L"SkinScrollBarFrame", L"user32.dll", L"\\data\\images\\Close.png", L"垂直翻转", L"Tulvane");)", {}},
        {R"(CString s = L"DemoDoc2 ";)", {}},
    };
    for (const auto& c : cases) {
        std::vector<KeyUse> uses;
        ScanLine(c.line, "", uses);
        EXPECT_EQ(c.uses, uses) << c.line;
    }
}

TEST(TextTables, HoldEveryKeyTheProgramAsksFor)
{
    const std::vector<KeyUse> uses = ScanSources();
    ASSERT_FALSE(uses.empty()) << "no keys found under " << RepoRoot();
    std::ostringstream missing;
    for (const KeyUse& use : uses) {
        if (TableFile(use.table).values.count(use.key)) continue;
        missing << "\n  " << use.key << " (" << use.where << ") missing from "
                << (use.table == Table::Dialog ? "data/FRAME.ini [HEAD]" : "data/LANG.ini [TULVANE]");
    }
    EXPECT_EQ("", missing.str());
}

TEST(TextTables, AreWellFormed)
{
    const struct {
        Table table;
        const char* section;
    } files[] = {{Table::Dialog, "HEAD"}, {Table::Message, "TULVANE"}};
    for (const auto& f : files) {
        const IniFile& ini = TableFile(f.table);
        EXPECT_EQ(std::vector<std::string>{f.section}, ini.sections);
        EXPECT_EQ(std::vector<std::string>{}, ini.faults) << f.section;
        for (const auto& [key, text] : ini.values) EXPECT_LE(text.size(), 1023u) << key << " is cut when read";
    }
}

// Titles of new pictures are formats: the code passes the new-picture number
// and, for the copies and channels of a photo, its title.
TEST(TextTables, TitleFormatsTakeTheCodesArguments)
{
    const struct {
        const char* key;
        const char* conversions;
    } formats[] = {
        {"DemoDoc2", "%d"},      {"DemoDoc12", "%d%s"},   {"DemoDoc16", "%d%s"},  {"DemoDoc17", "%d%s"},
        {"DemoDoc18", "%d%s"},   {"DemoDoc19", "%d%s"},   {"DemoDoc20", "%d%s"},  {"DemoDoc21", "%d%s"},
        {"DemoDoc22", "%d%s"},   {"DemoDoc23", "%d%s"},   {"DemoDoc24", "%d%s"},  {"DemoDoc25", "%d%s"},
        {"DemoDoc26", "%d%s"},   {"DemoDoc27", "%d%s"},   {"DemoDoc28", "%d%s"},  {"DemoDoc30", "%d"},
        {"DemoDoc31", "%d%s"},   {"DemoDoc32", "%d%s"},   {"DemoDoc33", "%d%s"},  {"DemoDoc34", "%d%s"},
        {"DemoDoc35", "%d%s"},   {"DemoDoc36", "%d%s"},   {"DemoDoc37", "%d%s"},  {"MainFrame5", "%d"},
        {"MainFrame8", "%d"},    {"MainFrame9", "%d"},    {"MainFrame15", "%d"},
    };
    const IniFile& ini = TableFile(Table::Message);
    for (const auto& f : formats) {
        const auto it = ini.values.find(f.key);
        ASSERT_NE(ini.values.end(), it) << f.key;
        EXPECT_EQ(f.conversions, Conversions(it->second)) << f.key << "=" << it->second;
    }
}

}  // namespace
