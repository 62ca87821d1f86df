// The encoding that keeps a document property (author, keywords, comment) on
// one header line of the document file.
#pragma once

#include <string>
#include <string_view>

// Line breaks become one ESC byte, then "&", "<" and ">" become entities.
// A CR LF pair is one break; so is a CR or LF standing alone, which would
// otherwise split the header line and lose the rest of the property.
std::string EncodePropertyText(std::string_view text);
// ESC becomes CR LF, then "&gt;", "&lt;" and "&amp;" are undone in that order.
std::string DecodePropertyText(std::string_view text);
