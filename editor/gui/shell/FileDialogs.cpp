#include "shell/FileDialogs.h"

#include "settings/AppOptions.h"

#include <QStringList>

#include "codepage/CodePage.h"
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

namespace {
// A string of lines of description and pattern, alternating, as Qt filter entries.
QStringList FilterEntries(int stringId) {
    const QStringList lines = ui::String(stringId).split(QLatin1Char('\n'));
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
    return entries;
}

QString FirstEntry(int stringId) {
    const QStringList entries = FilterEntries(stringId);
    return entries.isEmpty() ? QString() : entries.first();
}

shell::FileRequest Request(QWidget* parent, bool save, const QString& directory) {
    shell::FileRequest request;
    request.parent = parent;
    request.save = save;
    request.caption = save ? SaveTitle() : OpenTitle();
    request.directory = directory;
    request.filter = save ? SaveFilter() : QtFilter();
    request.defaultSuffix = DefaultExtension();
    return request;
}
} // namespace

QString QtFilter() {
    return FilterEntries(str::FileFilter).join(QStringLiteral(";;"));
}

namespace {
constexpr FileKind kSaveKinds[] = {FileKind::Document, FileKind::AnsiText, FileKind::Bin,
                                   FileKind::XBin, FileKind::Utf8Ansi};
} // namespace

QString SaveFilter() {
    QStringList entries = FilterEntries(str::FileFilter);
    // The other kinds follow the document type, which comes first.
    int at = entries.isEmpty() ? 0 : 1;
    for (FileKind kind : kSaveKinds)
        if (kind != FileKind::Document) entries.insert(at++, FilterEntry(kind));
    return entries.join(QStringLiteral(";;"));
}

QString DocumentFilterEntry() {
    return FirstEntry(str::FileFilter);
}

QString AnsiTextFilterEntry() {
    return FirstEntry(str::AnsiTextFilter);
}

QString FilterEntry(FileKind kind) {
    switch (kind) {
    case FileKind::Document: return DocumentFilterEntry();
    case FileKind::AnsiText: return AnsiTextFilterEntry();
    case FileKind::Bin: return FirstEntry(str::BinFilter);
    case FileKind::XBin: return FirstEntry(str::XBinFilter);
    case FileKind::Utf8Ansi: return FirstEntry(str::Utf8AnsiFilter);
    }
    return {};
}

const std::vector<int>& OpenCodePages() {
    static const std::vector<int> pages = {0, codepage::kGbk, codepage::kCp437, codepage::kBig5};
    return pages;
}

QString AskOpenPath(QWidget* parent, const QString& directory, int* codePage) {
    shell::FileRequest request = Request(parent, false, directory);
    int choice = 0; // the file decides, unless the user says otherwise
    if (codePage) {
        request.choiceLabel = ui::String(str::OpenCodePageLabel);
        for (int page : OpenCodePages())
            request.choices << (page == 0 ? ui::String(str::OpenCodePageAuto)
                                          : QString::fromLatin1(codepage::DisplayName(page)));
        request.chosenChoice = &choice;
    }
    const QString path = shell::AskFileName(request);
    if (codePage && !path.isEmpty()) {
        const std::vector<int>& pages = OpenCodePages();
        *codePage = choice >= 0 && choice < int(pages.size()) ? pages[choice] : 0;
    }
    return path;
}

QString AskSavePath(QWidget* parent, const QString& suggestion, FileKind* kind) {
    shell::FileRequest request = Request(parent, true, suggestion);
    QString chosen;
    request.selectedFilter = FilterEntry(*kind);
    request.chosenFilter = &chosen;
    const QString path = shell::AskFileName(request);
    if (path.isEmpty()) return path;
    for (FileKind candidate : kSaveKinds)
        if (chosen == FilterEntry(candidate)) *kind = candidate;
    return path;
}

QString AnimationFileExtension(int fileType) {
    switch (fileType) {
    case AnimationExportSettings::kAsciicast:
        return QStringLiteral("cast");
    case AnimationExportSettings::kGif:
        return QStringLiteral("gif");
    default:
        return QStringLiteral("png");
    }
}

QString AskAnimationFilePath(QWidget* parent, int fileType, const QString& suggestion) {
    const int filter = fileType == AnimationExportSettings::kAsciicast ? str::AsciicastFilter
                       : fileType == AnimationExportSettings::kGif     ? str::GifFilter
                                                                       : str::ApngFilter;
    shell::FileRequest request = Request(parent, true, suggestion);
    request.caption = ui::String(str::AnimationFileTitle);
    request.filter = FirstEntry(filter);
    request.selectedFilter = request.filter;
    request.defaultSuffix = AnimationFileExtension(fileType);
    return shell::AskFileName(request);
}

} // namespace file_dialogs
