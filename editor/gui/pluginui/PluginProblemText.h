// A skipped plug-in or a bad component list entry as one line of the
// interface language, and the status bar's count of them.
#pragma once

#include <QString>

#include "plugin/PluginProblem.h"

namespace plugin_text {
QString ProblemLine(const PluginProblem& problem);
// Empty when there is nothing to tell.
QString StatusLine(std::size_t problems);
} // namespace plugin_text
