/*
 * Sorts a library's English error text into one of ten reason keys by looking for known phrases in
 * it. Both public functions run the same search and differ only in the key they fall back on when
 * no phrase matches. The keys are static strings, so callers neither free them nor get null.
 */
#include "FailureReasons.h"

namespace {

const wchar_t kCutShort[] = L"FileReason1";
const wchar_t kDamaged[] = L"FileReason2";
const wchar_t kNotThisFormat[] = L"FileReason3";
const wchar_t kUnsupported[] = L"FileReason4";
const wchar_t kNoMemory[] = L"FileReason5";
const wchar_t kNoSuchFrame[] = L"FileReason6";
const wchar_t kCancelled[] = L"FileReason7";
const wchar_t kTooLarge[] = L"FileReason8";
const wchar_t kNotHeld[] = L"FileReason9";
const wchar_t kNotWritten[] = L"FileReason10";

struct ReasonRow {
    const wchar_t* words;  // in lower case, found anywhere in the text
    const wchar_t* key;
};

// The first row whose words the text holds gives the reason: the readers'
// and writers' own texts, then the libraries' ("Premature end of JPEG
// file", libpng's "Read Error", OpenJPEG's "cannot allocate memory").
const ReasonRow kReasons[] = {
    {L"cancelled", kCancelled},
    {L"memory", kNoMemory},
    {L"truncated", kCutShort},
    {L"premature end", kCutShort},
    {L"read error", kCutShort},
    {L"not found", kNoSuchFrame},
    {L"not present", kNoSuchFrame},
    {L"no images", kNoSuchFrame},
    {L"wrong frame", kNoSuchFrame},
    {L"has no pixels", kNoSuchFrame},
    {L"this large", kTooLarge},
    {L"can save only", kNotHeld},
    {L"bit depth must", kNotHeld},
    {L"must have a palette", kNotHeld},
    {L"can't save this image", kNotHeld},
    {L"not a ", kNotThisFormat},
    {L"not an ", kNotThisFormat},
    {L"wrong format", kNotThisFormat},
    {L"not supported", kUnsupported},
    {L"unsupported", kUnsupported},
    {L"can't handle", kUnsupported},
    {L"unknown compression", kUnsupported},
    {L"unknown encoding", kUnsupported},
    {L"unknown tga image type", kUnsupported},
    {L"write error", kNotWritten},
    {L"error saving", kNotWritten},
    {L"can't write", kNotWritten},
    {L"can't create the file", kNotWritten},
};

const wchar_t* FindReason(const CString& libraryText)
{
    // The rows are in lower case and the search minds case, so a lowered copy is searched and the
    // caller's text stays as it is.
    CString text = libraryText;
    text.MakeLower();
    // Row order decides when several phrases occur: "Read error: out of memory" gives FileReason5,
    // since "memory" stands before "read error". A new general phrase placed early would hide the
    // rows below it. An empty text matches no row.
    for (const ReasonRow& row : kReasons)
        if (text.Find(row.words) >= 0) return row.key;
    return nullptr;
}

}  // namespace

const wchar_t* ReadFailureKey(const CString& libraryText)
{
    const wchar_t* key = FindReason(libraryText);
    return key ? key : kDamaged;
}

const wchar_t* WriteFailureKey(const CString& libraryText)
{
    const wchar_t* key = FindReason(libraryText);
    return key ? key : kNotHeld;
}
