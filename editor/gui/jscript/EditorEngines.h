// The script engines this build of the editor has, by engine kind.
#pragma once

#include <memory>

#include "script/IScriptEngine.h"

namespace jscript {

// JScript for kind 1; VBScript for kind 0 when the build has its engine
// (the cellvbscript library). Any other kind, or VBScript without its
// engine, answers null, and the host reports that no engine could be loaded.
std::unique_ptr<script::IScriptEngine> MakeEditorEngine(int kind);

} // namespace jscript
