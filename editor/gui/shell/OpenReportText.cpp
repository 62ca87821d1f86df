#include "shell/OpenReportText.h"

#include <QStringList>

#include "lang/StringIds.h"
#include "shell/UiText.h"

namespace shell {

QString OpenReportText(const OpenReport& report) {
    QStringList parts;
    if (report.readAsUtf8) parts << ui::String(str::OpenReadAsUtf8);
    if (report.replacedCharacters > 0)
        parts << ui::Format(str::OpenReplacedChars, QString::number(report.replacedCharacters));
    if (report.bytesAfterZero > 0)
        parts << ui::Format(str::OpenDroppedAfterZero, QString::number(report.bytesAfterZero));
    if (report.droppedColumns > 0)
        parts << ui::Format(str::OpenDroppedColumns, QString::number(report.droppedColumns));
    if (report.droppedRows > 0)
        parts << ui::Format(str::OpenDroppedRows, QString::number(report.droppedRows));
    return parts.join(ui::String(str::OpenReportSeparator));
}

} // namespace shell
