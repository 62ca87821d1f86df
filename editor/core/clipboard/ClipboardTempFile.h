// The file "clipboard.tmp" in the program's folder: the ANSI text of the last
// copy waits there until a program asks the clipboard for plain text, so the
// ESC form is chosen when the receiver is known.
#pragma once

#include <string>

class CClipboardTempFile {
  public:
    explicit CClipboardTempFile(std::string directory);

    const std::string& Path() const { return path_; }
    // Creates or truncates the file; false when it cannot be written.
    bool Write(const std::string& bytes) const;
    bool Exists() const;
    // The file's bytes, and the file is gone; empty when it cannot be read.
    std::string TakeText() const;
    // The bytes, leaving the file (a second request for the same copy).
    std::string ReadText() const;

  private:
    std::string path_;
};
