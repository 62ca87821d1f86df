// The script engines the core has, by engine kind: VBScript (the cellvbscript
// library). A front end with engines of its own puts them in front of these
// with WithCoreEngines.
#pragma once

#include <memory>

#include "script/IScriptEngine.h"

namespace engines {

// VBScript for kind 0; null for any other kind.
std::unique_ptr<script::IScriptEngine> MakeCoreEngine(int kind);

// `own` first; where it has no engine of a kind (answers null, or is null
// itself), the core's.
script::EngineFactory WithCoreEngines(script::EngineFactory own);

} // namespace engines
