// The animation as an asciicast (version 2): a JSON header line, then one
// output event per frame at the time the frame starts. Each event draws only
// the cells that differ from what the terminal already shows, with absolute
// cursor positions, SGR colours in the editor's palette (given in the header's
// theme) and the text in UTF-8. A last event at the end of the last frame's
// delay gives the recording its full length.
#pragma once

#include <cstdint>
#include <string>

#include "animation/AnimationExport.h"
#include "animation/ExportProgress.h"

struct TextCodePage;

struct AsciicastSettings {
    int tickMs = 200;            // a frame's timing counts ticks of this many milliseconds
    int defaultHighlight = 0;    // the look of a blank terminal, as the document's reset record
    std::string title;           // UTF-8
    const TextCodePage* codePage = nullptr; // the document's when null
};

// False when `progress` stopped the export.
bool ExportAsciicast(const CCellscribeDoc& doc, const AsciicastSettings& settings,
                     const TextSink& sink, const ExportProgress& progress = nullptr);
std::string ExportAsciicast(const CCellscribeDoc& doc, const AsciicastSettings& settings);

// The byte count ExportAsciicast writes, found without holding the text.
std::uint64_t AsciicastSize(const CCellscribeDoc& doc, const AsciicastSettings& settings);

// A JSON string literal (quotes included) of UTF-8 text: quotes, backslashes
// and every control character escaped.
std::string JsonString(const std::string& utf8);

// `text` when it is valid UTF-8; otherwise read as GBK (file names from old
// systems).
std::string AsUtf8(const std::string& text);
