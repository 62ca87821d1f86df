// One shared library opened with dlopen: its symbols stay local to it, so a
// plug-in's names never clash with the editor's or another plug-in's.
#pragma once

#include <string>

class CSharedLibrary {
  public:
    CSharedLibrary() = default;
    ~CSharedLibrary() { Close(); }
    CSharedLibrary(const CSharedLibrary&) = delete;
    CSharedLibrary& operator=(const CSharedLibrary&) = delete;

    // False when the file is not a loadable library (missing, not ELF, a
    // missing dependency).
    bool Open(const std::string& path);
    bool IsOpen() const { return handle_ != nullptr; }
    // Null when the library does not export `name`.
    void* Symbol(const char* name) const;
    void Close();
    // dlerror's text after a failed Open.
    const std::string& LastError() const { return error_; }

  private:
    void* handle_ = nullptr;
    std::string error_;
};
