/*
 * Turns a camera record into rows by going through its fields in one fixed order, which becomes
 * the order of the list. An empty text, a zero, a negative number or a cleared flag, depending on
 * the field, leaves its row out, while the picture size and the process are listed for every
 * record. Small tables map codes to message keys and the caller's lookup maps keys to text, so the
 * tables hold no wording. ExifRowsText works on the finished rows and needs no record.
 */
#include "ExifRows.h"

#include <cstring>

namespace {

// A field may fill its array without a closing NUL; strnlen stops at the array's size, so nothing
// past it is read.
CString FixedText(const char* field, size_t size) { return CString::FromAnsi(field, int(strnlen(field, size))); }

// A value as shown: formatted, without leading blanks.
template <class... Args>
CString Formatted(const wchar_t* format, const Args&... args)
{
    CString value;
    value.Format(format, args...);
    // The formats pad to a width: "%4.1fmm" makes " 8.0mm" of 8, and the padding goes here.
    value.TrimLeft();
    return value;
}

// A part added to a value, as formatted.
template <class... Args>
CString Part(const wchar_t* format, const Args&... args)
{
    // Not trimmed, because the leading blank of L" (1/%d)" keeps the part apart from the value
    // before it.
    CString value;
    value.Format(format, args...);
    return value;
}

// Also false for a NaN, as both comparisons fail, so a NaN gives no row and does not serve as a
// divisor.
bool NonZero(float v) { return v < 0 || v > 0; }

// The key of a code's text among (code, key) pairs; fallback for others.
struct CodeText {
    LONG code;
    const wchar_t* key;
};

// A null fallback lets the caller tell a code without an entry from a listed one.
template <size_t N>
const wchar_t* KeyOf(LONG code, const CodeText (&table)[N], const wchar_t* fallback)
{
    for (const CodeText& entry : table)
        if (entry.code == code) return entry.key;
    return fallback;
}

// Every value of the standard's enumerations; values outside them read "未知".
const CodeText kOrientations[] = {{1, L"ExifDlg10"}, {2, L"ExifDlg63"}, {3, L"ExifDlg64"}, {4, L"ExifDlg65"},
                                  {5, L"ExifDlg66"}, {6, L"ExifDlg11"}, {7, L"ExifDlg67"}, {8, L"ExifDlg12"}};
const CodeText kLightSources[] = {
    {1, L"ExifDlg30"},  {2, L"ExifDlg31"},  {3, L"ExifDlg32"},  {4, L"ExifDlg78"},  {9, L"ExifDlg79"},
    {10, L"ExifDlg80"}, {11, L"ExifDlg81"}, {12, L"ExifDlg82"}, {13, L"ExifDlg83"}, {14, L"ExifDlg84"},
    {15, L"ExifDlg85"}, {16, L"ExifDlg86"}, {17, L"ExifDlg87"}, {18, L"ExifDlg88"}, {19, L"ExifDlg89"},
    {20, L"ExifDlg90"}, {21, L"ExifDlg91"}, {22, L"ExifDlg92"}, {23, L"ExifDlg93"}, {24, L"ExifDlg94"},
    {255, L"ExifDlg33"},
};
const CodeText kMeteringModes[] = {{1, L"ExifDlg74"}, {2, L"ExifDlg35"}, {3, L"ExifDlg36"}, {4, L"ExifDlg75"},
                                   {5, L"ExifDlg37"}, {6, L"ExifDlg76"}, {255, L"ExifDlg77"}};
const CodeText kExposurePrograms[] = {{1, L"ExifDlg69"}, {2, L"ExifDlg39"}, {3, L"ExifDlg40"}, {4, L"ExifDlg41"},
                                      {5, L"ExifDlg70"}, {6, L"ExifDlg71"}, {7, L"ExifDlg72"}, {8, L"ExifDlg73"}};
// A message key like those in the tables, so it too has to go through the lookup before it is
// shown.
const wchar_t kUnknown[] = L"ExifDlg60";
// The level names of compressed bits per pixel; other amounts are shown as numbers.
const CodeText kCompressionLevels[] = {{1, L"ExifDlg43"}, {2, L"ExifDlg44"}, {4, L"ExifDlg45"}};
// The start-of-frame markers 0xC0 to 0xCF but 0xC4, 0xC8 and 0xCC.
const CodeText kProcesses[] = {
    {0xC0, L"ExifDlg47"}, {0xC1, L"ExifDlg48"}, {0xC2, L"ExifDlg49"}, {0xC3, L"ExifDlg50"},
    {0xC5, L"ExifDlg51"}, {0xC6, L"ExifDlg52"}, {0xC7, L"ExifDlg53"}, {0xC9, L"ExifDlg54"},
    {0xCA, L"ExifDlg55"}, {0xCB, L"ExifDlg56"}, {0xCD, L"ExifDlg57"}, {0xCE, L"ExifDlg58"},
    {0xCF, L"ExifDlg59"},
};

}  // namespace

std::vector<ExifRow> BuildExifRows(const ExifRecord& exif, const TextLookup& text)
{
    std::vector<ExifRow> rows;
    // Looks up the name only; a value must arrive as finished text.
    const auto add = [&](const wchar_t* key, const CString& value) { rows.push_back({text(key), value}); };

    const CString make = FixedText(exif.make, sizeof exif.make);
    // The make decides about both rows: without it the model is left out, and with it the model
    // row is added even when empty.
    if (!make.IsEmpty()) {
        add(L"ExifDlg3", make);
        add(L"ExifDlg4", FixedText(exif.model, sizeof exif.model));
    }
    const CString date = FixedText(exif.dateTime, sizeof exif.dateTime);
    if (!date.IsEmpty()) add(L"ExifDlg5", date);
    const CString version = FixedText(exif.exifVersion, sizeof exif.exifVersion);
    if (!version.IsEmpty()) add(L"ExifDlg6", version);
    add(L"ExifDlg7", Formatted(L"%d × %d", exif.width, exif.height));
    if (NonZero(exif.xResolution) && NonZero(exif.resolutionUnit))
        add(L"ExifDlg8", Formatted(L"%5.1f", exif.xResolution / exif.resolutionUnit));
    if (NonZero(exif.yResolution) && NonZero(exif.resolutionUnit))
        add(L"ExifDlg9", Formatted(L"%5.1f", exif.yResolution / exif.resolutionUnit));
    if (exif.orientation > 0) add(L"ExifDlg13", text(KeyOf(exif.orientation, kOrientations, kUnknown)));
    if (exif.isColor == 0) add(L"ExifDlg14", text(L"ExifDlg15"));
    // A negative value means no row, while 0 is a value of its own with its own text.
    if (exif.flashFired >= 0) add(L"ExifDlg18", text(exif.flashFired ? L"ExifDlg16" : L"ExifDlg17"));
    if (NonZero(exif.focalLength)) {
        CString value = Formatted(L"%4.1fmm", exif.focalLength);
        int equivalent = 0;
        // The message is itself the format and must take exactly one int.
        if (Focal35mmEquivalent(exif, &equivalent)) value += Part(text(L"ExifDlg19"), equivalent);
        add(L"ExifDlg20", value);
    }
    const float sensorWidth = SensorWidthMillimetres(exif);
    if (sensorWidth > 0) add(L"ExifDlg21", Formatted(L"%4.2fmm", sensorWidth));
    if (NonZero(exif.exposureTime)) {
        // Here the message is the format as well; it receives a double, so its wording must keep a
        // floating-point conversion.
        CString value = Formatted(text(L"ExifDlg22"), double(exif.exposureTime));
        int denominator = 0;
        if (ExposureFractionDenominator(exif.exposureTime, &denominator)) value += Part(L" (1/%d)", denominator);
        add(L"ExifDlg23", value);
    }
    if (NonZero(exif.brightness)) add(L"ExifDlg24", Formatted(L"%6.3f", exif.brightness));
    if (NonZero(exif.fNumber)) add(L"ExifDlg25", Formatted(L"f/%3.1f", exif.fNumber));
    // The standard gives a distance of 0 as unknown and 0xFFFFFFFF (over the
    // denominators cameras use, up to 1000) as infinity.
    if (exif.hasSubjectDistance) {
        // 0xFFFFFFFF / 1000 is about 4294967, just above this limit, so infinity is still
        // recognised with the largest of those denominators.
        const float kInfinity = 4.0e6f;
        add(L"ExifDlg27", exif.subjectDistance >= kInfinity ? text(L"ExifDlg26")
                          : exif.subjectDistance > 0    ? Formatted(L"%4.2fm", exif.subjectDistance)
                                                        : text(kUnknown));
    }
    if (exif.isoSpeed) add(L"ExifDlg28", Formatted(L"%5d", exif.isoSpeed));
    // The bias needs a flag because 0 is a real setting, shown as "0.00", and cannot mean absent.
    if (exif.hasExposureBias) add(L"ExifDlg29", Formatted(L"%4.2f", exif.exposureBias));
    if (exif.lightSource) add(L"ExifDlg34", text(KeyOf(exif.lightSource, kLightSources, kUnknown)));
    if (exif.meteringMode) add(L"ExifDlg38", text(KeyOf(exif.meteringMode, kMeteringModes, kUnknown)));
    if (exif.exposureProgram) add(L"ExifDlg42", text(KeyOf(exif.exposureProgram, kExposurePrograms, kUnknown)));
    if (exif.compressedBitsPerPixel) {
        // An amount of 2 takes the text of ExifDlg44; 3 has no level name and is shown as "3".
        const wchar_t* level = KeyOf(exif.compressedBitsPerPixel, kCompressionLevels, nullptr);
        add(L"ExifDlg46", level ? text(level) : Formatted(L"%d", exif.compressedBitsPerPixel));
    }
    add(L"ExifDlg61", text(KeyOf(exif.process, kProcesses, kUnknown)));
    const CString comment = FixedText(exif.comment, sizeof exif.comment);
    if (!comment.IsEmpty()) add(L"ExifDlg62", comment);
    return rows;
}

CString ExifRowsText(const std::vector<ExifRow>& rows)
{
    CString text;
    for (const ExifRow& row : rows) text += row.name + L"\t" + row.value + L"\r\n";
    return text;
}
