// The document file: an XML-framed header and the ANSI text of every frame
// in one CDATA body. Written byte for byte; read line by line as the
// editor's text-mode reader always did (CR LF and LF both end a line).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/OpenProblem.h"
#include "document/SceneInfo.h"
#include "page/AnsiOptions.h"
#include "page/PieceSink.h"

class CAnsiPage;
struct DocumentOptions;

// Splits bytes into lines the way a text-mode line reader does: a line ends
// at LF, one CR before the LF is dropped, and a line is cut at its first zero
// byte (the line reader's strings end there). Never reads past the end.
class CLineCursor {
  public:
    explicit CLineCursor(std::string_view bytes, std::size_t pos = 0) : bytes_(bytes), pos_(pos) {}
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    std::size_t Position() const { return pos_; }
    // False at the end of the bytes.
    bool Next(std::string_view& line);

  private:
    std::string_view bytes_;
    std::size_t pos_;
};

// The bytes the line cursor leaves out of the lines of `bytes`: in each, from
// its first zero byte to its end. 0 without a zero byte (one search).
std::size_t BytesCutAtZeros(std::string_view bytes);

struct DocumentHeader {
    int pageCount = 1;
    int pageWidth = 80;
    int pageHeight = 24;
    std::vector<int> timings;
    std::string author, keywords, comment;
    // Optional fields: a file without them is a GBK board document.
    SceneInfo scene;
};

enum class HeaderStatus {
    NotADocument, // the second line is not "<AnsiDocument>": read the file as ANSI text
    Ok,
    Failed, // a document, but its header is cut short or out of bounds
};

// Reads and checks the header. On Ok, `bodyStart` is the offset of the first
// frame line (after the "<Body>" and "<![CDATA[" lines).
HeaderStatus ReadDocumentHeader(std::string_view bytes, const DocumentOptions& defaults,
                                DocumentHeader& header, std::size_t& bodyStart, std::string* error,
                                OpenProblem* problem = nullptr);

// The lines a CLineCursor would find from `bodyStart`, counted no further
// than `enough`: whether the body holds every frame, before any is built.
std::size_t CountBodyLines(std::string_view bytes, std::size_t bodyStart, std::size_t enough);

// The timing of frame `index` from the header's list: missing entries are a
// new frame's 1, values outside 0..kMaxTiming are brought into that range.
int HeaderTiming(const DocumentHeader& header, int index);

// Reads the frames' text into `pages` (already sized). Returns the number of
// frames read whole; a smaller number than pages.size() means the bytes
// ended inside frame <result>, whose lines read so far are in it.
int ReadDocumentFrames(std::string_view bytes, std::size_t bodyStart, int pageHeight,
                       int defaultHighlight, std::vector<std::unique_ptr<CAnsiPage>>& pages);

// The whole file for these frames and properties.
std::string WriteDocumentFile(const std::vector<std::unique_ptr<CAnsiPage>>& pages, int pageWidth,
                              int pageHeight, const std::string& author,
                              const std::string& keywords, const std::string& comment,
                              const AnsiOutputOptions& output, const SceneInfo& scene = {});
// The same bytes handed to `sink` in pieces of `pieceBytes`, never held
// whole; false when the sink refused a piece (the rest is not made).
bool WriteDocumentPieces(const std::vector<std::unique_ptr<CAnsiPage>>& pages, int pageWidth,
                         int pageHeight, const std::string& author, const std::string& keywords,
                         const std::string& comment, const AnsiOutputOptions& output,
                         const PieceSink& sink, std::size_t pieceBytes = kOutputPieceBytes,
                         const SceneInfo& scene = {});
