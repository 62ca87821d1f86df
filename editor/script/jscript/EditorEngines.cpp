#include "script/jscript/EditorEngines.h"

#include "script/jscript/CJScriptEngine.h"
#include "script/vbscript/VbScriptEngine.h"

namespace jscript {

std::unique_ptr<script::IScriptEngine> MakeEditorEngine(int kind) {
    if (kind == script::kJScript) return std::make_unique<CJScriptEngine>();
    if (kind == script::kVBScript) return std::make_unique<vbs::CVbScriptEngine>();
    return nullptr;
}

} // namespace jscript
