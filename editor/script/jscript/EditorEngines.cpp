#include "script/jscript/EditorEngines.h"

#include "script/jscript/CJScriptEngine.h"
#ifdef CELLSCRIBE_HAS_VBSCRIPT
#include "script/vbscript/VbScriptEngine.h"
#endif

namespace jscript {

std::unique_ptr<script::IScriptEngine> MakeEditorEngine(int kind) {
    if (kind == script::kJScript) return std::make_unique<CJScriptEngine>();
#ifdef CELLSCRIBE_HAS_VBSCRIPT
    if (kind == script::kVBScript) return std::make_unique<vbs::CVbScriptEngine>();
#endif
    return nullptr;
}

} // namespace jscript
