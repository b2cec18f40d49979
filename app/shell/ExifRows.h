// The rows of the EXIF viewer: for a camera record, each item's name and its
// formatted value in the viewer's order, the names and fixed values taken
// from the message table by key; and the list as one text for the clipboard.
#pragma once

#include "framework/Afx.h"
#include "imagelib/ExifRecord.h"

#include <functional>
#include <vector>

struct ExifRow {
    CString name;
    CString value;
};

// Gives the text of a message key.
using TextLookup = std::function<CString(const wchar_t* key)>;

std::vector<ExifRow> BuildExifRows(const ExifRecord& exif, const TextLookup& text);

// Every row on a line of its own: its name, a tab, its value and "\r\n".
CString ExifRowsText(const std::vector<ExifRow>& rows);
