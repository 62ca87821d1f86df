// The open and save dialogs of documents: titles, default extension and the
// filter of file types. The filter only proposes names; the content of a
// file decides how it is read.
#pragma once

#include <QString>
#include <QWidget>

namespace file_dialogs {

// Description and pattern pairs, the editor's own type first.
struct FilterEntry {
    const char* description; // UTF-8
    const char* patterns;    // ";"-separated
};
extern const FilterEntry kDocumentFilter[5];

QString OpenTitle();        // "打开"
QString SaveTitle();        // "保存为"
QString DefaultExtension(); // "ans"
// The pairs as a Qt filter: patterns separated by blanks, "*.*" as "*" so
// that it also lists files without an extension.
QString QtFilter();

// Answer a path or "" when cancelled.
QString AskOpenPath(QWidget* parent, const QString& directory = {});
QString AskSavePath(QWidget* parent, const QString& suggestion);

} // namespace file_dialogs
