// Bytes placed right before memory the process may not touch. The view
// claims `past` bytes more than were given; they lie on a page without
// access, so code that reads one of them dies of SIGSEGV and fails its test.
// That is how a test shows that a reader stopped where it had to.
#pragma once

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

class CGuardedBytes {
  public:
    CGuardedBytes(std::string_view bytes, std::size_t past) : size_(bytes.size() + past) {
        const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const std::size_t open = (bytes.size() + page - 1) / page * page;
        const std::size_t guard = (past + page - 1) / page * page + page;
        length_ = open + guard;
        void* base =
            ::mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED) throw std::runtime_error("mmap failed");
        base_ = static_cast<char*>(base);
        if (::mprotect(base_ + open, guard, PROT_NONE) != 0) {
            ::munmap(base_, length_);
            throw std::runtime_error("mprotect failed");
        }
        begin_ = base_ + open - bytes.size();
        if (!bytes.empty()) std::memcpy(begin_, bytes.data(), bytes.size());
    }
    ~CGuardedBytes() { ::munmap(base_, length_); }
    CGuardedBytes(const CGuardedBytes&) = delete;
    CGuardedBytes& operator=(const CGuardedBytes&) = delete;

    // The given bytes, then `past` bytes that must never be read.
    std::string_view View() const { return std::string_view(begin_, size_); }

  private:
    char* base_ = nullptr;
    char* begin_ = nullptr;
    std::size_t length_ = 0, size_ = 0;
};
