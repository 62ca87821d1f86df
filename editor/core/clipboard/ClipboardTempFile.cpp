#include "clipboard/ClipboardTempFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>

CClipboardTempFile::CClipboardTempFile(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory.push_back('/');
    path_ = directory + "clipboard.tmp";
}

bool CClipboardTempFile::Write(const std::string& bytes) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

bool CClipboardTempFile::Exists() const {
    std::ifstream in(path_, std::ios::binary);
    return static_cast<bool>(in);
}

std::string CClipboardTempFile::ReadText() const {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string CClipboardTempFile::TakeText() const {
    std::string text = ReadText();
    std::remove(path_.c_str());
    return text;
}
