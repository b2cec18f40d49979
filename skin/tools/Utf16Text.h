// Text files for the Win32 INI functions: UTF-8 from the repository turned
// into UTF-16LE with a byte-order mark and CR LF line ends, which those
// functions read correctly whatever the system code page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// False for input that is not UTF-8, with the line and byte of the fault in
// `error`. A UTF-8 byte-order mark at the start is dropped.
bool Utf8ToUtf16Text(const std::string& utf8, std::vector<uint8_t>& out, std::string& error);
