#include "engines/CoreEngines.h"

#include "vbscript/VbScriptEngine.h"

namespace engines {

std::unique_ptr<script::IScriptEngine> MakeCoreEngine(int kind) {
    if (kind == script::kVBScript) return std::make_unique<vbs::CVbScriptEngine>();
    return nullptr;
}

script::EngineFactory WithCoreEngines(script::EngineFactory own) {
    return [own = std::move(own)](int kind) -> std::unique_ptr<script::IScriptEngine> {
        if (own)
            if (std::unique_ptr<script::IScriptEngine> engine = own(kind)) return engine;
        return MakeCoreEngine(kind);
    };
}

} // namespace engines
