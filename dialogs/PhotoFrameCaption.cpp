/*
 * Turns an EXIF record into short display texts and joins them into one line. FormatCaptionFields
 * fills an array indexed by CaptionField, and the two caption builders read only that array, so
 * they need no record.
 */
#include "PhotoFrameCaption.h"

#include "imagelib/ExifRecord.h"

#include <cmath>
#include <cstring>

namespace {

// A text field of the record, which need not end in a zero.
CString Bounded(const char* text, size_t size)
{
    size_t length = 0;
    while (length < size && text[length]) ++length;
    return CString(text, int(length));
}

CString Formatted(const wchar_t* format, double value)
{
    CString text;
    text.Format(format, value);
    // The formats pad to a minimum width: 8.5 comes out as " 8.5mm" and loses its blank here.
    return text.TrimLeft();
}

CString Shutter(float seconds)
{
    // Written as a negated test so that NaN is refused along with zero and negatives.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return CString();
    CString text;
    if (seconds > 1.0f) {
        text.Format(L"%.1f", double(seconds));
        if (text.Right(2) == L".0") text = text.Left(text.GetLength() - 2);
        return text + L"s";
    }
    // An exposure too short to count has no fraction.
    int denominator = 0;
    // Rounds to the nearest whole denominator: 0.008 s gives 125. Exactly one second also comes
    // here and reads "1/1s".
    if (!ExifInteger(std::floor(1.0 / seconds + 0.5), &denominator)) return CString();
    text.Format(L"1/%ds", denominator);
    return text;
}

}  // namespace

CaptionFields FormatCaptionFields(const ExifRecord* exif)
{
    CaptionFields f;
    if (!exif) return f;
    const CString maker = Bounded(exif->make, sizeof(exif->make));
    // The model depends on the maker: without a maker both stay empty.
    if (!maker.IsEmpty()) {
        f.text[CAPTION_MAKER] = CString(maker).TrimLeft();
        f.text[CAPTION_MODEL] = Bounded(exif->model, sizeof(exif->model)).TrimLeft();
    }
    if (exif->focalLength != 0) f.text[CAPTION_FOCAL_LENGTH] = Formatted(L"%4.1fmm", exif->focalLength);
    if (exif->fNumber != 0) f.text[CAPTION_APERTURE] = Formatted(L"f/%3.1f", exif->fNumber);
    f.text[CAPTION_SHUTTER] = Shutter(exif->exposureTime);
    if (exif->isoSpeed != 0) {
        CString iso;
        iso.Format(L"%5d", int(exif->isoSpeed));
        f.text[CAPTION_ISO] = L"ISO" + iso.Trim();
    }
    if (exif->exposureBias != 0) f.text[CAPTION_EXPOSURE_BIAS] = Formatted(L"%4.2f", exif->exposureBias);
    return f;
}

CString BuildCaption(const CaptionFields& fields, const bool ticked[CAPTION_FIELDS])
{
    CString caption;
    for (int i = 0; i < CAPTION_FIELDS; ++i) {
        const CString& text = fields.text[i];
        if (!ticked[i] || text.IsEmpty() || text == L" ") continue;
        // Adding the blank only after earlier text keeps skipped fields from leaving gaps.
        if (!caption.IsEmpty()) caption += L' ';
        caption += text;
    }
    return caption;
}

CString InitialCaption(const CaptionFields& fields)
{
    // Empty fields still leave their blanks, unlike in BuildCaption.
    return fields.text[CAPTION_MODEL] + L" " + fields.text[CAPTION_APERTURE] + L" " + fields.text[CAPTION_SHUTTER];
}
