// The candidate characters of the character picture: the text a user typed
// or pasted, in the double-byte code page of the interface (936), split into
// characters and ordered by the ink each leaves when drawn.
#pragma once

#include <string>
#include <vector>

// Ink takes at most 401 values (0 to 400 lit pixels), so no longer list adds
// a shade; the dialog's edit box holds no more, and a longer list is refused.
constexpr int kMaxCandidateCharacters = 1024;

// A lead byte with its trail byte, or one byte (a lead byte without a trail
// byte stands alone); `wide` tells whether any character took two bytes.
std::vector<std::string> SplitCharacters(const std::string& text, bool& wide);
int CountCharacters(const std::string& text);

// Sorts the characters by ink, ascending, with the exchange sort whose order
// of equal inks the pictures keep: for each place from the first, every later
// character with less ink than the one then there is swapped in.
void SortByInk(std::vector<std::string>& characters, std::vector<int>& ink);
