// Private-profile (INI) files: the settings file, language files, the
// character-set file and banner font files all go through here.
//
// Reading follows the private-profile rules the stored files were made for:
//  - section and key names compare ASCII case-insensitively (only single-byte
//    characters fold: a GBK trail byte is never case-folded), and blanks
//    around them are ignored both in the file and in the name asked for;
//  - the first section of a name wins, and within it the first key line;
//  - a value is trimmed, then loses one pair of enclosing quotes (" or ');
//  - lines whose first non-blank byte is ';' are comments; a section line is
//    '[' up to the last ']' on the line; a line without '=' in a section is a
//    key without a value: it is listed among the keys but reads as missing;
//  - lines before the first section belong to none and are never listed;
//  - LF and CR LF both end lines; every other byte passes through unchanged.
//
// Writing changes only the line concerned; every other byte of the file stays
// as it was, and an unchanged profile saves back byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace profile {

// Profiles are small; a bigger file is refused rather than parsed.
constexpr std::size_t kMaxProfileBytes = std::size_t(4) << 20;

class CProfile {
  public:
    // Replaces the contents with the file's. A missing file is an empty
    // profile and succeeds; an unreadable or oversized one fails and leaves
    // the profile empty.
    bool Load(const std::string& path);
    // Replaces the contents with `bytes`; fails (empty profile) above the bound.
    bool Parse(std::string_view bytes);
    // Writes the file atomically; on failure the old file stays whole.
    bool Save(const std::string& path) const;
    // The file's bytes as Save would write them.
    std::string Serialise() const;

    // The value of a key, or nothing when the key (or its value) is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view def = {}) const;
    // Leading blanks, an optional sign and decimal digits, read up to the
    // first other byte and kept to 32 bits (wrapping); anything without a
    // digit gives `def`.
    int GetInt(std::string_view section, std::string_view key, int def) const;
    // A value stored by SetBinary. Nothing when the key is missing or the
    // value is not such an encoding.
    std::optional<std::string> GetBinary(std::string_view section, std::string_view key) const;
    // True when Find would give a value.
    bool HasKey(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    // Key names of the first section of that name in file order, key-only
    // lines and repeated names included; comments and blank lines left out.
    std::vector<std::string> Keys(std::string_view section) const;
    // Section names in file order, repeats included.
    std::vector<std::string> Sections() const;

    // Setters return false, changing nothing, for a name that trims to empty
    // or holds a line break, a key that holds '=' or starts with ';' or '[',
    // and a value with a line break. A value that would not read back as
    // written (blanks at its ends, or enclosing quotes) is stored inside
    // double quotes, so Find always gives back what was set.
    bool SetString(std::string_view section, std::string_view key, std::string_view value);
    bool SetInt(std::string_view section, std::string_view key, int value);
    // Stored as upper-case hexadecimal, two digits per byte.
    bool SetBinary(std::string_view section, std::string_view key, std::string_view bytes);
    // Remove every line of the key in the first section of that name, or every
    // section of that name with all its lines. True when something went.
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

  private:
    enum class Eol : std::uint8_t { None, Lf, CrLf };
    struct Line {
        std::string text; // without its line end
        Eol eol;
    };
    struct Section {
        std::string name;                                  // as written, trimmed
        std::size_t header;                                // line of "[name]"
        std::size_t end;                                   // one past its last line
        std::unordered_map<std::string, std::size_t> keys; // folded name -> first line
    };

    void Reindex();
    const Section* FindSection(std::string_view name) const;
    const Line* FindKeyLine(std::string_view section, std::string_view key) const;
    Eol DefaultEol() const;
    void InsertLine(std::size_t at, std::string text);

    std::vector<Line> lines_;
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_; // folded name -> first section
};

// One-shot calls: each loads the file, and the writers change it and save it
// atomically. A writer fails without touching the file when the file cannot
// be read, the names are refused, or the save fails. Deleting what is not
// there succeeds without rewriting the file.
std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view def = {});
int ReadProfileInt(const std::string& path, std::string_view section, std::string_view key,
                   int def);
std::optional<std::string> ReadProfileBinary(const std::string& path, std::string_view section,
                                             std::string_view key);
std::vector<std::string> ReadProfileKeys(const std::string& path, std::string_view section);
std::vector<std::string> ReadProfileSections(const std::string& path);

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);
bool WriteProfileInt(const std::string& path, std::string_view section, std::string_view key,
                     int value);
bool WriteProfileBinary(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view bytes);
bool DeleteProfileKey(const std::string& path, std::string_view section, std::string_view key);
bool DeleteProfileSection(const std::string& path, std::string_view section);

} // namespace profile
