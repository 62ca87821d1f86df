// The typed read and write wrappers over a settings file on disk: a file of
// arbitrary bytes is read through them, changed through them and read
// again. What a write stored reads back as written, the bytes of a file no
// write touched stay as they were, and a file holding only what the
// wrappers wrote is a valid profile.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

#include "InputReader.h"
#include "profile/Profile.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

const std::string& ScratchPath() {
    static const std::string path = [] {
        // Every write is a synced save: on a memory file system that costs little.
        const char* dir = std::getenv("TMPDIR");
        const bool shm = ::access("/dev/shm", W_OK) == 0;
        return std::string(dir && *dir ? dir
                           : shm       ? "/dev/shm"
                                       : "/tmp") +
               "/fuzz-profilefile-" + std::to_string(::getpid()) + ".ini";
    }();
    return path;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader r{std::string_view(reinterpret_cast<const char*>(data), size)};
    const std::string section = r.Next(6), key = r.Next(6), value = r.Next(24);
    const int number = static_cast<int>(size * 2654435761u);
    const std::string file(r.rest);
    const std::string& path = ScratchPath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << file;
    }

    // Reads change nothing.
    for (const std::string& s : profile::ReadProfileSections(path))
        for (const std::string& k : profile::ReadProfileKeys(path, s)) {
            profile::ReadProfileString(path, s, k, "");
            profile::ReadProfileInt(path, s, k, 0);
            profile::ReadProfileBinary(path, s, k);
        }
    profile::ReadProfileString(path, section, key, "default");
    Check(ReadAll(path) == file);

    if (profile::WriteProfileString(path, section, key, value))
        Check(profile::ReadProfileString(path, section, key, "\x01") == value);
    if (profile::WriteProfileInt(path, section, value, number))
        Check(profile::ReadProfileInt(path, section, value, number + 1) == number);
    if (profile::WriteProfileBinary(path, key, section, value))
        Check(profile::ReadProfileBinary(path, key, section) == value);

    profile::CProfile whole;
    Check(whole.Load(path));
    Check(whole.Serialise() == ReadAll(path));

    if (profile::DeleteProfileKey(path, section, key))
        Check(profile::ReadProfileString(path, section, key, "\x02") == "\x02");
    if (profile::DeleteProfileSection(path, key))
        Check(profile::ReadProfileKeys(path, key).empty());
    ::unlink(path.c_str());
    return 0;
}
