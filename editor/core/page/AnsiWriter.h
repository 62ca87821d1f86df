// Writes a rectangle of a page as ANSI escape text (double-ESC form) or as plain text.
#pragma once

#include <string>

#include "page/AnsiOptions.h"
#include "page/PieceSink.h"

class CAnsiPage;
class CWriterBuffer;

// Columns left..right and rows top..bottom, inclusive. With `padRows` every
// requested row is kept (rows beyond the page become empty lines); without it
// trailing empty rows are dropped.
std::string WriteAnsi(const CAnsiPage& page, int left, int top, int right, int bottom, bool padRows,
                      const AnsiOutputOptions& options);
// WriteAnsi onto the end of `out`.
void AppendAnsi(std::string& out, const CAnsiPage& page, int left, int top, int right, int bottom,
                bool padRows, const AnsiOutputOptions& options);
// WriteAnsi onto the end of a writer buffer (a string, or pieces for a sink).
void AppendAnsi(CWriterBuffer& out, const CAnsiPage& page, int left, int top, int right, int bottom,
                bool padRows, const AnsiOutputOptions& options);
// WriteAnsi handed to `sink` in pieces of `pieceBytes`, never held whole.
void WriteAnsiPieces(const CAnsiPage& page, int left, int top, int right, int bottom, bool padRows,
                     const AnsiOutputOptions& options, const PieceSink& sink,
                     std::size_t pieceBytes = kOutputPieceBytes);

// The same rectangle without any codes, rows joined by CR LF.
std::string WritePlainText(const CAnsiPage& page, int left, int top, int right, int bottom);

// The clipboard form of writer output: 0 turns every ESC ESC into one ESC,
// anything else keeps the double form.
std::string ApplyEscType(const std::string& text, int escForm);
// ApplyEscType on the text itself, with no copy.
void ApplyEscTypeInPlace(std::string& text, int escForm);
