// Fuzz target of the profile files the program reads itself (the special
// dates, the gradient presets): any bytes through the byte-order-mark and
// encoding handling of IniBytes.h, then as an INI file, special dates and
// presets. Text saved once reads back as itself, in the same encoding, and
// the file's text survives a second reading unchanged.
#include "FuzzCheck.h"
#include "calendar/DateNotes.h"
#include "skin/GradientPresets.h"
#include "skin/IniBytes.h"
#include "skin/IniText.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const IniFileText read = DecodeIniBytes(data, size);
    if (read.encoding == IniEncoding::Utf16Le || read.encoding == IniEncoding::Utf16Be)
        FuzzCheck(size_t(read.text.GetLength()) <= size / 2, "UTF-16 text holds at most a character per two bytes");

    // Text read exactly saves as the bytes it came from; saving and reading
    // again is stable from the first save on (lone surrogates and broken
    // sequences settle at the first).
    const std::vector<BYTE> saved = EncodeIniText(read.text, read.encoding);
    FuzzCheck(!read.exact || saved == std::vector<BYTE>(data, data + size) || size == 0,
              "text read exactly saves as its bytes");
    FuzzCheck(DecodeIniBytes(saved.data(), saved.size()).exact, "a saved file reads exactly");
    const IniFileText again = DecodeIniBytes(saved.data(), saved.size());
    FuzzCheck(again.encoding == read.encoding || (read.text.IsEmpty() && again.text.IsEmpty()),
              "a saved file keeps its encoding");
    const std::vector<BYTE> savedAgain = EncodeIniText(again.text, again.encoding);
    FuzzCheck(savedAgain == saved, "a saved file saves again as the same bytes");

    CIniText file(read.text);
    const CString text = file.GetText();
    FuzzCheck(CIniText(text).GetText() == text, "the file's text reads back as itself");

    const std::vector<DateNoteRow> notes = ReadDateNotes(file);
    FuzzCheck(notes.size() <= size_t(kMaxDateNotes), "special dates are bounded");
    const std::vector<GradientPreset> presets = ReadGradientPresets(file);
    FuzzCheck(presets.size() <= size_t(kMaxGradientPresets), "presets are bounded");

    FuzzCheck(WriteDateNotes(file, notes), "an in-memory file takes every value");
    WriteGradientPresets(file, presets);
    const std::vector<BYTE> written = EncodeIniText(file.GetText(), read.encoding);
    const CIniText reread(DecodeIniBytes(written.data(), written.size()).text);
    FuzzCheck(ReadGradientPresets(reread) == presets, "presets saved read back");
    FuzzCheck(ReadDateNotes(reread) == notes, "every special date saved reads back as it was");
    return 0;
}
