// The rules of the open and save prompts that need no window: the proposed
// format, the filter row it starts on, the default extension, how the
// proposed path is split for the save prompt and the extension the chosen
// format gives the chosen name.
#pragma once

#include "framework/Afx.h"

// The format a prompt proposes: JPEG without a caller's type, BMP for 0
// (detect), else the caller's.
int ProposedPromptType(const int* type);

// The 1-based filter row the prompt starts on: the type's row among the
// readable (open) or writable (save) rows, or the first row.
int InitialFilterIndex(int type, BOOL open);

// The three letters of the type's first pattern ("jpg" for "*.jpg;*.jpeg");
// "" for a type outside the table.
CString PromptDefaultExtension(int type);

// The save prompt's start: the folder before the path's last backslash and
// the name after it without its extension; both empty for a path without a
// backslash.
void SplitProposedPath(const CString& path, CString& folder, CString& name);

// ".png" for 4 and so on for every writable format id; "" for any other
// (the first row's -1 among them).
CString TypeExtension(int type);

// The chosen path with its name's extension (from the last dot after the
// last backslash) replaced by the type's; a type without an extension leaves
// the name bare.
CString ApplyTypeExtension(const CString& path, int type);

// What a save prompt's answer saves: a name typed with a writable picture
// format's extension keeps it and that format; any other name takes the
// list's type and its extension (ApplyTypeExtension).
struct SaveChoice {
    CString path;
    int type;
};
SaveChoice ChooseSavedFormat(const CString& typed, int listType);

// Whether row `index` (from 1, as the dialog counts) of a file dialog's
// filter (description, NUL, patterns, NUL ... NUL) may save a JPEG, so that
// the save prompt offers its quality: one of the row's patterns ("*.gif",
// "*.bmp;*.jpg;...") names a JPEG. False for a row the filter does not have.
bool FilterRowSavesJpeg(const wchar_t* filter, int index);

// The save prompt's JPEG quality list: its entries, the quality each gives
// (95 for any other index) and the entry preselected.
extern const wchar_t* const kJpegQualityEntries[12];
const int kDefaultQualityEntry = 1;
int QualityOfEntry(int entry);

// A quality typed into the list's edit: a number 0 to 100 becomes the
// quality; any other number gives 100 and *selectEntry 0 (else -1, nothing
// to select); text that is empty or does not start with a number keeps the
// previous quality.
int TypedQuality(const CString& text, int previous, int* selectEntry);
