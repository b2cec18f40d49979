// Fuzz target of the character picture's candidates: any text a user pastes,
// in code page 936. The split gives back the text whole, in characters of one
// or two bytes, and the ordering by ink keeps every character with its ink.
#include "FuzzCheck.h"
#include "effects/CharacterCandidates.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A stand-in for the drawn ink: 0 to 400 from the character's bytes.
int InkOf(const std::string& character)
{
    unsigned value = 0;
    for (const char c : character) value = value * 31 + static_cast<unsigned char>(c);
    return int(value % 401);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool wide = false;
    std::vector<std::string> characters = SplitCharacters(text, wide);
    FuzzCheck(int(characters.size()) == CountCharacters(text), "the count is the split's");
    std::string whole;
    bool twoBytes = false;
    for (const std::string& c : characters) {
        FuzzCheck(c.size() == 1 || (c.size() == 2 && static_cast<unsigned char>(c[0]) >= 0x81),
                  "a character is one byte or a lead byte with its trail byte");
        twoBytes |= c.size() == 2;
        whole += c;
    }
    FuzzCheck(whole == text, "the characters give back the text");
    FuzzCheck(wide == twoBytes, "wide exactly when a character takes two bytes");

    // The picture refuses a longer list; the ordering is weighed on the rest.
    if (characters.size() > size_t(kMaxCandidateCharacters)) characters.resize(kMaxCandidateCharacters);
    std::vector<int> ink;
    for (const std::string& c : characters) ink.push_back(InkOf(c));
    std::vector<std::string> sorted = characters;
    SortByInk(sorted, ink);
    FuzzCheck(std::is_sorted(ink.begin(), ink.end()), "the inks ascend");
    for (size_t i = 0; i < sorted.size(); ++i) FuzzCheck(ink[i] == InkOf(sorted[i]), "a character keeps its ink");
    std::sort(sorted.begin(), sorted.end());
    std::sort(characters.begin(), characters.end());
    FuzzCheck(sorted == characters, "the ordering keeps every character");
    return 0;
}
