// The open and save dialogs of documents: titles, default extension and the
// filter of file types. The filter only proposes names; the content of a
// file decides how it is read. Saving is the one place where the chosen type
// matters: the save dialog offers ANSI text, BIN, XBIN and UTF-8 ANSI beside
// the document type. The open dialog lets the user say which code page a
// text is in, or leave it to the file.
#pragma once

#include <QString>
#include <QWidget>

#include <vector>

#include "document/FileKind.h"

namespace file_dialogs {

QString OpenTitle();        // "打开"
QString SaveTitle();        // "保存为"
QString DefaultExtension(); // "ans"
// The description and pattern pairs of string 1048 as a Qt filter: patterns separated by blanks,
// "*.*" as "*" so that it also lists files without an extension.
QString QtFilter();
// The save dialog's filter: the document type, then ANSI text, BIN, XBIN and
// UTF-8 ANSI, then the other types.
QString SaveFilter();
// The entries of the kinds, as they stand in SaveFilter.
QString DocumentFilterEntry();
QString AnsiTextFilterEntry();
QString FilterEntry(FileKind kind);

// The open dialog's code pages, in the order of its choice: 0 (the file
// decides), 936, 437, 950.
const std::vector<int>& OpenCodePages();

// Answer a path or "" when cancelled. `codePage` (when given) receives the
// code page chosen in the dialog, 0 for the file's own.
QString AskOpenPath(QWidget* parent, const QString& directory = {}, int* codePage = nullptr);
// `kind` selects the entry shown first and receives the kind of the entry the
// user chose; the other types (terminal, text, HTML, all files) leave it as it was.
QString AskSavePath(QWidget* parent, const QString& suggestion, FileKind* kind);

// The save dialog of an animation file of `fileType` (AnimationExportSettings'
// kAsciicast, kGif, kApng), suggesting `suggestion`; "" when cancelled.
QString AskAnimationFilePath(QWidget* parent, int fileType, const QString& suggestion);
// The extension of such a file: "cast", "gif", "png".
QString AnimationFileExtension(int fileType);

} // namespace file_dialogs
