#include "jscript/EditorEngines.h"

#include "engines/CoreEngines.h"
#include "jscript/CJScriptEngine.h"

namespace jscript {

std::unique_ptr<script::IScriptEngine> MakeEditorEngine(int kind) {
    static const script::EngineFactory factory = engines::WithCoreEngines(
        [](int k) -> std::unique_ptr<script::IScriptEngine> {
            if (k == script::kJScript) return std::make_unique<CJScriptEngine>();
            return nullptr;
        });
    return factory(kind);
}

} // namespace jscript
