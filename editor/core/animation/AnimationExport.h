// The whole animation as one ANSI text for a bulletin-board terminal: either
// flip pages (every frame a full screen) or a delay animation that draws only
// the cells that change, with cursor moves and a delay code between frames.
// Everything here is in the double-ESC form; the clipboard applies EscType.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "page/AnsiOptions.h"
#include "page/CellAttr.h"

class CAnsiPage;
class CCellscribeDoc;
struct AnimationExportSettings;

// Cursor right/left by dx, then down/up by dy; empty for (0, 0).
std::string CursorMoveCode(int dx, int dy);

// Draws the cells of `frame` that differ from `screen` (the terminal's
// picture, same size; its caretX/caretY is the terminal's cursor) and brings
// `screen` and `terminal` (the attribute the terminal uses) up to date.
std::string WriteFrameDelta(const CAnsiPage& frame, CAnsiPage& screen, CellAttr& terminal,
                            const AnsiOutputOptions& options);

// Receives the export text piece by piece, so that an export of any size is
// written out as it is made instead of being held whole.
using TextSink = std::function<void(std::string_view)>;

void ExportFlipPageAnimation(const CCellscribeDoc& doc, const AnimationExportSettings& settings,
                             const AnsiOutputOptions& options, const TextSink& sink);
void ExportDelayAnimation(const CCellscribeDoc& doc, const AnimationExportSettings& settings,
                          const AnsiOutputOptions& options, const TextSink& sink);
void ExportAnimation(const CCellscribeDoc& doc, const AnimationExportSettings& settings,
                     const AnsiOutputOptions& options, const TextSink& sink);

// The byte count ExportAnimation makes (after the single-ESC form when
// `singleEsc`), found without holding the text: a result too large to write
// is refused before any of it is.
std::uint64_t ExportAnimationSize(const CCellscribeDoc& doc,
                                  const AnimationExportSettings& settings,
                                  const AnsiOutputOptions& options, bool singleEsc);

// The same texts whole.
std::string ExportFlipPageAnimation(const CCellscribeDoc& doc,
                                    const AnimationExportSettings& settings,
                                    const AnsiOutputOptions& options);
std::string ExportDelayAnimation(const CCellscribeDoc& doc, const AnimationExportSettings& settings,
                                 const AnsiOutputOptions& options);
// The text of the settings' AnimateType.
std::string ExportAnimation(const CCellscribeDoc& doc, const AnimationExportSettings& settings,
                            const AnsiOutputOptions& options);

// Cuts double-ESC text into lines of at most maxLineLen - 8 bytes in the
// single-ESC form, never inside an escape sequence or a double-byte
// character, joined by ESC "[s" CR LF ESC "[u"; the result is double-ESC again.
std::string SplitAnimationLines(std::string_view text, int maxLineLen);
