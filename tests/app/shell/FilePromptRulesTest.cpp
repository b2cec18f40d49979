// The prompts' rules: the proposed format and filter row, the default
// extension, the save prompt's start and the extension the chosen format
// gives the chosen name.
#include "app/shell/FilePromptRules.h"

#include <gtest/gtest.h>

namespace {

TEST(FilePromptRulesTest, ProposedTypeIsJpegWithoutACallersTypeAndBmpForDetect)
{
    // The type goes in by pointer so that a null one can mean no proposal, which gives 3, while a
    // pointer to 0 is a real value and gives 1. Other types, such as 4, come back unchanged.
    const int detect = 0, png = 4;
    EXPECT_EQ(3, ProposedPromptType(nullptr));
    EXPECT_EQ(1, ProposedPromptType(&detect));
    EXPECT_EQ(4, ProposedPromptType(&png));
}

TEST(FilePromptRulesTest, InitialFilterRowFollowsTheTypesPositionAmongTheUsableRows)
{
    // Rows count from 1 and the all-formats row comes first, so type 4 is row 5. Type 10 has no
    // row when saving: asking for it falls back to row 1, and type 11 sits in row 11 instead of
    // 12. An unknown type gives row 1 too.
    struct Case {
        int type;
        BOOL open;
        int expected;
    } cases[] = {
        {1, FALSE, 2},    // BMP right after the all-formats row
        {-1, FALSE, 1},   // the all-formats row itself
        {4, FALSE, 5},
        {10, TRUE, 11},   // WMF can be read...
        {10, FALSE, 1},   // ...but not written: the first row
        {11, FALSE, 11},  // rows after the unwritable one move up
        {14, TRUE, 16},   // PNM is the last row, after RAS
        {99, TRUE, 1},    // unknown
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, InitialFilterIndex(c.type, c.open)) << c.type << " " << c.open;
}

TEST(FilePromptRulesTest, DefaultExtensionIsTheFirstPatternsThreeLetters)
{
    EXPECT_EQ(CString(L"jpg"), PromptDefaultExtension(3));
    EXPECT_EQ(CString(L"png"), PromptDefaultExtension(4));
    // Type 9 has the four-letter extension wbmp, so this case shows the cut to three letters; an
    // unknown type gives an empty string.
    EXPECT_EQ(CString(L"wbm"), PromptDefaultExtension(9));
    EXPECT_EQ(CString(), PromptDefaultExtension(99));
}

TEST(FilePromptRulesTest, ProposedPathSplitsIntoFolderAndBareName)
{
    // A path without a folder yields an empty name as well as an empty folder, even though a file
    // name was given. Just the last dot of the name starts the extension, so beach.old.jpg keeps
    // beach.old.
    struct Case {
        const wchar_t* path;
        const wchar_t* folder;
        const wchar_t* name;
    } cases[] = {
        {L"C:\\photos\\beach.jpg", L"C:\\photos", L"beach"},
        {L"C:\\my.photos\\beach", L"C:\\my.photos", L"beach"},  // the folder's dot is no extension
        {L"C:\\photos\\beach.old.jpg", L"C:\\photos", L"beach.old"},
        {L"beach.jpg", L"", L""},  // no folder part
        {L"", L"", L""},
    };
    for (const Case& c : cases) {
        // Both strings start non-empty, so the cases that expect empty results prove that the call
        // clears them.
        CString folder = L"x", name = L"x";
        SplitProposedPath(c.path, folder, name);
        EXPECT_EQ(CString(c.folder), folder) << c.path;
        EXPECT_EQ(CString(c.name), name) << c.path;
    }
}

TEST(FilePromptRulesTest, ChosenFormatSetsTheNamesExtension)
{
    // Here type 9 gives the whole extension, wbmp, unlike the three-letter default above. Type -1
    // takes the extension off and adds none.
    struct Case {
        const wchar_t* path;
        int type;
        const wchar_t* expected;
    } cases[] = {
        {L"C:\\my.pics\\beach.jpg", 4, L"C:\\my.pics\\beach.png"},
        {L"C:\\my.pics\\beach", 4, L"C:\\my.pics\\beach.png"},  // not "C:\my.png"
        {L"C:\\pics\\beach.jpg", -1, L"C:\\pics\\beach"},       // all formats: no extension
        {L"C:\\pics\\beach.png", 9, L"C:\\pics\\beach.wbmp"},
        {L"C:\\pics\\beach.png", 15, L"C:\\pics\\beach.ras"},
        {L"C:\\pics\\beach.png", 14, L"C:\\pics\\beach.pnm"},
        {L"C:\\pics\\beach.png", 10, L"C:\\pics\\beach.wmf"},
    };
    for (const Case& c : cases) EXPECT_EQ(CString(c.expected), ApplyTypeExtension(c.path, c.type)) << c.path << " " << c.type;
}

TEST(FilePromptRulesTest, ATypedPictureExtensionWinsOverTheListsType)
{
    const int gif = 2, jpg = 3, png = 4, tif = 6, all = -1;
    // A recognised extension keeps the path exactly as typed, capitals included, and changes the
    // type instead. Otherwise the list's extension replaces the typed one: a trailing dot is not
    // doubled, and pg, though part of jpg, does not count as a match.
    struct Case {
        const wchar_t* typed;
        int listType;
        const wchar_t* path;
        int type;
    } cases[] = {
        {L"C:\\pics\\name.png", gif, L"C:\\pics\\name.png", png},
        {L"C:\\pics\\coffee_450.png", jpg, L"C:\\pics\\coffee_450.png", png},
        {L"C:\\pics\\Name.JPEG", png, L"C:\\pics\\Name.JPEG", jpg},
        {L"C:\\pics\\scan.tiff", jpg, L"C:\\pics\\scan.tiff", tif},
        {L"C:\\pics\\beach.png", all, L"C:\\pics\\beach.png", png},
        // No extension: the list's type and its extension.
        {L"C:\\pics\\name", gif, L"C:\\pics\\name.gif", gif},
        {L"C:\\my.pics\\name", png, L"C:\\my.pics\\name.png", png},
        // Not a format that can be written, or no format at all: the list's.
        {L"C:\\pics\\drawing.wmf", png, L"C:\\pics\\drawing.png", png},
        {L"C:\\pics\\notes.txt", jpg, L"C:\\pics\\notes.jpg", jpg},
        {L"C:\\pics\\name.", gif, L"C:\\pics\\name.gif", gif},
        {L"C:\\pics\\x.pg", jpg, L"C:\\pics\\x.jpg", jpg},
    };
    for (const Case& c : cases) {
        // Path and type are checked together, because a name with one format's extension and
        // another format's type would save a mislabelled file.
        const SaveChoice choice = ChooseSavedFormat(c.typed, c.listType);
        EXPECT_EQ(CString(c.path), choice.path) << c.typed;
        EXPECT_EQ(c.type, choice.type) << c.typed;
    }
}

}  // namespace

namespace {

TEST(FilePromptRulesTest, OnlyARowThatMaySaveAJpegTakesTheQuality)
{
    // Each row is a description and a pattern list, both null-terminated, with an empty string
    // ending the filter. Row 5 mentions JPEG in its description but has the pattern *.jp2 and must
    // be refused, so the patterns decide. Row 3 has its JPEG pattern in capitals and between
    // others.
    const wchar_t filter[] = L"GIF\0*.gif\0JPEG\0*.jpg;*.jpeg\0所有格式\0*.bmp;*.gif;*.JPEG;*.png\0"
                             L"PNG\0*.png\0JPEG 2000\0*.jp2\0\0";
    // Indexes count from 1; 6 is past the last of the five rows, and 0 and -1 lie before the
    // first.
    const struct {
        int index;
        bool takes;
    } cases[] = {{1, false}, {2, true}, {3, true}, {4, false}, {5, false}, {6, false}, {0, false}, {-1, false}};
    for (const auto& c : cases) EXPECT_EQ(c.takes, FilterRowSavesJpeg(filter, c.index)) << c.index;
    EXPECT_FALSE(FilterRowSavesJpeg(nullptr, 1));
    // A filter cut short after a description.
    EXPECT_FALSE(FilterRowSavesJpeg(L"JPEG\0\0", 1));
}

TEST(FilePromptRulesTest, QualityListEntriesGiveTheirQualityAndOthersGive95)
{
    // The steps are uneven: entry 2 is 90 and entry 4 is 80, but entry 5 is already 70. Indexes -1
    // and 12 lie just outside the list and fall back to 95.
    const int cases[][2] = {{0, 100}, {1, 95}, {2, 90}, {4, 80}, {5, 70}, {11, 10}, {-1, 95}, {12, 95}};
    for (const auto& c : cases) EXPECT_EQ(c[1], QualityOfEntry(c[0])) << c[0];
    EXPECT_EQ(95, QualityOfEntry(kDefaultQualityEntry));
    // The default index must point to the text for 95 as well as to the value, or the list would
    // show one quality and use another.
    EXPECT_STREQ(L"95 高", kJpegQualityEntries[kDefaultQualityEntry]);
}

TEST(FilePromptRulesTest, TypedQualityInRangeIsTakenOutOfRangeGives100AndTextKeepsThePrevious)
{
    // A select of 0 goes with each out-of-range number, and entry 0 is the one for 100; -1 goes
    // with the rest. Too low a number also gives 100, not 0, and twenty digits must not wrap round
    // to a value in range. A leading number counts even with text after it, as in the 80 case.
    struct Case {
        const wchar_t* typed;
        int quality;
        int select;
    } cases[] = {
        {L"75", 75, -1},  {L"0", 0, -1},    {L"100", 100, -1}, {L"80 中等", 80, -1},
        {L"300", 100, 0}, {L"-5", 100, 0},  {L"99999999999999999999", 100, 0},
        {L"", 60, -1},    {L"abc", 60, -1}, {L"  ", 60, -1},   {L"-", 60, -1},
    };
    for (const Case& c : cases) {
        // No case expects 7, so a call that left select unwritten would fail. The 60 passed below
        // is the previous quality, which empty or non-numeric text must return.
        int select = 7;
        EXPECT_EQ(c.quality, TypedQuality(c.typed, 60, &select)) << CString(c.typed).ToUtf8();
        EXPECT_EQ(c.select, select) << CString(c.typed).ToUtf8();
    }
}

}  // namespace
