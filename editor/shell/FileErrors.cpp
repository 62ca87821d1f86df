#include "shell/FileErrors.h"

#include <cerrno>

#include "lang/StringIds.h"
#include "shell/UiText.h"

namespace shell {

QString FileErrorReason(int errorNumber) {
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return ui::String(str::ReasonNoPermission);
    case ENOENT:
    case ENOTDIR:
        return ui::String(str::ReasonNotFound);
    case ENOSPC:
    case EDQUOT:
        return ui::String(str::ReasonNoSpace);
    case EROFS:
        return ui::String(str::ReasonReadOnly);
    case EISDIR:
        return ui::String(str::ReasonIsFolder);
    default:
        return ui::Format(str::ReasonOther, QString::number(errorNumber));
    }
}

QString SaveErrorReason(int errorNumber, const std::string& coreReason) {
    if (coreReason == "it is read-only") return ui::String(str::ReasonFileReadOnly);
    if (coreReason == "it is a folder") return ui::String(str::ReasonIsFolder);
    if (errorNumber != 0 && errorNumber != EINVAL) {
        const QString known = FileErrorReason(errorNumber);
        if (known != ui::Format(str::ReasonOther, QString::number(errorNumber))) return known;
    }
    // The writer's words (English) say more than an error number.
    if (!coreReason.empty()) return QString::fromStdString(coreReason) + QLatin1Char('.');
    return FileErrorReason(errorNumber);
}

} // namespace shell
