#include "view/ClipboardHtml.h"

#include "HtmlConverter.h"
#include "gbk/Gbk.h"

namespace {
constexpr std::size_t kMaxHtmlBytes = std::size_t(64) << 20;
constexpr char kGbkCharset[] = "charset=gb2312";
constexpr char kUtf8Charset[] = "charset=utf-8";
} // namespace

std::optional<std::string> ClipboardHtml(const std::string& gbkAnsi, bool boardStart) {
    std::string page;
    const slim::TerminalStart start =
        boardStart ? slim::TerminalStart::Board : slim::TerminalStart::Plain;
    if (!slim::ConvertToHtml(gbkAnsi, slim::kDefaultFontSize, kMaxHtmlBytes, page, start))
        return std::nullopt;
    std::string utf8 = gbk::ToUtf8(page);
    // The page names its own encoding; on the clipboard it is UTF-8.
    const std::size_t at = utf8.find(kGbkCharset);
    if (at != std::string::npos) utf8.replace(at, sizeof kGbkCharset - 1, kUtf8Charset);
    return utf8;
}
