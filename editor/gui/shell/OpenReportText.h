// The status bar's word on an open that did not keep the file exactly: what
// fell outside the page, and a text read as UTF-8 with the characters GBK lacks.
#pragma once

#include <QString>

#include "document/CellscribeDoc.h"

namespace shell {
// Empty when the open kept everything as the file has it.
QString OpenReportText(const OpenReport& report);
} // namespace shell
