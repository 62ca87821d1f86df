#include "shell/FileDialogs.h"

#include <QStringList>

#include "lang/StringIds.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"

namespace file_dialogs {

QString OpenTitle() {
    return ui::String(str::OpenTitle);
}
QString SaveTitle() {
    return ui::String(str::SaveTitle);
}
QString DefaultExtension() {
    return QStringLiteral("ans");
}

QString QtFilter() {
    // String 1048: lines of description and pattern, alternating.
    const QStringList lines = ui::String(str::FileFilter).split(QLatin1Char('\n'));
    QStringList entries;
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        QString description = lines[i];
        // Qt reads the patterns from the parentheses at the end of the entry.
        const int open = description.lastIndexOf(QLatin1Char('('));
        if (open > 0) description.truncate(open);
        QStringList patterns = lines[i + 1].split(QLatin1Char(';'));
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
