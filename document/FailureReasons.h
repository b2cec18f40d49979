// The reasons the image library gives for a file it could not read or write
// (its readers' and writers' texts, and those of the libraries under them,
// all in English) as keys of the language file's reason texts, so that the
// user reads them in the interface's language.
#pragma once

#include "framework/Afx.h"

// The key of the reason for a failed read; a text the table does not know
// is a damaged file's.
const wchar_t* ReadFailureKey(const CString& libraryText);
// The key of the reason a writer refused a picture; a text the table does
// not know is a picture the format cannot hold.
const wchar_t* WriteFailureKey(const CString& libraryText);
