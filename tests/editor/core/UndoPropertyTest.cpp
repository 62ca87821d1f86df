// Random edits, undos and redos against a model page: seeded scripts of
// every kind of action, each checked after every action and at the end.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "EditScript.h"

namespace {

TEST(UndoProperty, RandomEditsUndosAndRedosMatchTheModel) {
    std::mt19937 random(20270103);
    for (int script = 0; script < 400; ++script) {
        std::vector<std::uint8_t> bytes(600);
        for (std::uint8_t& b : bytes)
            b = static_cast<std::uint8_t>(random());
        editscript::CEditScript run(bytes.data(), bytes.size());
        const std::string failure = run.Run();
        ASSERT_TRUE(failure.empty()) << "script " << script << ": " << failure;
    }
}

} // namespace
