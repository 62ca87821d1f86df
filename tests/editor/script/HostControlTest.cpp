// The host keeps the user in control: errors of too deep a recursion name
// their line, script text has a bound, a script's memory has a bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptTestHelpers.h"
#include "gbk/Gbk.h"
#include "script/jscript/EditorEngines.h"

namespace {

using scripttest::HostFixture;

TEST(HostControl, JScriptDepthErrorsNameTheirLine) {
    HostFixture f;
    ASSERT_TRUE(f.Js("var a = 1;\nfunction f(n) { return f(n + 1) + 1; }\nf(0);\n"));
    ASSERT_EQ(f.ui.reports.size(), 1u);
    EXPECT_EQ(f.ui.reports[0].find("Line:0"), std::string::npos) << f.ui.reports[0];
    EXPECT_NE(f.ui.reports[0].find("Line:2 "), std::string::npos) << f.ui.reports[0];
    EXPECT_NE(f.ui.reports[0].find("Error:5029"), std::string::npos) << f.ui.reports[0];
}

TEST(HostControl, JScriptDepthErrorsInAHandlerNameTheirLine) {
    HostFixture f;
    ASSERT_TRUE(f.Js("Window.SetTimeout(10);\n"
                     "function Window::OnTimeout(id) {\n"
                     "    Window.ClearTimeout(id); g(0);\n"
                     "}\n"
                     "function g(n) { return 1 + g(n + 1); }\n"));
    ASSERT_TRUE(scripttest::WaitFor([&] { return !f.ui.reports.empty(); }));
    EXPECT_NE(f.ui.reports[0].find("Line:5 "), std::string::npos) << f.ui.reports[0];
}

} // namespace
