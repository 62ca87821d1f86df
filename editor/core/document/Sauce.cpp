#include "document/Sauce.h"

#include <cstring>

namespace sauce {

namespace {

constexpr std::size_t kTitle = 7, kAuthor = 42, kGroup = 62, kDate = 82, kFileSize = 90;
constexpr std::size_t kDataType = 94, kFileType = 95, kTInfo = 96, kComments = 104;
constexpr std::size_t kFlags = 105, kTInfoS = 106;

// A padded field without its trailing blanks and zero bytes.
std::string Field(std::string_view record, std::size_t at, std::size_t size) {
    std::string_view f = record.substr(at, size);
    while (!f.empty() && (f.back() == ' ' || f.back() == '\0'))
        f.remove_suffix(1);
    return std::string(f);
}

void Put(std::string& out, std::size_t at, const std::string& text, std::size_t size, char pad) {
    for (std::size_t i = 0; i < size; ++i)
        out[at + i] = i < text.size() ? text[i] : pad;
}

std::uint16_t U16(std::string_view s, std::size_t at) {
    return std::uint16_t(std::uint8_t(s[at]) | (std::uint8_t(s[at + 1]) << 8));
}

void PutU16(std::string& out, std::size_t at, std::uint16_t v) {
    out[at] = char(v & 0xFF);
    out[at + 1] = char(v >> 8);
}

bool StartsWith(std::string_view s, std::size_t at, const char* word) {
    const std::size_t n = std::strlen(word);
    return at + n <= s.size() && s.compare(at, n, word) == 0;
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

} // namespace

bool Record::operator==(const Record& o) const {
    return title == o.title && author == o.author && group == o.group && date == o.date &&
           fileSize == o.fileSize && dataType == o.dataType && fileType == o.fileType &&
           std::memcmp(tInfo, o.tInfo, sizeof tInfo) == 0 && flags == o.flags &&
           fontName == o.fontName && comments == o.comments;
}

bool IceColours(const Record& r) {
    return (r.flags & 0x01) != 0;
}

void SetIceColours(Record& r, bool on) {
    r.flags = std::uint8_t(on ? (r.flags | 0x01) : (r.flags & ~0x01));
}

int LetterSpacing(const Record& r) {
    switch ((r.flags >> 1) & 0x03) {
    case 1: return 8;
    case 2: return 9;
    default: return 0;
    }
}

void SetLetterSpacing(Record& r, int pixels) {
    const int bits = pixels == 8 ? 1 : pixels == 9 ? 2 : 0;
    r.flags = std::uint8_t((r.flags & ~0x06) | (bits << 1));
}

Split SplitFile(std::string_view file) {
    Split split;
    split.contentLength = file.size();
    if (file.size() < kRecordSize) return split;
    const std::size_t at = file.size() - kRecordSize;
    if (!StartsWith(file, at, "SAUCE")) return split;
    const std::string_view raw = file.substr(at);
    Record r;
    r.title = Field(raw, kTitle, 35);
    r.author = Field(raw, kAuthor, 20);
    r.group = Field(raw, kGroup, 20);
    r.date = Field(raw, kDate, 8);
    r.fileSize = std::uint32_t(U16(raw, kFileSize)) | (std::uint32_t(U16(raw, kFileSize + 2)) << 16);
    r.dataType = std::uint8_t(raw[kDataType]);
    r.fileType = std::uint8_t(raw[kFileType]);
    for (int i = 0; i < 4; ++i)
        r.tInfo[i] = U16(raw, kTInfo + 2 * std::size_t(i));
    r.flags = std::uint8_t(raw[kFlags]);
    r.fontName = Field(raw, kTInfoS, 22);

    std::size_t contentEnd = at;
    const std::size_t count = std::uint8_t(raw[kComments]);
    const std::size_t block = 5 + count * kCommentLineSize;
    if (count > 0 && block <= at && StartsWith(file, at - block, "COMNT")) {
        contentEnd = at - block;
        for (std::size_t i = 0; i < count; ++i)
            r.comments.push_back(Field(file, contentEnd + 5 + i * kCommentLineSize, kCommentLineSize));
    }
    if (contentEnd > 0 && file[contentEnd - 1] == kEndOfFile) --contentEnd;
    split.contentLength = contentEnd;
    split.tail = std::string(file.substr(contentEnd));
    split.record = std::move(r);
    return split;
}

std::string Encode(const Record& r, std::uint32_t contentLength) {
    std::string out(1, kEndOfFile);
    const std::size_t count = r.comments.size() < kMaxComments ? r.comments.size() : kMaxComments;
    if (count > 0) {
        out += "COMNT";
        for (std::size_t i = 0; i < count; ++i) {
            std::string line(kCommentLineSize, ' ');
            Put(line, 0, r.comments[i], kCommentLineSize, ' ');
            out += line;
        }
    }
    std::string rec(kRecordSize, '\0');
    Put(rec, 0, "SAUCE00", 7, ' ');
    Put(rec, kTitle, r.title, 35, ' ');
    Put(rec, kAuthor, r.author, 20, ' ');
    Put(rec, kGroup, r.group, 20, ' ');
    Put(rec, kDate, r.date, 8, ' ');
    PutU16(rec, kFileSize, std::uint16_t(contentLength & 0xFFFF));
    PutU16(rec, kFileSize + 2, std::uint16_t(contentLength >> 16));
    rec[kDataType] = char(r.dataType);
    rec[kFileType] = char(r.fileType);
    for (int i = 0; i < 4; ++i)
        PutU16(rec, kTInfo + 2 * std::size_t(i), r.tInfo[i]);
    rec[kComments] = char(count);
    rec[kFlags] = char(r.flags);
    Put(rec, kTInfoS, r.fontName, 22, '\0');
    return out + rec;
}

int CodePageOfFont(const std::string& fontName) {
    const std::string name = Upper(fontName);
    const auto names = [&](const char* word) { return name.find(word) != std::string::npos; };
    if (names("936") || names("GBK")) return 936;
    if (names("950") || names("BIG5")) return 950;
    if (names("437") || names("IBM") || names("AMIGA") || names("ATARI") || names("TOPAZ") ||
        names("MICROKNIGHT") || names("P0T-NOODLE") || names("MOSOUL"))
        return 437;
    return 0;
}

} // namespace sauce
