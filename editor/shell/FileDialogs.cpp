#include "shell/FileDialogs.h"

#include <QStringList>

#include "shell/ShellHooks.h"

namespace file_dialogs {

const FilterEntry kDocumentFilter[5] = {
    {"Cellscribe文档(*.ans)", "*.ans"}, {"终端文件(*.ctd)", "*.ctd"},
    {"文本文件(*.txt)", "*.txt"},       {"Html文件(*.htm;*.html)", "*.htm;*.html"},
    {"所有文件(*.*)", "*.*"},
};

QString OpenTitle() {
    return QStringLiteral("打开");
}
QString SaveTitle() {
    return QStringLiteral("保存为");
}
QString DefaultExtension() {
    return QStringLiteral("ans");
}

QString QtFilter() {
    QStringList entries;
    for (const FilterEntry& entry : kDocumentFilter) {
        QString description = QString::fromUtf8(entry.description);
        // Qt reads the patterns from the parentheses at the end of the entry.
        const int open = description.lastIndexOf(QLatin1Char('('));
        if (open > 0) description.truncate(open);
        QStringList patterns = QString::fromUtf8(entry.patterns).split(QLatin1Char(';'));
        for (QString& p : patterns)
            if (p == QStringLiteral("*.*")) p = QStringLiteral("*");
        entries << QStringLiteral("%1(%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return entries.join(QStringLiteral(";;"));
}

namespace {
QString AskPath(QWidget* parent, bool save, const QString& directory) {
    shell::FileRequest request;
    request.parent = parent;
    request.save = save;
    request.caption = save ? SaveTitle() : OpenTitle();
    request.directory = directory;
    request.filter = QtFilter();
    request.defaultSuffix = DefaultExtension();
    return shell::AskFileName(request);
}
} // namespace

QString AskOpenPath(QWidget* parent, const QString& directory) {
    return AskPath(parent, false, directory);
}

QString AskSavePath(QWidget* parent, const QString& suggestion) {
    return AskPath(parent, true, suggestion);
}

} // namespace file_dialogs
