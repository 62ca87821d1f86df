// A large input file's bytes mapped for reading instead of copied: the
// batch page converter then needs no fresh memory for its input, which on
// this kind of machine costs more than the conversion. A mapped file that
// someone else cuts short would make reading past its new end fault
// (SIGBUS); while the mapping is open such a fault is caught, zero bytes
// take the place of what is gone and the text is marked changed, so the
// reader finishes and its caller reports the file instead of crashing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace slim {

class CMappedText {
  public:
    CMappedText() = default;
    ~CMappedText();
    CMappedText(const CMappedText&) = delete;
    CMappedText& operator=(const CMappedText&) = delete;

    enum class Result { Mapped, NotMapped, Unreadable };
    // Maps the regular file at `path` when it holds at least `minBytes`
    // (within file::kMaxInputBytes). NotMapped: a small file, not a regular
    // file, or another mapping is open; the caller reads it the usual way.
    // Unreadable: `reason` says why.
    Result Open(const std::string& path, std::size_t minBytes, std::string& reason);

    // The bytes before the file's first zero byte.
    std::string_view text() const { return text_; }
    // The bytes of the file from its first zero byte on, not in text().
    std::size_t afterZero() const { return length_ - text_.size(); }
    // The file was cut short while mapped: the text read was not the file's.
    bool Changed() const;

  private:
    void Close();

    char* base_ = nullptr;
    std::size_t length_ = 0;
    std::string_view text_;
};

} // namespace slim
