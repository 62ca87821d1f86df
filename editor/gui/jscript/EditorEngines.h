// The script engines this build of the editor has, by engine kind: the
// core's (engines/CoreEngines.h) and JScript on QJSEngine.
#pragma once

#include <memory>

#include "script/IScriptEngine.h"

namespace jscript {

// JScript for kind 1; the core's engine for the other kinds (VBScript for
// kind 0). Any other kind answers null, and the host reports that no engine
// could be loaded.
std::unique_ptr<script::IScriptEngine> MakeEditorEngine(int kind);

} // namespace jscript
