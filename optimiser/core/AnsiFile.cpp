#include "AnsiFile.h"

#include "file/InputFile.h"
#include "file/FileLimits.h"
#include "file/FileReason.h"
#include "file/OutputFile.h"

#include <cstring>

namespace slim {

std::string_view CutAtZero(std::string_view bytes) {
    const void* zero = std::memchr(bytes.data(), 0, bytes.size());
    return zero ? bytes.substr(0, static_cast<const char*>(zero) - bytes.data()) : bytes;
}

LoadStatus LoadAnsiFile(const std::string& path, std::string& text, std::string* reason) {
    std::string bytes;
    if (file::ReadRegularFile(path, file::kMaxInputBytes, bytes, reason) != file::ReadStatus::Ok)
        return LoadStatus::Unreadable;
    if (bytes.empty()) return LoadStatus::Empty;
    text.assign(CutAtZero(bytes));
    return LoadStatus::Loaded;
}

bool SaveFileAtomically(const std::string& path, std::string_view bytes, std::string* reason) {
    return file::WriteWholeFile(path, bytes, reason);
}

std::string FileMessage(const char* message, const std::string& path, const std::string& reason) {
    return std::string(message) + " " + file::Printable(path) + ": " + reason;
}

} // namespace slim
