#include "charset/CharSetFile.h"

#include "profile/Profile.h"

namespace charset {

std::string TextKey(int index) {
    return "CharSet" + std::to_string(index);
}

std::vector<std::string> ReadNames(const profile::CProfile& file) {
    const std::string joined = file.GetString(kSection, kNamesKey);
    std::vector<std::string> names;
    if (joined.empty()) return names;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = joined.find('|', start);
        names.push_back(joined.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return names;
}

std::string ReadText(const profile::CProfile& file, int index) {
    return file.GetString(kSection, TextKey(index));
}

std::vector<CharSet> ReadSets(const profile::CProfile& file) {
    std::vector<CharSet> sets;
    const std::vector<std::string> names = ReadNames(file);
    for (std::size_t i = 0; i < names.size(); ++i)
        sets.push_back({names[i], ReadText(file, int(i))});
    return sets;
}

void WriteSets(profile::CProfile& file, const std::vector<CharSet>& sets) {
    std::string joined;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        file.SetString(kSection, TextKey(int(i)), sets[i].text);
        if (i) joined += '|';
        joined += sets[i].name;
    }
    for (int i = int(sets.size()); i < kMaxSets; ++i)
        file.DeleteKey(kSection, TextKey(i));
    file.SetString(kSection, kNamesKey, joined);
}

std::string RowsToLines(std::string_view stored) {
    std::string lines;
    for (char c : stored) {
        if (c == kRowSeparator)
            lines += "\r\n";
        else
            lines += c;
    }
    return lines;
}

std::string LinesToRows(std::string_view lines) {
    std::string rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines.compare(i, 2, "\r\n") == 0) {
            rows += kRowSeparator;
            ++i;
        } else {
            rows += lines[i];
        }
    }
    return rows;
}

} // namespace charset
