// The two forms in which the editor writes a file: its own document format,
// which keeps every frame and the properties, or plain ANSI text of one frame,
// which other programs and terminals read.
#pragma once

enum class FileKind { Document, AnsiText };
