#include "jscript/EditorEngines.h"

#include "jscript/CJScriptEngine.h"
#include "vbscript/VbScriptEngine.h"

namespace jscript {

std::unique_ptr<script::IScriptEngine> MakeEditorEngine(int kind) {
    if (kind == script::kJScript) return std::make_unique<CJScriptEngine>();
    if (kind == script::kVBScript) return std::make_unique<vbs::CVbScriptEngine>();
    return nullptr;
}

} // namespace jscript
