// Why a file operation failed, in the interface language, from the system's
// error number.
#pragma once

#include <QString>

#include "document/OpenProblem.h"
#include "file/FileReason.h"

namespace shell {
QString FileErrorReason(int errorNumber);
// The file layer's reason for a failed read, worded the same way.
QString FileFailureReason(const file::FileFailure& failure);
// Why read bytes are no document that opens.
QString OpenProblemReason(const OpenProblem& problem);
} // namespace shell
