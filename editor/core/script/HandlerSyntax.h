// JScript's event-handler form "function Item::Event(args) { ... }" is not
// JavaScript. Before the text reaches the JavaScript engine each such head
// is rewritten to a plain function with a reserved name; lines and columns
// of everything after it stay where they were, so errors keep their lines.
#pragma once

#include <string>
#include <vector>

namespace script {

struct HandlerDecl {
    std::string item;     // as written, e.g. "Window"
    std::string event;    // e.g. "OnTimeout"
    std::string function; // the plain name it was given
};

struct RewrittenScript {
    std::string text;
    std::vector<HandlerDecl> handlers; // in the order they appear
};

// The plain function name of a handler.
std::string HandlerFunctionName(const std::string& item, const std::string& event);

// Rewrites every handler head outside strings and comments. UTF-8 in and out.
RewrittenScript RewriteHandlers(const std::string& source);

} // namespace script
