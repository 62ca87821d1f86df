#include "shell/FileErrors.h"

#include <cerrno>
#include <sys/stat.h>

#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "shell/UiText.h"

namespace shell {

QString FileErrorReason(int errorNumber) {
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return ui::String(str::ReasonNoPermission);
    case ENOENT:
        return ui::String(str::ReasonNotFound);
    case ENOTDIR:
        return ui::String(str::ReasonNotAFolder);
    case ENAMETOOLONG:
        return ui::String(str::ReasonNameTooLong);
    case ELOOP:
        return ui::String(str::ReasonTooManyLinks);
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

QString OpenProblemReason(const OpenProblem& problem) {
    int id = 0;
    switch (problem.kind) {
    case OpenProblem::Kind::None:
        return QString();
    case OpenProblem::Kind::HeaderCutShort:
        id = str::ReasonHeaderCutShort;
        break;
    case OpenProblem::Kind::PageCountOutOfRange:
        id = str::ReasonPageCountRange;
        break;
    case OpenProblem::Kind::PageWidthOutOfRange:
        id = str::ReasonPageWidthRange;
        break;
    case OpenProblem::Kind::PageHeightOutOfRange:
        id = str::ReasonPageHeightRange;
        break;
    case OpenProblem::Kind::TooManyCells:
        id = str::ReasonTooManyCells;
        break;
    case OpenProblem::Kind::EndsInsideFrame:
        id = str::ReasonEndsInsideFrame;
        break;    case OpenProblem::Kind::PictureTooLarge:
        id = str::ReasonPictureTooLarge;
        break;
    case OpenProblem::Kind::BinWidthOutOfRange:
        id = str::ReasonBinWidthRange;
        break;
    case OpenProblem::Kind::BinTooManyRows:
        id = str::ReasonBinRows;
        break;
    case OpenProblem::Kind::XBinNoHeader:
        id = str::ReasonXBinNoHeader;
        break;
    case OpenProblem::Kind::XBinSizeOutOfRange:
        id = str::ReasonXBinSizeRange;
        break;
    case OpenProblem::Kind::XBinPaletteCutShort:
        id = str::ReasonXBinPaletteCutShort;
        break;
    case OpenProblem::Kind::XBinFontHeightOutOfRange:
        id = str::ReasonXBinFontHeight;
        break;
    case OpenProblem::Kind::XBinFontCutShort:
        id = str::ReasonXBinFontCutShort;
        break;
    case OpenProblem::Kind::XBinRowsPastPicture:
        id = str::ReasonXBinRowsPastPicture;
        break;
    case OpenProblem::Kind::SceneTextTooLarge:
        id = str::ReasonSceneTextTooLarge;
        break;
    }
    return QString::fromStdString(lang::Format(lang::String(id), problem.values));
}

QString FileFailureReason(const file::FileFailure& failure) {
    switch (failure.kind) {
    case file::FileFailure::Kind::System:
        return FileErrorReason(failure.errorNumber);
    case file::FileFailure::Kind::OverLimit:
        return ui::Format(str::ReasonTooLarge, QString::number(failure.limit >> 20));
    case file::FileFailure::Kind::NotRegular:
        if (S_ISDIR(failure.mode)) return ui::String(str::ReasonIsFolder);
        if (S_ISFIFO(failure.mode)) return ui::String(str::ReasonIsFifo);
        if (S_ISCHR(failure.mode)) return ui::String(str::ReasonIsCharDevice);
        if (S_ISBLK(failure.mode)) return ui::String(str::ReasonIsBlockDevice);
        if (S_ISSOCK(failure.mode)) return ui::String(str::ReasonIsSocket);
        return ui::String(str::ReasonNotRegular);
    case file::FileFailure::Kind::None:
        break;
    }
    return QString();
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
