// The ".cur" and ".clv" preset files: written, read back, and refused whole
// when damaged, leaving what the reader was given untouched.
#include "imagectrls/TonePresets.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Four curves of seven bytes each: the point count, two placeholder bytes that must be 0, then an
// x, y pair per point, here (0, 0) and (255, 255).
const Bytes kStartCurves = {2, 0, 0, 0, 0, 255, 255, 2, 0, 0, 0, 0, 255, 255,
                            2, 0, 0, 0, 0, 255, 255, 2, 0, 0, 0, 0, 255, 255};

// The starting curves with five points on the red curve.
Bytes FiveRedPoints()
{
    // The first curve is the master, left straight. Red follows with its count of 5, the two
    // placeholder bytes, and the points (0, 10), (60, 40), (120, 150), (200, 220) and (255, 255).
    Bytes b = {2, 0, 0, 0, 0, 255, 255, 5, 0, 0, 0, 10, 60, 40, 120, 150, 200, 220, 255, 255};
    for (int c = 0; c < 2; c++) b.insert(b.end(), {2, 0, 0, 0, 0, 255, 255});
    return b;
}

TEST(CurvePreset, StartingStateIsTwentyEightBytes)
{
    CurveSet curves;
    EXPECT_EQ(kStartCurves, EncodeCurves(curves));
}

TEST(CurvePreset, ReadsBackWhatWasWritten)
{
    CurveSet curves;
    // The two calls build separate temporaries with equal contents; both live until DecodeCurves
    // has returned.
    ASSERT_TRUE(DecodeCurves(FiveRedPoints().data(), FiveRedPoints().size(), curves));
    EXPECT_EQ(5, curves.channel[kCurveRed].count);
    // Points are numbered from 1, so index 4 is the fourth point, (200, 220), and not the last of
    // the five.
    EXPECT_EQ(200, curves.channel[kCurveRed].x[4]);
    EXPECT_EQ(220, curves.channel[kCurveRed].y[4]);
    EXPECT_EQ(2, curves.channel[kCurveBlue].count);
    // The tables follow the loaded points: the red curve lifts level 120.
    EXPECT_GT(curves.channel[kCurveRed].table[120], 130);
    EXPECT_EQ(120, curves.channel[kCurveMaster].table[120]);
    EXPECT_EQ(FiveRedPoints(), EncodeCurves(curves));
}

TEST(CurvePreset, DamagedFilesChangeNothing)
{
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes truncated = kStartCurves;
    truncated.pop_back();
    Bytes longer = kStartCurves;
    longer.push_back(0);
    Bytes zeroCount = kStartCurves;
    // Byte 7 is the count of the second curve, since the first takes bytes 0 to 6. Its placeholder
    // is at bytes 8 and 9.
    zeroCount[7] = 0;
    Bytes badPlaceholder = kStartCurves;
    badPlaceholder[9] = 3;
    Bytes outOfOrder = FiveRedPoints();
    // The red points start at byte 10, so byte 12 is the x of point 2 and byte 14 the x of point
    // 3, which is 120.
    outOfOrder[12] = 160;  // red point 2 past point 3
    Bytes repeatedX = FiveRedPoints();
    repeatedX[14] = 60;  // red point 3 on point 2's x
    Bytes countPastEnd = kStartCurves;
    // Byte 21 is the count of the fourth curve. 200 points would need 400 bytes, and only 4 are
    // left after the placeholder.
    countPastEnd[21] = 200;
    const Case cases[] = {
        {"empty", {}},
        {"one byte short", truncated},
        {"one byte long", longer},
        {"a curve without points", zeroCount},
        {"a placeholder that is not 0 0", badPlaceholder},
        {"x out of order", outOfOrder},
        {"two points at one x", repeatedX},
        {"a count running past the end", countPastEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveSet curves;
        // The set is moved off its starting state first; otherwise a reader that reset the curves
        // before refusing the file would go unnoticed.
        curves.channel[kCurveGreen].GrabPoint(100, 30);
        curves.channel[kCurveGreen].RebuildTable();
        const Bytes before = EncodeCurves(curves);
        const int table100 = curves.channel[kCurveGreen].table[100];
        EXPECT_FALSE(DecodeCurves(c.bytes.data(), c.bytes.size(), curves));
        EXPECT_EQ(before, EncodeCurves(curves));
        // The encoded bytes hold the points but not the tables, so the table needs a check of its
        // own.
        EXPECT_EQ(table100, curves.channel[kCurveGreen].table[100]);
    }
}

TEST(LevelsPreset, StartingStateAndRoundTrip)
{
    LevelSet levels;
    // Levels are grouped by kind, not by channel: four blacks, four mids, four whites. Within a
    // group the master comes first and red second, so byte 1 below is the red black level.
    const Bytes start = {0, 0, 0, 0, 127, 127, 127, 127, 255, 255, 255, 255};
    EXPECT_EQ(start, EncodeLevels(levels));
    const Bytes red20 = {0, 20, 0, 0, 127, 127, 127, 127, 255, 255, 255, 255};
    ASSERT_TRUE(DecodeLevels(red20.data(), red20.size(), levels));
    EXPECT_EQ(20, levels.channel[kLevelRed].black);
    EXPECT_EQ(red20, EncodeLevels(levels));
    // The ratio follows the loaded levels: (127 - 20) / (255 - 20).
    EXPECT_NEAR(107.0f / 235.0f, levels.channel[kLevelRed].ratio, 1e-4f);
}

TEST(LevelsPreset, DamagedFilesChangeNothingAndMidIsHeldInside)
{
    const struct {
        const char* name;
        // Only one channel is spoilt in each row that breaks the order, which is enough to refuse
        // the whole file. The last two rows fix the limit: 97 against 100 is refused, 96 against
        // 100 accepted.
        Bytes bytes;
        bool ok;
    } cases[] = {
        {"eleven bytes", {0, 0, 0, 0, 127, 127, 127, 127, 255, 255, 255}, false},
        {"thirteen bytes", {0, 0, 0, 0, 127, 127, 127, 127, 255, 255, 255, 255, 0}, false},
        {"black above white", {0, 200, 0, 0, 127, 127, 127, 127, 255, 100, 255, 255}, false},
        {"black equal to white", {0, 0, 90, 0, 127, 127, 90, 127, 255, 255, 90, 255}, false},
        {"black 3 below white", {0, 0, 0, 97, 127, 127, 127, 98, 255, 255, 255, 100}, false},
        {"black 4 below white", {0, 0, 0, 96, 127, 127, 127, 98, 255, 255, 255, 100}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSet levels;
        // A green black level of 40 differs from the starting state and from the files below, so a
        // refused file that still changed something would show.
        levels.channel[kLevelGreen].Drag(kLevelBlack, 40);
        const Bytes before = EncodeLevels(levels);
        EXPECT_EQ(c.ok, DecodeLevels(c.bytes.data(), c.bytes.size(), levels));
        if (!c.ok) {
            EXPECT_EQ(before, EncodeLevels(levels));
        }
        // This runs for accepted files as well, so the levels must be in order whichever way
        // DecodeLevels went.
        for (const LevelChannel& ch : levels.channel) EXPECT_TRUE(ch.Ordered());
    }
}

TEST(PresetFile, WritesReadsAndRefusesWhatIsTooLong)
{
    testsupport::TempDir dir;
    const CString path = CString::FromUtf8(dir.File("a.cur"));
    ASSERT_TRUE(WritePresetFile(path, kStartCurves));
    Bytes read;
    ASSERT_TRUE(ReadPresetFile(path, kMaxPresetBytes, read));
    EXPECT_EQ(kStartCurves, read);
    // The limit is one byte short of the file's 28. The read is refused whole, with no cut-off
    // result, and the buffer keeps what the earlier read put there.
    EXPECT_FALSE(ReadPresetFile(path, kStartCurves.size() - 1, read));
    EXPECT_EQ(kStartCurves, read);
    EXPECT_FALSE(ReadPresetFile(CString::FromUtf8(dir.File("missing.cur")), kMaxPresetBytes, read));
}

TEST(PresetFile, AFileThatCannotBeCreatedReportsFailure)
{
    testsupport::TempDir dir;
    // The folders in this path do not exist, and WritePresetFile is expected to report that, not
    // to create them.
    EXPECT_FALSE(WritePresetFile(CString::FromUtf8(dir.File("no/such/folder.clv")), kStartCurves));
}

}  // namespace
