// The program's menus and accelerator tables against the commands behind
// them: every item of the photo menu reaches a handler, every command of the
// document with a menu entry is in the menu, and every key works and is the
// one its item shows.
#include "DemoDocCommandLists.h"
#include "DemoDocTestApp.h"
#include "MenuItems.h"

#include "document/win/DemoDocCommandIds.h"
#include "resource.h"

#include <cwctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Commands the application, the main frame or the view answer; the document
// never sees them.
const std::set<UINT> kShellCommands = {
    // Application: open, download, close all, about, exit.
    ID_FILE_OPEN, ID_FILE_DOWNLOAD, ID_FILE_CLOSE_ALL, ID_APP_ABOUT, ID_APP_EXIT,
    // Main frame: full screen, bars and pages, image windows.
    ID_VIEW_FULLSCREEN, ID_VIEW_LEFT_BAR, ID_VIEW_INFO_PAGE, ID_VIEW_LAYER_PAGE, ID_VIEW_PHOTO_POOL,
    ID_VIEW_FILE_INFO, ID_VIEW_NAVIGATOR, ID_WINDOW_MAXIMIZE, ID_WINDOW_MINIMIZE_ALL, ID_WINDOW_RESTORE_ALL,
    // Main frame: new documents from the clipboard (57637) and from outside,
    // its dialogs (the document answers three of them too) and help pages.
    57637, ID_SCREEN_CAPTURE, ID_TWAIN_SELECT_SOURCE, ID_TWAIN_ACQUIRE, ID_NEW_COLLAGE_BOARD, ID_GIF_ANIMATION,
    ID_COMPANION_IMPORT, ID_COMPANION_INFO, ID_BATCH_JPEG, ID_FRAME_VERSION_CHECK, ID_FRAME_SUPPORT_PAGE,
    ID_FRAME_QUICK_GUIDE,
    // View: print.
    ID_FILE_PRINT};

// Commands of the document that have no menu entry: bar buttons, prompts
// only, and states without a command.
const std::set<UINT> kNoMenuEntry = {32771, 32776, 32805, 32806, 32807, 32809, 32823, 32824, 32834, 32835,
                                     32838, 32840, 32842, 32847, 32848, 32850, 32856, 32860, 32887, 32888,
                                     32889, 32890, 32891, 32892, 32894, 32899, 32900, 32901, 32922, 32956,
                                     32958, 32971, 57603};

std::vector<ACCEL> LoadAccelerators(UINT resourceId)
{
    HACCEL table = ::LoadAcceleratorsW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId));
    if (!table) return {};
    std::vector<ACCEL> keys(size_t(::CopyAcceleratorTableW(table, nullptr, 0)));
    ::CopyAcceleratorTableW(table, keys.data(), int(keys.size()));
    return keys;
}

// The key an item shows after its tab ("Shift+Ctrl+1", "Alt+=", "Del"), as
// an accelerator entry; fVirt 0 when the text names no key.
ACCEL ParseKeyText(const std::wstring& keyText)
{
    static const std::map<std::wstring, WORD> kNamedKeys = {
        {L"=", VK_OEM_PLUS}, {L"-", VK_OEM_MINUS}, {L"/", VK_OEM_2},  {L",", VK_OEM_COMMA},
        {L".", VK_OEM_PERIOD}, {L";", VK_OEM_1}, {L"Del", VK_DELETE}, {L"F1", VK_F1},
        {L"F9", VK_F9},       {L"F11", VK_F11}};
    static const std::map<std::wstring, BYTE> kModifiers = {{L"Ctrl", FCONTROL}, {L"Alt", FALT}, {L"Shift", FSHIFT}};
    ACCEL key = {FVIRTKEY, 0, 0};
    size_t start = 0;
    for (size_t plus; (plus = keyText.find(L'+', start)) != std::wstring::npos && plus > start; start = plus + 1) {
        const auto modifier = kModifiers.find(keyText.substr(start, plus - start));
        if (modifier == kModifiers.end()) return {};
        key.fVirt |= modifier->second;
    }
    const std::wstring name = keyText.substr(start);
    if (const auto named = kNamedKeys.find(name); named != kNamedKeys.end())
        key.key = named->second;
    else if (name.size() == 1 && (iswupper(name[0]) || iswdigit(name[0])))
        key.key = WORD(name[0]);
    else
        return {};
    return key;
}

bool Contains(const std::set<UINT>& ids, UINT id) { return ids.count(id) != 0; }

class MenuResourceTest : public DemoDocTest {
protected:
    // A command or update handler of the document itself.
    static bool DocumentAnswers(CDemoDoc* doc, UINT id)
    {
        AFX_CMDHANDLERINFO info = {nullptr};
        if (doc->OnCmdMsg(id, CN_COMMAND, nullptr, &info)) return true;
        CCmdUI state;
        state.m_nID = id;
        return doc->OnCmdMsg(id, int(CN_UPDATE_COMMAND_UI), &state, nullptr) != FALSE;
    }
};

TEST_F(MenuResourceTest, EveryItemOfThePhotoMenuReachesAHandler)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    const std::vector<MenuItem> items = LoadMenuItems(IDR_DEMOTYPE);
    ASSERT_FALSE(items.empty()) << "menu " << IDR_DEMOTYPE << " is missing";
    for (const MenuItem& item : items) {
        if (Contains(kShellCommands, item.id)) continue;
        EXPECT_TRUE(DocumentAnswers(doc, item.id)) << item.id << " " << Utf8(item.path);
    }
}

// The menu without a photo holds only what the application and the frame
// answer.
TEST_F(MenuResourceTest, TheFrameMenuHoldsOnlyShellCommands)
{
    const std::vector<MenuItem> items = LoadMenuItems(IDR_MAINFRAME);
    ASSERT_FALSE(items.empty()) << "menu " << IDR_MAINFRAME << " is missing";
    for (const MenuItem& item : items) EXPECT_TRUE(Contains(kShellCommands, item.id)) << item.id << " " << Utf8(item.path);
}

TEST_F(MenuResourceTest, EveryDocumentCommandWithAMenuEntryIsInTheMenu)
{
    std::set<UINT> inMenu;
    for (const MenuItem& item : LoadMenuItems(IDR_DEMOTYPE)) inMenu.insert(item.id);
    for (const std::vector<UINT>* group : {&kNeedPicture, &kAlways, &kNever, &kNeedLayers, &kNeedPictureContent, &kOwnState, &kNoRule})
        for (UINT id : *group)
            EXPECT_NE(Contains(kNoMenuEntry, id), Contains(inMenu, id))
                << id << (Contains(kNoMenuEntry, id) ? " has no menu entry but is in the menu" : " is not in the menu");
}

TEST_F(MenuResourceTest, NoCommandIsInTheMenuTwice)
{
    for (UINT menuId : {IDR_DEMOTYPE, IDR_MAINFRAME}) {
        std::map<UINT, std::wstring> seen;
        for (const MenuItem& item : LoadMenuItems(menuId)) {
            const auto first = seen.emplace(item.id, item.path);
            EXPECT_TRUE(first.second) << "menu " << menuId << ": " << item.id << " at " << Utf8(first.first->second)
                                      << " and " << Utf8(item.path);
        }
    }
}

// Each table: every key reaches an item of its menu or a shell command, no
// key is given twice, and the key an item shows is the key in the table.
TEST_F(MenuResourceTest, KeysMatchTheirMenuItems)
{
    for (UINT tableId : {IDR_DEMOTYPE, IDR_MAINFRAME}) {
        SCOPED_TRACE(tableId);
        const std::vector<ACCEL> keys = LoadAccelerators(tableId);
        ASSERT_FALSE(keys.empty()) << "accelerator table " << tableId << " is missing";
        const std::vector<MenuItem> items = LoadMenuItems(tableId);
        std::set<UINT> inMenu;
        for (const MenuItem& item : items) inMenu.insert(item.id);

        std::map<std::pair<BYTE, WORD>, UINT> byKey;
        for (const ACCEL& key : keys) {
            EXPECT_TRUE(Contains(inMenu, key.cmd) || Contains(kShellCommands, key.cmd)) << key.cmd << " has a key but no item";
            const auto first = byKey.emplace(std::make_pair(BYTE(key.fVirt & ~0x80), key.key), key.cmd);
            EXPECT_TRUE(first.second) << "one key for " << first.first->second << " and " << key.cmd;
        }

        for (const MenuItem& item : items) {
            const size_t tab = item.path.find(L'\t');
            if (tab == std::wstring::npos) continue;
            const ACCEL shown = ParseKeyText(item.path.substr(tab + 1));
            ASSERT_NE(0, shown.fVirt) << "unknown key text in " << Utf8(item.path);
            const auto entry = byKey.find({shown.fVirt, shown.key});
            ASSERT_NE(byKey.end(), entry) << Utf8(item.path) << " shows a key the table lacks";
            EXPECT_EQ(item.id, entry->second) << Utf8(item.path) << " shows the key of " << entry->second;
        }
    }
}

}  // namespace
