// The script engines this build of the editor has, by engine kind.
#pragma once

#include <memory>

#include "script/IScriptEngine.h"

namespace jscript {

// JScript for kind 1. VBScript (kind 0) has no engine yet, so it answers
// null and the host reports that the engine could not be loaded.
std::unique_ptr<script::IScriptEngine> MakeEditorEngine(int kind);

} // namespace jscript
