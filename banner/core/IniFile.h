// The plug-in's reader and writer of initialisation files. Every call reads
// (or changes) the file named by File, with the buffer sizes the plug-in was
// written for: a value of up to 254 bytes, a key list of up to 2500.
#pragma once

#include <string>
#include <vector>

namespace banner {

class CIniFile {
  public:
    std::string File;

    // The value, cut to 254 bytes at a character boundary; `def` when the key
    // is missing or its value is empty (the two cannot be told apart).
    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& def) const;
    // True when the file was written.
    bool SaveSetting(const std::string& section, const std::string& key,
                     const std::string& value) const;
    // Fills `keys` with "" then the section's key names in file order, up to
    // the first name shorter than two characters and within 2500 bytes (each
    // name with its zero byte); answers how many names were stored.
    int GetSection(const std::string& section, std::vector<std::string>& keys) const;
    bool DeleteSection(const std::string& section) const;
};

} // namespace banner
