// The left bar's pages by kind and mode, the page a mode's tab shows, and
// which tab clicks change anything.
#include "sidebars/LeftBarPages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring NameOf(int kind)
{
    const wchar_t* name = LeftBarPageName(kind);
    return name ? name : L"(none)";
}

TEST(LeftBarPagesTest, KindsFiveToFifteenNameTheirPagesAndNoOthers)
{
    const struct {
        int kind;
        const wchar_t* name;
    } cases[] = {
        {5, L"BaseAdjustBar"}, {6, L"CameraReviseBar"}, {7, L"SuperRestoreBar"}, {8, L"OriginalComposeBar"},
        {9, L"AdorningBar"},   {10, L"PhotoFrameBar"},  {11, L"SceneBar"},        {12, L"MaskBoardBar"},
        {13, L"ArtComposeBar"}, {14, L"DarkRoomBar"},   {15, L"TextArtBar"},      {4, L"(none)"},
        {16, L"(none)"},       {0, L"(none)"},          {-5, L"(none)"},
    };
    for (const auto& c : cases) EXPECT_EQ(NameOf(c.kind), c.name) << c.kind;
}

TEST(LeftBarPagesTest, EachModeShowsItsPageAndModesOutOfRangeAreTheFirst)
{
    const struct {
        int mode, kind;
    } cases[] = {{0, 5}, {1, 6}, {2, 7}, {3, 8}, {4, 14}, {5, 15}, {6, 5}, {99, 5}, {-1, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(ModePageKind(c.mode), c.kind) << c.mode;
        // Without a document the document's kind plays no part.
        EXPECT_EQ(ShownPageKind(c.mode, false, 12), c.kind) << c.mode;
    }
}

TEST(LeftBarPagesTest, OnlyTheCompositionModeKeepsTheDocumentsPage)
{
    const struct {
        int mode, documentKind, shown;
    } cases[] = {
        {3, 8, 8},  {3, 10, 10}, {3, 13, 13}, {3, 9, 9},
        {3, 5, 8},  {3, 14, 8},  {3, 0, 8},   // another mode's page or none: the composition page
        {0, 10, 5}, {5, 10, 15}, {4, 8, 14},  {7, 10, 5},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownPageKind(c.mode, true, c.documentKind), c.shown) << c.mode << "," << c.documentKind;
}

TEST(LeftBarPagesTest, TheSelectedTabChangesNothingButOnAMaterialPage)
{
    const struct {
        int current, clicked;
        bool hasDocument;
        int documentKind;
        bool changes;
    } cases[] = {
        {0, 0, true, 5, false},  {5, 5, true, 15, false}, {4, 4, false, 5, false},
        {3, 3, true, 8, false},  {3, 3, false, 10, false},  // without a document the kind is not looked at
        {3, 3, true, 10, true},  {3, 3, true, 13, true},    // a material page returns to 8
        {0, 3, true, 5, true},   {3, 0, true, 10, true},    {2, 1, false, 5, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TabClickChanges(c.current, c.clicked, c.hasDocument, c.documentKind), c.changes)
            << c.current << "->" << c.clicked << " kind " << c.documentKind;
}

}  // namespace
