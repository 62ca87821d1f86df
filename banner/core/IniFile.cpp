#include "core/IniFile.h"

#include "core/BannerFont.h"
#include "gbk/Gbk.h"
#include "profile/Profile.h"

namespace banner {

namespace {

// The value buffer holds 255 characters with the terminating zero.
constexpr std::size_t kValueBytes = 254;

} // namespace

std::string CIniFile::GetSetting(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    std::string value = profile::ReadProfileString(File, section, key, "");
    if (value.empty()) return def;
    if (value.size() > kValueBytes) {
        // Never leave half of a double-byte character at the cut.
        const auto* p = reinterpret_cast<const std::uint8_t*>(value.data());
        std::size_t end = 0;
        while (end < value.size()) {
            const std::size_t n = gbk::CharLength(p + end, value.size() - end);
            if (end + n > kValueBytes) break;
            end += n;
        }
        value.resize(end);
    }
    return value;
}

bool CIniFile::SaveSetting(const std::string& section, const std::string& key,
                           const std::string& value) const {
    return profile::WriteProfileString(File, section, key, value);
}

int CIniFile::GetSection(const std::string& section, std::vector<std::string>& keys) const {
    keys.assign(1, std::string());
    std::size_t used = 0;
    for (const std::string& name : profile::ReadProfileKeys(File, section)) {
        if (name.size() < 2) break;
        used += name.size() + 1;
        if (used > kGlyphListBytes) break;
        keys.push_back(name);
    }
    return static_cast<int>(keys.size()) - 1;
}

bool CIniFile::DeleteSection(const std::string& section) const {
    return profile::DeleteProfileSection(File, section);
}

} // namespace banner
