// The ANSI writer's row loop, shared by the writer and the block writer.
#pragma once

#include "page/AnsiOptions.h"
#include "page/PackedAttr.h"

class CAnsiPage;
class CWriterBuffer;

// Rows top..lastRow, columns left..right (already inside the page), each
// followed by a line end; `prev` is the terminal state before and after.
void WriteAnsiRows(CWriterBuffer& out, const CAnsiPage& page, int left, int right, int top,
                   int lastRow, const AnsiOutputOptions& options, packed::Attr& prev);

// The terminal state after WriteAnsiRows wrote row `y`. A row holding a
// cell that is not blank decides it alone; a row of blanks keeps part of
// the state before it, which `prev` holds when `known` (else false).
bool StateAfterRow(const CAnsiPage& page, int y, int left, int right,
                   const AnsiOutputOptions& options, packed::Attr& prev, bool known);
