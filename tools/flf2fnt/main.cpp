// flf2fnt IN.flf OUT.fnt: converts a FIGlet font into a banner font.
#include <iostream>
#include <string>

#include "FlfConverter.h"
#include "profile/Profile.h"
#include "textfile/TextFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: flf2fnt IN.flf OUT.fnt\n";
        return 2;
    }
    const std::string in = argv[1], out = argv[2];
    std::string bytes;
    if (textfile::ReadFileBytes(in, bytes, profile::kMaxProfileBytes) != textfile::ReadStatus::Ok) {
        std::cerr << "flf2fnt: cannot read " << in << "\n";
        return 2;
    }
    std::string name = in.substr(in.find_last_of('/') + 1);
    if (name.size() > 4 && name.substr(name.size() - 4) == ".flf") name.resize(name.size() - 4);

    const flf::Conversion c = flf::ConvertFlf(bytes, name);
    for (const std::string& w : c.warnings)
        std::cerr << "flf2fnt: " << in << ": " << w << "\n";
    if (!c.ok) {
        std::cerr << "flf2fnt: " << in << ": " << c.error << "\n";
        return 2;
    }
    if (!textfile::WriteFileAtomic(out, c.font)) {
        std::cerr << "flf2fnt: cannot write " << out << "\n";
        return 2;
    }
    return 0;
}
