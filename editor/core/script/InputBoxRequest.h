// What a script's InputBox asks of the host. Texts are UTF-8.
#pragma once

#include <optional>
#include <string>

namespace script {

struct InputBoxRequest {
    std::string prompt;
    std::string title;
    std::string defaultText; // what the edit field holds when the box opens
    // The box's top left corner, in twips from the screen's; the UI's own
    // place when not given.
    std::optional<int> x, y;
};

} // namespace script
