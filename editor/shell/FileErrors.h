// Why a file operation failed, in the interface language, from the system's
// error number.
#pragma once

#include <QString>
#include <string>

namespace shell {
QString FileErrorReason(int errorNumber);
// Why a save failed: the writer's own reason (`coreReason`, "it is read-only")
// where it has one, else the error number's; never a bare "system error 0".
QString SaveErrorReason(int errorNumber, const std::string& coreReason);
} // namespace shell
