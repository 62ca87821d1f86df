// Why a file operation failed, in the interface language, from the system's
// error number.
#pragma once

#include <QString>

namespace shell {
QString FileErrorReason(int errorNumber);
} // namespace shell
