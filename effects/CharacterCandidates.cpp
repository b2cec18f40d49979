/*
 * Cuts text into one- and two-byte characters and orders characters by ink. Splitting and counting
 * step by the same CharacterBytes rule, so the count always equals the length of the split list.
 */
#include "CharacterCandidates.h"

#include <utility>

namespace {

// The lead bytes of code page 936.
bool IsLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x81 && static_cast<unsigned char>(c) <= 0xFE; }

size_t CharacterBytes(const std::string& text, size_t at)
{
    // The size test keeps a lead byte at the very end from claiming a byte past the text.
    return IsLeadByte(text[at]) && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

std::vector<std::string> SplitCharacters(const std::string& text, bool& wide)
{
    std::vector<std::string> out;
    wide = false;
    for (size_t i = 0; i < text.size();) {
        const size_t n = CharacterBytes(text, i);
        wide |= n == 2;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

int CountCharacters(const std::string& text)
{
    int count = 0;
    for (size_t i = 0; i < text.size(); i += CharacterBytes(text, i)) count++;
    return count;
}

void SortByInk(std::vector<std::string>& characters, std::vector<int>& ink)
{
    // If the lists differ in length, only the places both have are sorted.
    const size_t n = characters.size() < ink.size() ? characters.size() : ink.size();
    for (size_t p = 0; p + 1 < n; p++)
        for (size_t q = p + 1; q < n; q++)
            if (ink[q] < ink[p]) {
                std::swap(ink[p], ink[q]);
                std::swap(characters[p], characters[q]);
            }
}
