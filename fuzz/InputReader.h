// Short names and values cut from the front of a fuzz input: a length byte,
// then up to that many bytes (at most `max`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct Reader {
    std::string_view rest;
    std::string Next(std::size_t max) {
        if (rest.empty()) return {};
        const std::size_t n = static_cast<std::uint8_t>(rest[0]) % (max + 1);
        rest.remove_prefix(1);
        std::string out(rest.substr(0, n));
        rest.remove_prefix(out.size());
        return out;
    }
};
