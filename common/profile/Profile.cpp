#include "profile/Profile.h"

#include "gbk/Gbk.h"
#include "textfile/TextFile.h"

#include <cstdint>

namespace profile {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Lower-cases ASCII letters, stepping over double-byte characters so that a
// trail byte in the letter range keeps its case: 0xB0 0x41 and 0xB0 0x61 are
// different characters and must stay different names.
std::string Fold(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size();) {
        const auto c = static_cast<std::uint8_t>(out[i]);
        if (gbk::IsLeadByte(c) && i + 1 < out.size()) {
            i += 2;
            continue;
        }
        if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
        ++i;
    }
    return out;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

enum class Kind { Other, Header, Entry };

// One line as the reader sees it. Offsets are into the line's text.
struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name;  // section or key name, trimmed
    std::string_view value; // trimmed, quotes still on
    bool hasValue = false;
    std::size_t nameEnd = 0;    // end of the key name
    std::size_t valueBegin = 0; // first byte after '=' and the blanks after it
};

Parsed ParseLine(std::string_view text, bool firstLine) {
    Parsed p;
    std::size_t skip = 0;
    // A UTF-8 mark in front of the first line would otherwise hide its
    // section header.
    if (firstLine && text.substr(0, 3) == "\xEF\xBB\xBF") skip = 3;
    const std::string_view t = Trim(text.substr(skip));
    if (t.empty() || t[0] == ';') return p;
    if (t[0] == '[') {
        const std::size_t close = t.rfind(']');
        if (close != std::string_view::npos && close > 0) {
            p.kind = Kind::Header;
            p.name = Trim(t.substr(1, close - 1));
            return p;
        }
    }
    p.kind = Kind::Entry;
    const std::size_t offset = static_cast<std::size_t>(t.data() - text.data());
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) {
        p.name = t;
    } else {
        p.name = Trim(t.substr(0, eq));
        p.hasValue = true;
        p.value = Trim(t.substr(eq + 1));
        std::size_t v = offset + eq + 1;
        while (v < text.size() && IsBlank(text[v]))
            ++v;
        p.valueBegin = v;
    }
    p.nameEnd = p.name.empty()
                    ? offset
                    : static_cast<std::size_t>(p.name.data() - text.data()) + p.name.size();
    return p;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The text to store for a value so that reading gives the value back: the
// reader trims blanks and strips one pair of quotes, so a value that either
// would change is wrapped in a pair of its own.
std::string EncodeValue(std::string_view v) {
    const bool quote = !v.empty() && (IsBlank(v.front()) || IsBlank(v.back()) || Unquote(v) != v);
    if (!quote) return std::string(v);
    std::string out;
    out.reserve(v.size() + 2);
    out += '"';
    out += v;
    out += '"';
    return out;
}

bool ValidSection(std::string_view s) {
    return !s.empty() && !HasLineBreak(s);
}

bool ValidKey(std::string_view k) {
    return !k.empty() && !HasLineBreak(k) && k.find('=') == std::string_view::npos && k[0] != ';' &&
           k[0] != '[';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

bool CProfile::Load(const std::string& path) {
    std::string bytes;
    switch (textfile::ReadFileBytes(path, bytes, kMaxProfileBytes)) {
    case textfile::ReadStatus::Ok:
        return Parse(bytes);
    case textfile::ReadStatus::Missing:
        return Parse({});
    case textfile::ReadStatus::Failed:
        break;
    }
    Parse({});
    return false;
}

bool CProfile::Parse(std::string_view bytes) {
    lines_.clear();
    const bool fits = bytes.size() <= kMaxProfileBytes;
    if (!fits) bytes = {};
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t lf = bytes.find('\n', pos);
        if (lf == std::string_view::npos) {
            lines_.push_back({std::string(bytes.substr(pos)), Eol::None});
            break;
        }
        const bool cr = lf > pos && bytes[lf - 1] == '\r';
        lines_.push_back(
            {std::string(bytes.substr(pos, lf - pos - (cr ? 1 : 0))), cr ? Eol::CrLf : Eol::Lf});
        pos = lf + 1;
    }
    Reindex();
    return fits;
}

std::string CProfile::Serialise() const {
    std::size_t size = 0;
    for (const Line& l : lines_)
        size += l.text.size() + 2;
    std::string out;
    out.reserve(size);
    for (const Line& l : lines_) {
        out += l.text;
        if (l.eol == Eol::CrLf)
            out += "\r\n";
        else if (l.eol == Eol::Lf)
            out += '\n';
    }
    return out;
}

bool CProfile::Save(const std::string& path) const {
    return textfile::WriteFileAtomic(path, Serialise());
}

void CProfile::Reindex() {
    sections_.clear();
    sectionIndex_.clear();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Parsed p = ParseLine(lines_[i].text, i == 0);
        if (p.kind == Kind::Header) {
            if (!sections_.empty()) sections_.back().end = i;
            sections_.push_back({std::string(p.name), i, lines_.size(), {}});
            // emplace keeps the first entry of a name: the first section wins.
            if (!p.name.empty()) sectionIndex_.emplace(Fold(p.name), sections_.size() - 1);
        } else if (p.kind == Kind::Entry && !sections_.empty() && !p.name.empty()) {
            sections_.back().keys.emplace(Fold(p.name), i);
        }
    }
}

const CProfile::Section* CProfile::FindSection(std::string_view name) const {
    name = Trim(name);
    if (name.empty()) return nullptr;
    const auto it = sectionIndex_.find(Fold(name));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const CProfile::Line* CProfile::FindKeyLine(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    key = Trim(key);
    if (!s || key.empty()) return nullptr;
    const auto it = s->keys.find(Fold(key));
    return it == s->keys.end() ? nullptr : &lines_[it->second];
}

std::optional<std::string> CProfile::Find(std::string_view section, std::string_view key) const {
    const Line* line = FindKeyLine(section, key);
    if (!line) return std::nullopt;
    // A key line is never line 0 (a section header comes first), so the
    // first-line mark rule does not apply here.
    const Parsed p = ParseLine(line->text, false);
    if (!p.hasValue) return std::nullopt;
    return std::string(Unquote(p.value));
}

std::string CProfile::GetString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    std::optional<std::string> v = Find(section, key);
    return v ? std::move(*v) : std::string(def);
}

int CProfile::GetInt(std::string_view section, std::string_view key, int def) const {
    const std::optional<std::string> v = Find(section, key);
    if (!v) return def;
    std::size_t i = 0;
    while (i < v->size() && IsBlank((*v)[i]))
        ++i;
    bool negative = false;
    if (i < v->size() && ((*v)[i] == '+' || (*v)[i] == '-')) negative = (*v)[i++] == '-';
    std::uint32_t n = 0;
    std::size_t digits = 0;
    for (; i < v->size() && (*v)[i] >= '0' && (*v)[i] <= '9'; ++i, ++digits)
        n = n * 10u + static_cast<std::uint32_t>((*v)[i] - '0');
    if (digits == 0) return def;
    if (negative) n = 0u - n;
    return n <= 0x7FFFFFFFu ? static_cast<int>(n)
                            : static_cast<int>(static_cast<std::int64_t>(n) - 0x100000000LL);
}

std::optional<std::string> CProfile::GetBinary(std::string_view section,
                                               std::string_view key) const {
    const std::optional<std::string> v = Find(section, key);
    if (!v || v->size() % 2 != 0) return std::nullopt;
    std::string out(v->size() / 2, '\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int hi = HexDigit((*v)[2 * i]), lo = HexDigit((*v)[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<char>(hi << 4 | lo);
    }
    return out;
}

bool CProfile::HasKey(std::string_view section, std::string_view key) const {
    return Find(section, key).has_value();
}

bool CProfile::HasSection(std::string_view section) const {
    return FindSection(section) != nullptr;
}

std::vector<std::string> CProfile::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    const Section* s = FindSection(section);
    if (!s) return keys;
    for (std::size_t i = s->header + 1; i < s->end; ++i) {
        const Parsed p = ParseLine(lines_[i].text, false);
        if (p.kind == Kind::Entry && !p.name.empty()) keys.emplace_back(p.name);
    }
    return keys;
}

std::vector<std::string> CProfile::Sections() const {
    std::vector<std::string> names;
    for (const Section& s : sections_)
        if (!s.name.empty()) names.push_back(s.name);
    return names;
}

CProfile::Eol CProfile::DefaultEol() const {
    for (const Line& l : lines_)
        if (l.eol != Eol::None) return l.eol;
    return Eol::CrLf;
}

void CProfile::InsertLine(std::size_t at, std::string text) {
    const Eol eol = DefaultEol();
    // Only the last line can lack a line end; a line after it needs one.
    if (at > 0 && lines_[at - 1].eol == Eol::None) lines_[at - 1].eol = eol;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), eol});
}

bool CProfile::SetString(std::string_view section, std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    if (!ValidSection(section) || !ValidKey(key) || HasLineBreak(value)) return false;
    const std::string stored = EncodeValue(value);

    const Section* s = FindSection(section);
    if (!s) {
        InsertLine(lines_.size(), "[" + std::string(section) + "]");
        InsertLine(lines_.size(), std::string(key) + "=" + stored);
        Reindex();
        return true;
    }
    const auto it = s->keys.find(Fold(key));
    if (it != s->keys.end()) {
        std::string& text = lines_[it->second].text;
        const Parsed p = ParseLine(text, false);
        // Keep the line's own spelling and spacing up to the value.
        text = p.hasValue ? text.substr(0, p.valueBegin) + stored
                          : text.substr(0, p.nameEnd) + "=" + stored;
        // The line keeps its name and place, so the index still holds.
        return true;
    } else {
        std::size_t at = s->header + 1;
        for (std::size_t i = s->end; i > s->header + 1; --i)
            if (!Trim(lines_[i - 1].text).empty()) {
                at = i;
                break;
            }
        InsertLine(at, std::string(key) + "=" + stored);
    }
    Reindex();
    return true;
}

bool CProfile::SetInt(std::string_view section, std::string_view key, int value) {
    return SetString(section, key, std::to_string(value));
}

bool CProfile::SetBinary(std::string_view section, std::string_view key, std::string_view bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        text += kHex[b >> 4];
        text += kHex[b & 15];
    }
    return SetString(section, key, text);
}

bool CProfile::DeleteKey(std::string_view section, std::string_view key) {
    const Section* s = FindSection(section);
    key = Trim(key);
    if (!s || key.empty()) return false;
    const std::string folded = Fold(key);
    if (s->keys.find(folded) == s->keys.end()) return false;
    std::vector<Line> kept;
    kept.reserve(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > s->header && i < s->end) {
            const Parsed p = ParseLine(lines_[i].text, false);
            if (p.kind == Kind::Entry && Fold(p.name) == folded) continue;
        }
        kept.push_back(std::move(lines_[i]));
    }
    lines_ = std::move(kept);
    Reindex();
    return true;
}

bool CProfile::DeleteSection(std::string_view section) {
    section = Trim(section);
    if (!FindSection(section)) return false;
    const std::string folded = Fold(section);
    std::vector<bool> drop(lines_.size(), false);
    for (const Section& s : sections_)
        if (!s.name.empty() && Fold(s.name) == folded)
            for (std::size_t i = s.header; i < s.end; ++i)
                drop[i] = true;
    std::vector<Line> kept;
    kept.reserve(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (!drop[i]) kept.push_back(std::move(lines_[i]));
    lines_ = std::move(kept);
    Reindex();
    return true;
}

// One-shot calls.

namespace {

template <typename Change> bool LoadChangeSave(const std::string& path, Change change) {
    CProfile p;
    if (!p.Load(path)) return false;
    return change(p) && p.Save(path);
}

} // namespace

std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view def) {
    CProfile p;
    p.Load(path);
    return p.GetString(section, key, def);
}

int ReadProfileInt(const std::string& path, std::string_view section, std::string_view key,
                   int def) {
    CProfile p;
    p.Load(path);
    return p.GetInt(section, key, def);
}

std::optional<std::string> ReadProfileBinary(const std::string& path, std::string_view section,
                                             std::string_view key) {
    CProfile p;
    p.Load(path);
    return p.GetBinary(section, key);
}

std::vector<std::string> ReadProfileKeys(const std::string& path, std::string_view section) {
    CProfile p;
    p.Load(path);
    return p.Keys(section);
}

std::vector<std::string> ReadProfileSections(const std::string& path) {
    CProfile p;
    p.Load(path);
    return p.Sections();
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
    return LoadChangeSave(path, [&](CProfile& p) { return p.SetString(section, key, value); });
}

bool WriteProfileInt(const std::string& path, std::string_view section, std::string_view key,
                     int value) {
    return LoadChangeSave(path, [&](CProfile& p) { return p.SetInt(section, key, value); });
}

bool WriteProfileBinary(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view bytes) {
    return LoadChangeSave(path, [&](CProfile& p) { return p.SetBinary(section, key, bytes); });
}

bool DeleteProfileKey(const std::string& path, std::string_view section, std::string_view key) {
    CProfile p;
    if (!p.Load(path)) return false;
    return !p.DeleteKey(section, key) || p.Save(path);
}

bool DeleteProfileSection(const std::string& path, std::string_view section) {
    CProfile p;
    if (!p.Load(path)) return false;
    return !p.DeleteSection(section) || p.Save(path);
}

} // namespace profile
