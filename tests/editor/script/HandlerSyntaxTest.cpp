// The rewrite of JScript's handler heads into plain JavaScript functions.
#include <gtest/gtest.h>

#include "script/HandlerSyntax.h"

namespace {

struct RewriteCase {
    const char* name;
    const char* source;
    const char* expected;
    int handlers;
};

TEST(HandlerSyntax, RewritesHeadsOutsideStringsAndComments) {
    const RewriteCase cases[] = {
        {"Plain", "function Window::OnTimeout(id) {}", "function __handler$Window$OnTimeout(id) {}",
         1},
        {"Blanks", "function  Application :: OnQuit ( ) {}",
         "function __handler$Application$OnQuit( ) {}", 1},
        {"LineBreaksKept", "function Window::\nOnTimeout\n(id) {}\nbad();",
         "function __handler$Window$OnTimeout\n\n(id) {}\nbad();", 1},
        {"InString", "var s = 'function Window::OnTimeout(id)';",
         "var s = 'function Window::OnTimeout(id)';", 0},
        {"EscapedQuote", "var s = \"a\\\" function A::B(\"; function A::B() {}",
         "var s = \"a\\\" function A::B(\"; function __handler$A$B() {}", 1},
        {"InLineComment", "// function A::B()\nfunction C::D() {}",
         "// function A::B()\nfunction __handler$C$D() {}", 1},
        {"InBlockComment", "/* function A::B() */", "/* function A::B() */", 0},
        {"OrdinaryFunction", "function f(a) { return a; }", "function f(a) { return a; }", 0},
        {"PartOfAWord", "myfunction A::B()", "myfunction A::B()", 0},
        {"UnclosedString", "var s = 'open", "var s = 'open", 0},
    };
    for (const RewriteCase& c : cases) {
        const script::RewrittenScript r = script::RewriteHandlers(c.source);
        EXPECT_EQ(r.text, c.expected) << c.name;
        EXPECT_EQ(r.handlers.size(), static_cast<std::size_t>(c.handlers)) << c.name;
    }
}

TEST(HandlerSyntax, ListsTheHandlersItFound) {
    const script::RewrittenScript r = script::RewriteHandlers(
        "function Window::OnTimeout(id) {}\nfunction Application::OnQuit() {}\n");
    ASSERT_EQ(r.handlers.size(), 2u);
    EXPECT_EQ(r.handlers[0].item, "Window");
    EXPECT_EQ(r.handlers[0].event, "OnTimeout");
    EXPECT_EQ(r.handlers[0].function, script::HandlerFunctionName("Window", "OnTimeout"));
    EXPECT_EQ(r.handlers[1].item, "Application");
    EXPECT_EQ(r.handlers[1].event, "OnQuit");
}

} // namespace
