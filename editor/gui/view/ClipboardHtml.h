// Copy as HTML: the writer's text of a copy made into a page by the HTML
// converter (its colours, blink as the HTML export does it), in UTF-8 for the
// clipboard's "text/html", where programs read it so.
#pragma once

#include <optional>
#include <string>

// `boardStart`: text before the first colour change is bright, as the
// editor's DefaultHighlight 1 shows it. Nothing for a page past 64 MiB.
std::optional<std::string> ClipboardHtml(const std::string& gbkAnsi, bool boardStart);
