// flf2fnt IN.flf OUT.fnt: converts a FIGlet font into a banner font.
#include <iostream>
#include <string>

#include "FlfConverter.h"
#include "file/FileReason.h"
#include "profile/Profile.h"
#include "program/GuardedMain.h"
#include "textfile/TextFile.h"

namespace {

int Convert(const std::string& in, const std::string& out) {
    std::string bytes, reason;
    if (textfile::ReadFileBytes(in, bytes, profile::kMaxProfileBytes, &reason) !=
        textfile::ReadStatus::Ok) {
        std::cerr << "flf2fnt: " << file::FailureMessage("read", in, reason) << "\n";
        return 2;
    }
    std::string name = in.substr(in.find_last_of('/') + 1);
    if (name.size() > 4 && name.substr(name.size() - 4) == ".flf") name.resize(name.size() - 4);

    const flf::Conversion c = flf::ConvertFlf(bytes, name);
    for (const std::string& w : c.warnings)
        std::cerr << "flf2fnt: " << file::Printable(in) << ": " << w << "\n";
    if (!c.ok) {
        std::cerr << "flf2fnt: " << file::Printable(in) << ": " << c.error << "\n";
        return 2;
    }
    if (!textfile::WriteFileAtomic(out, c.font, &reason)) {
        std::cerr << "flf2fnt: " << file::FailureMessage("write", out, reason) << "\n";
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: flf2fnt IN.flf OUT.fnt\n";
        return 2;
    }
    return program::RunGuarded("flf2fnt", [&] { return Convert(argv[1], argv[2]); });
}
