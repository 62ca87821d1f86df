// Parses the input as an INI file, then reads, lists, changes and writes it
// back, checking the promises the rest of the program builds on: an unchanged
// profile serialises to its input, a value set reads back as set, a deleted
// key or section is gone, and binary values survive.
#include "InputReader.h"
#include "profile/Profile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first half is the file, the second half drives the queries.
    const std::string_view file = input.substr(0, size / 2 + size % 2);
    Reader r{input.substr(file.size())};

    profile::CProfile p;
    Check(p.Parse(file));
    Check(p.Serialise() == file);

    const auto sections = p.Sections();
    std::size_t listed = 0;
    for (const std::string& s : sections) {
        Check(p.HasSection(s));
        for (const std::string& k : p.Keys(s)) {
            if (++listed > 2000) break;
            p.GetInt(s, k, 0);
            p.GetBinary(s, k);
            Check(p.HasKey(s, k) == p.Find(s, k).has_value());
        }
    }

    const std::string section = r.Next(8), key = r.Next(8), value = r.Next(32);
    const std::string other =
        sections.empty() ? section : sections[static_cast<std::size_t>(size) % sections.size()];
    p.GetString(section, key, "d");
    p.GetInt(section, key, 7);
    p.Keys(section);

    if (p.SetString(section, key, value)) {
        Check(p.Find(section, key) == value);
        profile::CProfile again;
        Check(again.Parse(p.Serialise()));
        Check(again.Find(section, key) == value);
    }
    if (p.SetBinary(other, key, value)) Check(p.GetBinary(other, key) == value);
    if (p.SetInt(other, value, static_cast<int>(size)))
        Check(p.GetInt(other, value, -1) == static_cast<int>(size));

    p.DeleteKey(section, key);
    Check(!p.HasKey(section, key));
    p.DeleteSection(other);
    Check(!p.HasSection(other));

    profile::CProfile last;
    const std::string bytes = p.Serialise();
    Check(last.Parse(bytes));
    Check(last.Serialise() == bytes);
    Check(last.Sections() == p.Sections());
    return 0;
}
