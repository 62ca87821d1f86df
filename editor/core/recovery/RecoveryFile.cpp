#include "recovery/RecoveryFile.h"

#include <optional>

#include "number/StrictInt.h"

namespace recovery_file {
namespace {

constexpr std::string_view kMagic = "CellscribeRecovery 1\n";
constexpr std::string_view kPath = "Path ";
constexpr std::string_view kTime = "Time ";
constexpr std::string_view kKind = "Kind ";
constexpr std::string_view kDocument = "Document\n";
// Far past any clock, far inside the integer: a time beyond is damage.
constexpr long long kLatestTime = 1LL << 40;

// Reads `word`, then a line up to LF (not included) no longer than `limit`.
bool TakeLine(std::string_view bytes, std::size_t& pos, std::string_view word, std::size_t limit,
              std::string_view& value) {
    if (bytes.substr(pos, word.size()) != word) return false;
    const std::size_t from = pos + word.size();
    const std::size_t end = bytes.find('\n', from);
    if (end == std::string_view::npos || end - from > limit) return false;
    value = bytes.substr(from, end - from);
    pos = end + 1;
    return true;
}

// Digits as the writer writes them: no sign, no leading zero.
std::optional<long long> ParseWritten(std::string_view text, long long hi) {
    if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return number::ParseStrictInt(text, 0, hi);
}

} // namespace

std::string HeaderBytes(const RecoveryHeader& header) {
    std::string out(kMagic);
    out += kPath;
    out += std::to_string(header.originalPath.size());
    out += '\n';
    out += header.originalPath;
    out += '\n';
    out += kTime;
    out += std::to_string(header.savedAt);
    out += '\n';
    out += kKind;
    out += header.saveKind == FileKind::AnsiText ? '1' : '0';
    out += ' ';
    out += header.saveKindSettled ? '1' : '0';
    out += '\n';
    out += kDocument;
    return out;
}

ParseStatus Parse(std::string_view bytes, RecoveryHeader& header, std::string_view& document) {
    if (bytes.substr(0, kMagic.size()) != kMagic) return ParseStatus::NotRecovery;
    std::size_t pos = kMagic.size();
    std::string_view value;
    if (!TakeLine(bytes, pos, kPath, 8, value)) return ParseStatus::Damaged;
    const auto length = ParseWritten(value, static_cast<long long>(kMaxPathBytes));
    if (!length) return ParseStatus::Damaged;
    const std::size_t pathBytes = std::size_t(*length);
    if (bytes.size() - pos < pathBytes + 1 || bytes[pos + pathBytes] != '\n')
        return ParseStatus::Damaged;
    RecoveryHeader read;
    read.originalPath.assign(bytes.substr(pos, pathBytes));
    // A path is a file name's bytes: no zero byte can be in one.
    if (read.originalPath.find('\0') != std::string::npos) return ParseStatus::Damaged;
    pos += pathBytes + 1;
    if (!TakeLine(bytes, pos, kTime, 24, value)) return ParseStatus::Damaged;
    const auto time = ParseWritten(value, kLatestTime);
    if (!time) return ParseStatus::Damaged;
    read.savedAt = *time;
    if (!TakeLine(bytes, pos, kKind, 3, value) || value.size() != 3 || value[1] != ' ' ||
        (value[0] != '0' && value[0] != '1') || (value[2] != '0' && value[2] != '1'))
        return ParseStatus::Damaged;
    read.saveKind = value[0] == '1' ? FileKind::AnsiText : FileKind::Document;
    read.saveKindSettled = value[2] == '1';
    if (bytes.substr(pos, kDocument.size()) != kDocument) return ParseStatus::Damaged;
    pos += kDocument.size();
    if (pos > kMaxHeaderBytes) return ParseStatus::Damaged;
    header = std::move(read);
    document = bytes.substr(pos);
    return ParseStatus::Ok;
}

} // namespace recovery_file
