// What a layer drag between views carries, and the print source's title.
// The drag's data names the source document by the running program's
// process id and the document's serial number, never by its address: a
// taker checks the size, the mark and the process, and then looks the
// serial up among the open documents, so bytes dropped by another program
// or left from a closed document find nothing.
#pragma once

#include "framework/Afx.h"

#include <cstddef>
#include <cstdint>

constexpr size_t kLayerDragDataSize = 16;

// Mark, process id and serial, little-endian.
void WriteLayerDragData(uint32_t processId, uint64_t serial, unsigned char out[kLayerDragDataSize]);

// The serial of a block written by this process; false for a block of
// another size, mark or process.
bool ReadLayerDragData(const void* data, size_t size, uint32_t processId, uint64_t* serial);

// The title field of the print source record.
constexpr int kPrintTitleChars = 272;

// The title into a field of `capacity` characters, always terminated; a
// longer title is cut before a character that would not fit whole (never
// between the two halves of a surrogate pair).
void CopyTitleField(const CString& title, wchar_t* field, int capacity);
