// The open and save dialogs of documents: titles, default extension and the
// filter of file types. The filter only proposes names; the content of a
// file decides how it is read.
#pragma once

#include <QString>
#include <QWidget>

namespace file_dialogs {

QString OpenTitle();        // "打开"
QString SaveTitle();        // "保存为"
QString DefaultExtension(); // "ans"
// The description and pattern pairs of string 1048 as a Qt filter: patterns separated by blanks,
// "*.*" as "*" so that it also lists files without an extension.
QString QtFilter();

// Answer a path or "" when cancelled.
QString AskOpenPath(QWidget* parent, const QString& directory = {});
QString AskSavePath(QWidget* parent, const QString& suggestion);

} // namespace file_dialogs
