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

} // namespace shell
