// The EXIF viewer's rows: which items are listed for a camera record and how
// each value is written, and the copied text.
#include "app/shell/ExifRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Names come back as "<key>"; the two format texts as the viewer needs them.
CString TestText(const wchar_t* key)
{
    // These two are used as printf formats, for the 35 mm equivalent and for the exposure time.
    // Any other key comes back in angle brackets, so an expected value such as <ExifDlg11> shows
    // which text was chosen.
    if (CString(key) == L"ExifDlg19") return L" (%d)";
    if (CString(key) == L"ExifDlg22") return L"%.3f s";
    return CString(L"<") + key + L">";
}

ExifRecord PlainRecord()
{
    ExifRecord exif;
    // Zero means absent for most fields, so a test sets just the fields it is about. The fields
    // below are the ones that need another start value.
    memset(&exif, 0, sizeof exif);
    // 0 would list the black and white row in every case.
    exif.isColor = 1;
    // 0 is a real value here, flash not fired; -1 leaves the row out.
    exif.flashFired = -1;
    exif.process = 0xC0;
    return exif;
}

// The value of the row named by the key; false when it is not listed.
bool FindRow(const std::vector<ExifRow>& rows, const wchar_t* key, CString& value)
{
    // Rows carry the looked-up text and not the key, so the key goes through TestText before
    // comparing. When no row matches, value is left as it was.
    for (const ExifRow& row : rows) {
        if (row.name == TestText(key)) {
            value = row.value;
            return true;
        }
    }
    return false;
}

TEST(ExifRowsTest, EachItemIsListedAndWrittenAsTheViewerShowsIt)
{
    // Each case changes a plain record and looks at one row. Some expected values are calculated:
    // 100 dots per centimetre with a unit of 0.3937 inch give 100 / 0.3937 = 254.0 per inch, and a
    // focal length of 7.4 mm on a sensor 5.76 mm wide gives 7.4 * 36 / 5.76 = 46.25, written as
    // 46.
    struct Case {
        const char* name;
        // Sets only the fields of its case. The sensor width is divided by 25.4 because the record
        // wants inches, while the row shows millimetres.
        std::function<void(ExifRecord&)> set;
        // The row to look for. An exposure of 0.004 s also shows its reciprocal, 1 / 0.004 = 250,
        // whereas one second and the tiny 1e-12 s are expected without a fraction.
        const wchar_t* key;
        const wchar_t* value;  // null: not listed
    } cases[] = {
        {"size", [](ExifRecord& e) { e.width = 3264, e.height = 2448; }, L"ExifDlg7", L"3264 × 2448"},
        {"make and model", [](ExifRecord& e) { strcpy(e.make, "Maker"), strcpy(e.model, "M1"); }, L"ExifDlg4",
         L"M1"},
        {"model without make", [](ExifRecord& e) { strcpy(e.model, "M1"); }, L"ExifDlg4", nullptr},
        {"date", [](ExifRecord& e) { strcpy(e.dateTime, "2026:12:12 10:00:00"); }, L"ExifDlg5",
         L"2026:12:12 10:00:00"},
        {"x resolution per inch", [](ExifRecord& e) { e.xResolution = 72, e.resolutionUnit = 1; }, L"ExifDlg8",
         L"72.0"},
        {"x resolution per centimetre", [](ExifRecord& e) { e.xResolution = 100, e.resolutionUnit = 0.3937f; },
         L"ExifDlg8", L"254.0"},
        {"resolution without unit", [](ExifRecord& e) { e.xResolution = 72; }, L"ExifDlg8", nullptr},
        {"orientation 6", [](ExifRecord& e) { e.orientation = 6; }, L"ExifDlg13", L"<ExifDlg11>"},
        {"orientation 3", [](ExifRecord& e) { e.orientation = 3; }, L"ExifDlg13", L"<ExifDlg64>"},
        {"no orientation", [](ExifRecord&) {}, L"ExifDlg13", nullptr},
        {"black and white", [](ExifRecord& e) { e.isColor = 0; }, L"ExifDlg14", L"<ExifDlg15>"},
        {"colour", [](ExifRecord&) {}, L"ExifDlg14", nullptr},
        {"flash fired", [](ExifRecord& e) { e.flashFired = 1; }, L"ExifDlg18", L"<ExifDlg16>"},
        {"no flash", [](ExifRecord& e) { e.flashFired = 0; }, L"ExifDlg18", L"<ExifDlg17>"},
        {"flash unknown", [](ExifRecord&) {}, L"ExifDlg18", nullptr},
        // The record keeps the sensor width in inches.
        {"focal length with 35 mm equivalent",
         [](ExifRecord& e) { e.focalLength = 7.4f, e.sensorWidth = 5.76f / 25.4f; }, L"ExifDlg20", L"7.4mm (46)"},
        {"sensor width in millimetres", [](ExifRecord& e) { e.sensorWidth = 5.76f / 25.4f; }, L"ExifDlg21",
         L"5.76mm"},
        {"negative sensor width", [](ExifRecord& e) { e.focalLength = 50.0f, e.sensorWidth = -1.0f; }, L"ExifDlg20",
         L"50.0mm"},
        {"exposure too short to count", [](ExifRecord& e) { e.exposureTime = 1e-12f; }, L"ExifDlg23", L"0.000 s"},
        {"focal length alone", [](ExifRecord& e) { e.focalLength = 50.0f; }, L"ExifDlg20", L"50.0mm"},
        {"short exposure", [](ExifRecord& e) { e.exposureTime = 0.004f; }, L"ExifDlg23", L"0.004 s (1/250)"},
        {"one second", [](ExifRecord& e) { e.exposureTime = 1.0f; }, L"ExifDlg23", L"1.000 s"},
        {"aperture", [](ExifRecord& e) { e.fNumber = 2.8f; }, L"ExifDlg25", L"f/2.8"},
        {"distance", [](ExifRecord& e) { e.subjectDistance = 1.5f, e.hasSubjectDistance = true; }, L"ExifDlg27",
         L"1.50m"},
        {"no distance in the file", [](ExifRecord&) {}, L"ExifDlg27", nullptr},
        {"distance 0 is unknown", [](ExifRecord& e) { e.hasSubjectDistance = true; }, L"ExifDlg27", L"<ExifDlg60>"},
        {"distance 0xFFFFFFFF / 1000 is infinity",
         [](ExifRecord& e) { e.subjectDistance = 4294967.295f, e.hasSubjectDistance = true; }, L"ExifDlg27",
         L"<ExifDlg26>"},
        {"iso without leading blanks", [](ExifRecord& e) { e.isoSpeed = 100; }, L"ExifDlg28", L"100"},
        {"negative bias", [](ExifRecord& e) { e.exposureBias = -0.7f, e.hasExposureBias = true; }, L"ExifDlg29",
         L"-0.70"},
        {"bias 0 in the file", [](ExifRecord& e) { e.hasExposureBias = true; }, L"ExifDlg29", L"0.00"},
        {"no bias in the file", [](ExifRecord&) {}, L"ExifDlg29", nullptr},
        {"light source fine weather", [](ExifRecord& e) { e.lightSource = 9; }, L"ExifDlg34", L"<ExifDlg79>"},
        {"light source outside the standard", [](ExifRecord& e) { e.lightSource = 5; }, L"ExifDlg34",
         L"<ExifDlg60>"},
        {"manual exposure", [](ExifRecord& e) { e.exposureProgram = 1; }, L"ExifDlg42", L"<ExifDlg69>"},
        {"compression 3 bits per pixel", [](ExifRecord& e) { e.compressedBitsPerPixel = 3; }, L"ExifDlg46", L"3"},
        {"metering 5", [](ExifRecord& e) { e.meteringMode = 5; }, L"ExifDlg38", L"<ExifDlg37>"},
        {"progressive", [](ExifRecord& e) { e.process = 0xC2; }, L"ExifDlg61", L"<ExifDlg49>"},
        {"0xC4 is no process", [](ExifRecord& e) { e.process = 0xC4; }, L"ExifDlg61", L"<ExifDlg60>"},
        {"comment", [](ExifRecord& e) { strcpy(e.comment, "holiday"); }, L"ExifDlg62", L"holiday"},
    };
    // A failed ASSERT leaves the whole test, so the cases after it do not run; the trace names the
    // case that failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case, so that no field set by an earlier one carries over.
        ExifRecord exif = PlainRecord();
        c.set(exif);
        CString value;
        const bool listed = FindRow(BuildExifRows(exif, TestText), c.key, value);
        // A null expected value demands that the row is missing, not that it is empty.
        ASSERT_EQ(c.value != nullptr, listed);
        if (listed) {
            // Reached only when the row is listed, so c.value is not null here.
            EXPECT_EQ(CString(c.value).ToUtf8(), value.ToUtf8());
        }
    }
}

TEST(ExifRowsTest, EveryValueOfTheStandardsEnumerationsHasItsOwnText)
{
    const struct {
        const char* name;
        // A pointer to member lets one loop set a different field for each enumeration.
        LONG ExifRecord::*field;
        const wchar_t* key;
        // The values with a text of their own. They need not be contiguous: light source goes from
        // 4 to 9, and 5 is expected to read as unknown in the test above.
        std::vector<LONG> values;
    } enumerations[] = {
        {"orientation", &ExifRecord::orientation, L"ExifDlg13", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"exposure program", &ExifRecord::exposureProgram, L"ExifDlg42", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"metering mode", &ExifRecord::meteringMode, L"ExifDlg38", {1, 2, 3, 4, 5, 6, 255}},
        {"light source", &ExifRecord::lightSource, L"ExifDlg34",
         {1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 255}},
    };
    for (const auto& e : enumerations) {
        // Starts empty for each enumeration, so texts have to differ within one enumeration but
        // may be shared between two.
        std::vector<CString> texts;
        for (LONG value : e.values) {
            ExifRecord exif = PlainRecord();
            exif.*e.field = value;
            CString text;
            // Asserted because text would stay empty without the row, and the checks below would
            // say nothing about the value.
            ASSERT_TRUE(FindRow(BuildExifRows(exif, TestText), e.key, text)) << e.name << " " << value;
            EXPECT_FALSE(text.IsEmpty()) << e.name << " " << value;
            // <ExifDlg60> is the text for unknown values; a listed value that falls back to it has
            // no text of its own.
            EXPECT_NE(CString(L"<ExifDlg60>"), text) << e.name << " " << value;
            // The text is searched among those of the earlier values and added only afterwards, so
            // it cannot match itself.
            EXPECT_EQ(texts.end(), std::find(texts.begin(), texts.end(), text)) << e.name << " " << value;
            texts.push_back(text);
        }
        ExifRecord exif = PlainRecord();
        // 77 is in none of the four lists. Such a value keeps its row and shows the unknown text,
        // unlike 0, which leaves the orientation row out.
        exif.*e.field = 77;
        CString text;
        ASSERT_TRUE(FindRow(BuildExifRows(exif, TestText), e.key, text)) << e.name;
        EXPECT_EQ(CString(L"<ExifDlg60>"), text) << e.name;
    }
}

TEST(ExifRowsTest, AFieldFilledToItsEndIsReadNoFurther)
{
    ExifRecord exif = PlainRecord();
    // Fills the whole array and leaves no terminating NUL, so the reader has to stop at the
    // array's size.
    memset(exif.make, 'A', sizeof exif.make);
    memset(exif.model, 'B', sizeof exif.model);
    CString value;
    ASSERT_TRUE(FindRow(BuildExifRows(exif, TestText), L"ExifDlg3", value));
    // The full size is expected: a shorter value would have lost a character to a terminator, a
    // longer one would have run on past the field.
    EXPECT_EQ(int(sizeof exif.make), value.GetLength());
}

// A tab between name and value, so that the two stay apart when the text
// is read or pasted into a table; an empty value keeps its tab.
TEST(ExifRowsTest, CopiedTextIsEveryRowsNameAndValueOnALine)
{
    const std::vector<ExifRow> rows = {{L"相机厂商", L"Canon"}, {L"焦距", L"50.0mm"}, {L"方向", L""}};
    // The last row ends with a line break too, so each row adds exactly one complete line.
    EXPECT_EQ(CString(L"相机厂商\tCanon\r\n焦距\t50.0mm\r\n方向\t\r\n"), ExifRowsText(rows));
}

}  // namespace
