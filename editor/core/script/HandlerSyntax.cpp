#include "script/HandlerSyntax.h"

#include <cstddef>

namespace script {

namespace {

bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool IsIdentPart(char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads blanks from `pos`, counting the line breaks among them.
std::size_t SkipBlanks(const std::string& s, std::size_t pos, int& newlines) {
    while (pos < s.size() && IsBlank(s[pos])) {
        if (s[pos] == '\n') ++newlines;
        ++pos;
    }
    return pos;
}

std::size_t ReadIdent(const std::string& s, std::size_t pos) {
    if (pos >= s.size() || !IsIdentStart(s[pos])) return pos;
    while (pos < s.size() && IsIdentPart(s[pos]))
        ++pos;
    return pos;
}

// After "function" at `pos`: matches " Item :: Event (" and answers the
// position of "(", or npos.
std::size_t MatchHandlerHead(const std::string& s, std::size_t pos, HandlerDecl& decl,
                             int& newlines) {
    newlines = 0;
    std::size_t p = SkipBlanks(s, pos, newlines);
    if (p == pos) return std::string::npos;
    std::size_t end = ReadIdent(s, p);
    if (end == p) return std::string::npos;
    decl.item = s.substr(p, end - p);
    p = SkipBlanks(s, end, newlines);
    if (s.compare(p, 2, "::") != 0) return std::string::npos;
    p = SkipBlanks(s, p + 2, newlines);
    end = ReadIdent(s, p);
    if (end == p) return std::string::npos;
    decl.event = s.substr(p, end - p);
    p = SkipBlanks(s, end, newlines);
    if (p >= s.size() || s[p] != '(') return std::string::npos;
    return p;
}

} // namespace

std::string HandlerFunctionName(const std::string& item, const std::string& event) {
    return "__handler$" + item + "$" + event;
}

RewrittenScript RewriteHandlers(const std::string& s) {
    RewrittenScript out;
    out.text.reserve(s.size() + 64);
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '/' && i + 1 < s.size() && (s[i + 1] == '/' || s[i + 1] == '*')) {
            const bool line = s[i + 1] == '/';
            std::size_t end = s.find(line ? "\n" : "*/", i + 2);
            end = end == std::string::npos ? s.size() : end + (line ? 0 : 2);
            out.text.append(s, i, end - i);
            i = end;
        } else if (c == '"' || c == '\'' || c == '`') {
            std::size_t end = i + 1;
            while (end < s.size() && s[end] != c) {
                if (s[end] == '\\' && end + 1 < s.size()) {
                    end += 2;
                    continue;
                }
                if (s[end] == '\n' && c != '`') break;
                ++end;
            }
            end = end < s.size() ? end + 1 : s.size();
            out.text.append(s, i, end - i);
            i = end;
        } else if (IsIdentStart(c)) {
            const std::size_t end = ReadIdent(s, i);
            const bool atWordStart = i == 0 || !IsIdentPart(s[i - 1]);
            HandlerDecl decl;
            int newlines = 0;
            const std::size_t paren = (atWordStart && s.compare(i, end - i, "function") == 0)
                                          ? MatchHandlerHead(s, end, decl, newlines)
                                          : std::string::npos;
            if (paren == std::string::npos) {
                out.text.append(s, i, end - i);
                i = end;
                continue;
            }
            decl.function = HandlerFunctionName(decl.item, decl.event);
            out.text += "function " + decl.function;
            out.text.append(static_cast<std::size_t>(newlines), '\n');
            out.handlers.push_back(std::move(decl));
            i = paren; // "(" is copied on the next turn
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

} // namespace script
