// Why a file operation failed, in the interface language, from the system's
// error number.
#pragma once

#include <QString>
#include <string>

#include "document/OpenProblem.h"
#include "file/FileReason.h"

namespace shell {
QString FileErrorReason(int errorNumber);
// The file layer's reason for a failed read, worded the same way.
QString FileFailureReason(const file::FileFailure& failure);
// Why read bytes are no document that opens.
QString OpenProblemReason(const OpenProblem& problem);
// Why a save failed: the writer's own reason (`coreReason`, "it is read-only")
// where it has one, else the error number's; never a bare "system error 0".
QString SaveErrorReason(int errorNumber, const std::string& coreReason);
} // namespace shell
