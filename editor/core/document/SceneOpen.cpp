// Opening the scene's files into a document, and the SAUCE record an ANSI
// save writes back.
#include <algorithm>

#include "codepage/CodePage.h"
#include "document/BinaryText.h"
#include "document/CellscribeDoc.h"
#include "page/SceneAnsi.h"
#include "textfile/TextFile.h"

namespace {

// An attribute byte of BIN and XBIN as a cell's attributes; the byte's
// colours are in the VGA's order, a cell's in ANSI's.
CellAttr AttrOfByte(std::uint8_t a) {
    CellAttr attr;
    attr.foreground = VgaColourIndex(a & 7);
    attr.bold = (a >> 3) & 1;
    attr.background = VgaColourIndex((a >> 4) & 7);
    attr.blink = (a >> 7) & 1;
    return attr;
}

bool IsXBin(std::string_view bytes) {
    return bytes.size() >= 5 && bytes.compare(0, 5, "XBIN\x1A") == 0;
}

std::string JoinComments(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

std::vector<std::string> SplitComment(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size() && lines.size() < sauce::kMaxComments) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A long line goes on in the next comment line.
        for (std::size_t at = 0; at < line.size() || at == 0; at += sauce::kCommentLineSize) {
            lines.push_back(line.substr(at, sauce::kCommentLineSize));
            if (line.size() <= at + sauce::kCommentLineSize) break;
        }
        start = end + 1;
    }
    return lines;
}

} // namespace

std::string CCellscribeDoc::SauceTitle() const {
    return scene_.sauce ? scene_.sauce->title : std::string();
}

void CCellscribeDoc::SetSauceFields(const std::string& title, const std::string& group,
                                    const std::string& date) {
    if (!scene_.sauce) scene_.sauce = sauce::Record();
    sauce::Record& r = *scene_.sauce;
    if (r.title == title && r.group == group && r.date == date) return;
    r.title = title.substr(0, 35);
    r.group = group.substr(0, 20);
    r.date = date.substr(0, 8);
    scene_.sauceEdited = true;
    SetModifiedFlag(true);
}

std::string CCellscribeDoc::SauceTailFor(std::size_t contentLength) const {
    if (!scene_.sauce || scene_.saveWithoutSauce) return {};
    const bool edited = scene_.sauceEdited || scene_.sauceTail.size() < sauce::kRecordSize ||
                        author.substr(0, 20) != scene_.sauce->author ||
                        JoinComments(scene_.sauce->comments) != comment;
    if (!edited) {
        // As read; only a size that no longer fits is brought up to date.
        std::string tail = scene_.sauceTail;
        if (contentLength != scene_.sauceContentLength) {
            const std::size_t at = tail.size() - sauce::kRecordSize + 90;
            for (int i = 0; i < 4; ++i)
                tail[at + std::size_t(i)] = char((contentLength >> (8 * i)) & 0xFF);
        }
        return tail;
    }
    sauce::Record r = *scene_.sauce;
    r.author = author.substr(0, 20);
    r.comments = SplitComment(comment);
    r.tInfo[0] = static_cast<std::uint16_t>(pageWidth_);
    sauce::SetIceColours(r, scene_.iceColours);
    sauce::SetLetterSpacing(r, scene_.letterSpacing);
    return sauce::Encode(r, static_cast<std::uint32_t>(contentLength));
}

void CCellscribeDoc::ApplyScenePages() {
    const std::uint32_t* palette = scene_.PagePalette();
    const std::shared_ptr<const PageFont> glyphs = scene_.PageGlyphs();
    for (auto& page : pages_) {
        page->SetCodePage(scene_.codePage);
        page->SetIceColours(scene_.iceColours);
        page->SetPalette(palette);
        page->SetGlyphFont(glyphs);
    }
}

bool CCellscribeDoc::OpenSceneText(std::string_view bytes, const DocumentOptions& options,
                                   std::string* error, bool* failed) {
    *failed = false;
    const bool xbin = IsXBin(bytes);
    sauce::Split split = sauce::SplitFile(bytes);
    const sauce::Record* record = split.record ? &*split.record : nullptr;
    const bool bin = !xbin && (options.binaryText ||
                               (record && record->dataType == sauce::kDataBinaryText));
    if (!xbin && !bin && !record && options.codePage != codepage::kCp437) return false;

    SceneInfo scene;
    scene.codePage = codepage::kCp437;
    if (record) {
        const int named = sauce::CodePageOfFont(record->fontName);
        if (!xbin && !bin) scene.codePage = named ? named : codepage::kCp437;
        if (codepage::IsKnown(options.codePage)) scene.codePage = options.codePage;
        scene.iceColours = sauce::IceColours(*record);
        scene.letterSpacing = sauce::LetterSpacing(*record);
        scene.sauce = *record;
        scene.sauceTail = split.tail;
        scene.sauceContentLength = split.contentLength;
    }
    const std::string_view content = bytes.substr(0, split.contentLength);
    const binary_text::Limits limits{kMaxPageWidth, kMaxPageHeight};

    if (xbin || bin) {
        binary_text::Picture picture;
        OpenProblem why;
        const int width = record && record->fileType > 0 ? 2 * record->fileType : 160;
        const bool ok = xbin ? binary_text::ReadXBin(bytes, limits, &picture, nullptr, &why)
                             : binary_text::ReadBin(content, width, limits, &picture, nullptr, &why);
        if (!ok || !FitsMemoryBound(1, picture.width, picture.height)) {
            openProblem_ = ok ? OpenProblem{OpenProblem::Kind::PictureTooLarge, {}} : why;
            if (error) *error = OpenProblemText(openProblem_);
            *failed = true;
            return false;
        }
        if (xbin) {
            scene.iceColours = scene.iceColours || picture.iceColours;
            scene.palette = picture.palette;
            scene.fontHeight = picture.fontHeight;
            scene.font = picture.font;
        }
        scene_ = std::move(scene);
        CreatePages(1, picture.width, picture.height, 0);
        CAnsiPage& page = CurrentPage();
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(picture.width) + std::size_t(x);
                page.SetCell(x, y, picture.chars[i], AttrOfByte(picture.attrs[i]));
            }
    } else if (scene.codePage != codepage::kCp437) {
        // A SAUCE record over board text: the board's reader, the record kept aside.
        scene_ = std::move(scene);
        OpenAnsiText(content, options);
    } else {
        std::string converted;
        std::string_view text = content;
        if (!record && textfile::DetectTextKind(content, options.detectUtf8) ==
                           textfile::TextKind::Utf8) {
            converted = codepage::FromUtf8(codepage::kCp437, content,
                                           &openReport_.replacedCharacters);
            text = converted;
            openReport_.readAsUtf8 = true;
        }
        int width = 80;
        if (record && record->tInfo[0] >= 1 && record->tInfo[0] <= kMaxPageWidth)
            width = record->tInfo[0];
        int height = std::max(1, MeasureSceneAnsi(text, width, kMaxPageHeight));
        if (!options.autoSizeNotCe3Doc) {
            width = options.pageWidth;
            height = options.pageHeight;
        }
        if (!FitsMemoryBound(1, width, height)) {
            openProblem_ = {OpenProblem::Kind::SceneTextTooLarge, {}};
            if (error) *error = OpenProblemText(openProblem_);
            *failed = true;
            return false;
        }
        scene_ = std::move(scene);
        CreatePages(1, width, height, 0);
        ReadSceneAnsi(CurrentPage(), text);
    }
    author = record ? record->author : std::string();
    keywords.clear();
    comment = record ? JoinComments(record->comments) : std::string();
    return true;
}

const std::uint32_t* SceneInfo::PagePalette() {
    if (palette) {
        // Six bits a component, as the VGA DAC takes them. The picture's
        // entries are in the VGA's order, the pages' colours in ANSI's.
        for (std::size_t i = 0; i < 16; ++i) {
            const std::size_t entry = (i & 8) | std::size_t(VgaColourIndex(int(i & 7)));
            const auto c = [&](std::size_t k) {
                return std::uint32_t((*palette)[3 * entry + k]) * 255 / 63;
            };
            colours[i] = (c(0) << 16) | (c(1) << 8) | c(2);
        }
        return colours.data();
    }
    return codePage == codepage::kCp437 ? kVgaPalette : kPalette;
}

std::shared_ptr<const PageFont> SceneInfo::PageGlyphs() const {
    if (font.empty()) {
        glyphs.reset();
    } else if (!glyphs || glyphs->height != fontHeight || glyphs->rows != font) {
        glyphs = MakePageFont(fontHeight, font);
    }
    return glyphs;
}
