#include "document/DocumentFile.h"

#include <algorithm>
#include <cstring>

#include "codepage/CodePage.h"
#include "document/CellscribeDoc.h"
#include "document/PropertyText.h"
#include "file/FileReason.h"
#include "file/HugePages.h"
#include "page/AnsiPage.h"
#include "page/AnsiReader.h"
#include "page/AnsiWriter.h"
#include "page/WriterBuffer.h"

namespace {

// atoi as the header values were always read: blanks, a sign, digits up to
// the first other byte, no digits giving 0. Saturates instead of overflowing
// so that an absurd value is reported as out of range rather than wrapping
// into range.
long long HeaderNumber(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        if (v > (1LL << 40)) v = 1LL << 40;
    }
    return negative ? -v : v;
}

// A header value and the text it was read from, which a message quotes:
// the saturated number would misstate what the file says.
struct HeaderValue {
    long long number;
    std::string written;
};

HeaderValue ReadHeaderValue(std::string_view s) {
    std::size_t from = 0;
    while (from < s.size() && (s[from] == ' ' || s[from] == '\t'))
        ++from;
    std::size_t end = from;
    if (end < s.size() && (s[end] == '-' || s[end] == '+')) ++end;
    const std::size_t digits = end;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9')
        ++end;
    // Read as 0 without digits: the field itself is what the file says.
    std::string written(end > digits ? s.substr(from, end - from) : s.substr(from));
    // A message stays one readable line, whatever the file holds.
    constexpr std::size_t kShown = 40;
    if (written.size() > kShown)
        written = written.substr(0, kShown) + "... (" + std::to_string(written.size()) + " bytes)";
    return {HeaderNumber(s), end > digits ? written : "\"" + file::Printable(written) + "\""};
}

HeaderValue DefaultValue(int value) {
    return {value, std::to_string(value)};
}

bool Fail(OpenProblem problem, std::string* error, OpenProblem* out) {
    if (error) *error = OpenProblemText(problem);
    if (out) *out = std::move(problem);
    return false;
}

bool CheckRange(OpenProblem::Kind kind, const HeaderValue& value, long long lo, long long hi,
                std::string* error, OpenProblem* problem) {
    if (value.number >= lo && value.number <= hi) return true;
    return Fail({kind, {value.written, std::to_string(lo), std::to_string(hi)}}, error, problem);
}

void AppendNumber(std::string& out, int n) {
    out += std::to_string(n);
}

void AppendProperty(std::string& out, const char* tag, const std::string& value) {
    if (value.empty()) return;
    out += "\t<";
    out += tag;
    out += '>';
    out += EncodePropertyText(value);
    out += "</";
    out += tag;
    out += ">\r\n";
}

// Binary fields (a SAUCE record, a palette, a font) as hexadecimal text, so
// that no zero byte or line end ever stands in the header.
std::string Hex(std::string_view bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        out += kDigits[static_cast<unsigned char>(c) >> 4];
        out += kDigits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Bytes of a hexadecimal field; nothing when it holds anything else.
std::string FromHex(std::string_view text) {
    std::string out;
    if (text.size() % 2 != 0) return out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return {};
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

void AppendField(std::string& out, const char* tag, const std::string& value) {
    out += "\t<";
    out += tag;
    out += '>';
    out += value;
    out += "</";
    out += tag;
    out += ">\r\n";
}

// The scene's fields, written only for a document that has them, so a board
// document's file stays as it always was.
void AppendScene(std::string& out, const SceneInfo& scene) {
    if (scene.codePage != 936) AppendField(out, "CodePage", std::to_string(scene.codePage));
    if (scene.iceColours) AppendField(out, "IceColours", "1");
    if (scene.letterSpacing) AppendField(out, "LetterSpacing", std::to_string(scene.letterSpacing));
    if (scene.sauce && !scene.sauceTail.empty()) AppendField(out, "Sauce", Hex(scene.sauceTail));
    if (scene.saveWithoutSauce) AppendField(out, "SaveWithoutSauce", "1");
    if (scene.palette)
        AppendField(out, "Palette",
                    Hex(std::string_view(reinterpret_cast<const char*>(scene.palette->data()),
                                         scene.palette->size())));
    if (!scene.font.empty()) {
        AppendField(out, "FontHeight", std::to_string(scene.fontHeight));
        AppendField(out, "Font", Hex(std::string_view(reinterpret_cast<const char*>(scene.font.data()),
                                                      scene.font.size())));
    }
}

// Reads one scene field into `scene`; false for a tag of another kind.
bool ReadSceneField(std::string_view tag, std::string_view value, SceneInfo& scene) {
    if (tag == "CodePage") {
        const long long cp = HeaderNumber(value);
        if (codepage::IsKnown(static_cast<int>(cp))) scene.codePage = static_cast<int>(cp);
    } else if (tag == "IceColours") {
        scene.iceColours = HeaderNumber(value) != 0;
    } else if (tag == "LetterSpacing") {
        const long long pixels = HeaderNumber(value);
        scene.letterSpacing = pixels == 8 || pixels == 9 ? static_cast<int>(pixels) : 0;
    } else if (tag == "Sauce") {
        // Kept only when it still reads as a record.
        const std::string tail = FromHex(value);
        sauce::Split split = sauce::SplitFile(tail);
        if (split.record && split.contentLength == 0) {
            scene.sauce = std::move(split.record);
            scene.sauceTail = tail;
        }
    } else if (tag == "SaveWithoutSauce") {
        scene.saveWithoutSauce = HeaderNumber(value) != 0;
    } else if (tag == "Palette") {
        const std::string bytes = FromHex(value);
        if (bytes.size() == 48) {
            std::array<std::uint8_t, 48> palette;
            for (std::size_t i = 0; i < 48; ++i)
                palette[i] = static_cast<std::uint8_t>(bytes[i]) & 0x3F;
            scene.palette = palette;
        }
    } else if (tag == "FontHeight") {
        const long long h = HeaderNumber(value);
        if (h >= 1 && h <= 32) scene.fontHeight = static_cast<int>(h);
    } else if (tag == "Font") {
        const std::string bytes = FromHex(value);
        scene.font.assign(bytes.begin(), bytes.end());
    } else {
        return false;
    }
    return true;
}

} // namespace

bool CLineCursor::Next(std::string_view& line) {
    if (pos_ >= bytes_.size()) return false;
    const char* base = bytes_.data() + pos_;
    std::size_t remaining = bytes_.size() - pos_;
    const void* lf = std::memchr(base, '\n', remaining);
    std::size_t len = lf ? static_cast<const char*>(lf) - base : remaining;
    pos_ += lf ? len + 1 : len;
    std::size_t keep = len;
    if (lf && keep > 0 && base[keep - 1] == '\r') --keep;
    if (const void* zero = std::memchr(base, 0, keep)) keep = static_cast<const char*>(zero) - base;
    line = std::string_view(base, keep);
    return true;
}

std::size_t BytesCutAtZeros(std::string_view bytes) {
    if (!std::memchr(bytes.data(), 0, bytes.size())) return 0;
    std::size_t cut = 0;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const void* lf = std::memchr(bytes.data() + pos, '\n', bytes.size() - pos);
        std::size_t end = lf ? static_cast<const char*>(lf) - bytes.data() : bytes.size();
        const std::size_t next = lf ? end + 1 : end;
        if (lf && end > pos && bytes[end - 1] == '\r') --end;
        if (const void* zero = std::memchr(bytes.data() + pos, 0, end - pos))
            cut += end - static_cast<std::size_t>(static_cast<const char*>(zero) - bytes.data());
        pos = next;
    }
    return cut;
}

HeaderStatus ReadDocumentHeader(std::string_view bytes, const DocumentOptions& defaults,
                                DocumentHeader& header, std::size_t& bodyStart,
                                std::string* error, OpenProblem* problem) {
    CLineCursor cursor(bytes);
    std::string_view line;
    if (!cursor.Next(line) || !cursor.Next(line) || line != "<AnsiDocument>")
        return HeaderStatus::NotADocument;

    header = DocumentHeader();
    header.pageWidth = defaults.pageWidth;
    header.pageHeight = defaults.pageHeight;
    HeaderValue countValue = DefaultValue(1), widthValue = DefaultValue(defaults.pageWidth),
                heightValue = DefaultValue(defaults.pageHeight);
    bool ended = false;
    while (cursor.Next(line)) {
        if (line == "</Header>") {
            ended = true;
            break;
        }
        std::size_t open = line.find('<');
        if (open == std::string_view::npos) continue;
        std::size_t close = line.find('>', open + 1);
        if (close == std::string_view::npos) continue;
        std::size_t next = line.find('<', close + 1);
        if (next == std::string_view::npos) continue;
        std::string_view tag = line.substr(open + 1, close - open - 1);
        std::string_view value = line.substr(close + 1, next - close - 1);
        if (tag == "PageCount") {
            countValue = ReadHeaderValue(value);
        } else if (tag == "PageWidth") {
            widthValue = ReadHeaderValue(value);
        } else if (tag == "PageHeight") {
            heightValue = ReadHeaderValue(value);
        } else if (tag == "PageTiming") {
            header.timings.clear();
            std::size_t pos = 0;
            // The piece after the last ";" is dropped. Entries beyond the
            // most frames a document may have can never be used.
            while (header.timings.size() <
                   static_cast<std::size_t>(CCellscribeDoc::kMaxFrameCount)) {
                std::size_t semi = value.find(';', pos);
                if (semi == std::string_view::npos) break;
                long long t = HeaderNumber(value.substr(pos, semi - pos));
                header.timings.push_back(static_cast<int>(
                    std::max<long long>(0, std::min<long long>(t, CCellscribeDoc::kMaxTiming))));
                pos = semi + 1;
            }
        } else if (tag == "Author") {
            header.author = DecodePropertyText(value);
        } else if (tag == "Keywords") {
            header.keywords = DecodePropertyText(value);
        } else if (tag == "Comment") {
            header.comment = DecodePropertyText(value);
        } else {
            ReadSceneField(tag, value, header.scene);
        }
    }
    using Kind = OpenProblem::Kind;
    if (!ended) {
        Fail({Kind::HeaderCutShort, {}}, error, problem);
        return HeaderStatus::Failed;
    }
    if (!CheckRange(Kind::PageCountOutOfRange, countValue, 1, CCellscribeDoc::kMaxFrameCount,
                    error, problem) ||
        !CheckRange(Kind::PageWidthOutOfRange, widthValue, 1, CCellscribeDoc::kMaxPageWidth, error,
                    problem) ||
        !CheckRange(Kind::PageHeightOutOfRange, heightValue, 1, CCellscribeDoc::kMaxPageHeight,
                    error, problem))
        return HeaderStatus::Failed;
    const long long count = countValue.number, width = widthValue.number,
                    height = heightValue.number;
    if (!CCellscribeDoc::FitsMemoryBound(static_cast<std::size_t>(count), static_cast<int>(width),
                                         static_cast<int>(height))) {
        const unsigned long long cells = static_cast<unsigned long long>(count) *
                                         static_cast<unsigned long long>(width) *
                                         static_cast<unsigned long long>(height);
        Fail({Kind::TooManyCells,
              {std::to_string(count), std::to_string(width), std::to_string(height),
               std::to_string(cells), std::to_string(CCellscribeDoc::kMaxDocumentCells)}},
             error, problem);
        return HeaderStatus::Failed;
    }
    header.pageCount = static_cast<int>(count);
    header.pageWidth = static_cast<int>(width);
    header.pageHeight = static_cast<int>(height);

    // The "<Body>" and "<![CDATA[" lines, whatever they hold.
    cursor.Next(line);
    cursor.Next(line);
    bodyStart = cursor.Position();
    return HeaderStatus::Ok;
}

std::size_t CountBodyLines(std::string_view bytes, std::size_t bodyStart, std::size_t enough) {
    std::size_t lines = 0;
    std::size_t pos = bodyStart;
    while (lines < enough && pos < bytes.size()) {
        const void* lf = std::memchr(bytes.data() + pos, '\n', bytes.size() - pos);
        ++lines;
        if (!lf) break;
        pos = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) + 1;
    }
    return lines;
}

int HeaderTiming(const DocumentHeader& header, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < header.timings.size())
        return header.timings[index];
    return 1;
}

int ReadDocumentFrames(std::string_view bytes, std::size_t bodyStart, int pageHeight,
                       int defaultHighlight, std::vector<std::unique_ptr<CAnsiPage>>& pages) {
    CLineCursor cursor(bytes, bodyStart);
    std::string joined;
    std::string_view line;
    for (std::size_t f = 0; f < pages.size(); ++f) {
        const std::size_t start = cursor.Position();
        int lines = 0;
        bool hasZero = false;
        while (lines < pageHeight && cursor.Next(line)) {
            // A line cut at a zero byte is shorter than its bytes.
            const char* lineEnd = line.data() + line.size();
            if (lineEnd < bytes.data() + cursor.Position() && *lineEnd == '\0') hasZero = true;
            ++lines;
        }
        const std::size_t end = cursor.Position();
        std::string_view text;
        if (!hasZero) {
            // The frame's lines as they stand: the reader splits at LF and
            // drops a CR before it, just as the line cursor does.
            text = bytes.substr(start, end - start);
        } else {
            joined.clear();
            CLineCursor again(bytes, start);
            for (int i = 0; i < lines && again.Next(line); ++i) {
                joined.append(line);
                joined.push_back('\n');
            }
            text = joined;
        }
        ReadAnsi(*pages[f], 0, 0, text, false, kPasteAll, defaultHighlight);
        if (lines < pageHeight) return static_cast<int>(f);
    }
    return static_cast<int>(pages.size());
}

namespace {

void AppendDocument(CWriterBuffer& out, const std::vector<std::unique_ptr<CAnsiPage>>& pages,
                    int pageWidth, int pageHeight, const std::string& author,
                    const std::string& keywords, const std::string& comment,
                    AnsiOutputOptions output, const SceneInfo& scene) {
    // Saved documents keep `reverse`.
    output.convertReverse = false;
    const char* encoding = scene.codePage == 437 ? "ibm437" : scene.codePage == 950 ? "big5" : "gbk";
    std::string head = std::string("<?xml version=\"1.0\" encoding=\"") + encoding +
                       "\" ?>\r\n<AnsiDocument>\r\n<Header>\r\n\t<Version>3</Version>\t\r\n";
    head += "\t<PageCount>";
    AppendNumber(head, static_cast<int>(pages.size()));
    head += "</PageCount>\r\n\t<PageWidth>";
    AppendNumber(head, pageWidth);
    head += "</PageWidth>\r\n\t<PageHeight>";
    AppendNumber(head, pageHeight);
    head += "</PageHeight>\r\n\t<PageTiming>";
    for (const auto& page : pages) {
        AppendNumber(head, page->timing);
        head += ';';
    }
    head += "</PageTiming>\r\n";
    AppendProperty(head, "Author", author);
    AppendProperty(head, "Keywords", keywords);
    AppendProperty(head, "Comment", comment);
    AppendScene(head, scene);
    head += "</Header>\r\n<Body>\r\n<![CDATA[\r\n";
    out.Append(head);
    for (const auto& page : pages) {
        if (out.Failed()) return;
        AppendAnsi(out, *page, 0, 0, pageWidth - 1, pageHeight - 1, true, output);
    }
    out.Append(std::string_view("]]>\r\n</Body>\r\n</AnsiDocument>"));
}

} // namespace

std::string WriteDocumentFile(const std::vector<std::unique_ptr<CAnsiPage>>& pages, int pageWidth,
                              int pageHeight, const std::string& author,
                              const std::string& keywords, const std::string& comment,
                              const AnsiOutputOptions& output, const SceneInfo& scene) {
    std::string text;
    // Room for plain pages; the writer reserves more when colour codes need it.
    text.reserve(256 + pages.size() * (static_cast<std::size_t>(pageWidth) + 8) * pageHeight);
    file::AdviseHugePages(text.data(), text.capacity());
    {
        CWriterBuffer out(text);
        AppendDocument(out, pages, pageWidth, pageHeight, author, keywords, comment, output, scene);
    }
    return text;
}

bool WriteDocumentPieces(const std::vector<std::unique_ptr<CAnsiPage>>& pages, int pageWidth,
                         int pageHeight, const std::string& author, const std::string& keywords,
                         const std::string& comment, const AnsiOutputOptions& output,
                         const PieceSink& sink, std::size_t pieceBytes, const SceneInfo& scene) {
    CWriterBuffer out(sink, pieceBytes);
    AppendDocument(out, pages, pageWidth, pageHeight, author, keywords, comment, output, scene);
    out.Flush();
    return !out.Failed();
}
