// The character-set file: section "CharSet" with "CharSetNames" (the names
// joined by "|") and "CharSet%d" for each set's text, rows in GBK separated
// by one ESC byte. A set's index is its place in the names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace profile {
class CProfile;
}

namespace charset {

constexpr const char* kSection = "CharSet";
constexpr const char* kNamesKey = "CharSetNames";
// Only this many sets can be chosen (commands 29000-29049); saving clears
// the keys of unused indexes below it.
constexpr int kMaxSets = 50;
constexpr char kRowSeparator = '\x1B';

struct CharSet {
    std::string name; // GBK
    std::string text; // GBK rows separated by ESC
};

// "CharSet%d".
std::string TextKey(int index);
// The names in order; none when the key is missing or empty. Empty names
// between two "|" are kept so that every name stays with its own text.
std::vector<std::string> ReadNames(const profile::CProfile& file);
// The text of set `index`, empty when missing.
std::string ReadText(const profile::CProfile& file, int index);
// Every named set with its text, in order.
std::vector<CharSet> ReadSets(const profile::CProfile& file);
// Writes the sets in order, removes the texts of the indexes from the
// number of sets up to kMaxSets - 1 and writes the names last.
void WriteSets(profile::CProfile& file, const std::vector<CharSet>& sets);

// The stored form shown with "\r\n" between rows, and back.
std::string RowsToLines(std::string_view stored);
std::string LinesToRows(std::string_view lines);

} // namespace charset
