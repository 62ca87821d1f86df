// The forms in which the editor writes a file: its own document format,
// which keeps every frame and the properties; plain ANSI text of one frame
// in the document's code page, which other programs and terminals read; the
// scene's BIN and XBIN pictures of one frame; and ANSI text of one frame as
// UTF-8 for modern terminals.
#pragma once

enum class FileKind { Document, AnsiText, Bin, XBin, Utf8Ansi };

// True for the kinds that hold only the current frame.
inline bool HoldsOneFrame(FileKind kind) {
    return kind != FileKind::Document;
}
