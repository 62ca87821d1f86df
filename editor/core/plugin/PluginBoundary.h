// Every call into a plug-in goes through Guard: an exception thrown by
// plug-in code stops at the editor's side and counts as a failed call.
#pragma once

namespace plugin_boundary {

// Runs `call`; false when it threw.
template <typename Call> bool Guard(Call&& call) noexcept {
    try {
        call();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace plugin_boundary
