#include "script/jscript/EditorEngines.h"

#include "script/jscript/CJScriptEngine.h"

namespace jscript {

std::unique_ptr<script::IScriptEngine> MakeEditorEngine(int kind) {
    if (kind == script::kJScript) return std::make_unique<CJScriptEngine>();
    return nullptr;
}

} // namespace jscript
