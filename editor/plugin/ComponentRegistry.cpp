#include "plugin/ComponentRegistry.h"

#include "plugin/PluginBoundary.h"
#include "plugin/SharedLibrary.h"
#include "profile/Profile.h"

namespace {

constexpr const char* kClassKey = "CLSID";
constexpr const char* kPathKey = "Path";

// The registrar handed to a library: each call rewrites the list at once.
struct RegistrarContext {
    std::string iniPath;
};

cp_result RegisterClass(void* context, const char* progId, const char* clsid,
                        const char* libraryPath) {
    if (!context || !progId || !clsid || !libraryPath || !*progId) return CP_E_INVALIDARG;
    const auto* c = static_cast<RegistrarContext*>(context);
    profile::CProfile p;
    if (!p.Load(c->iniPath)) return CP_E_FAIL;
    if (!p.SetString(progId, kClassKey, clsid) || !p.SetString(progId, kPathKey, libraryPath))
        return CP_E_INVALIDARG;
    return p.Save(c->iniPath) ? CP_OK : CP_E_FAIL;
}

cp_result UnregisterClass(void* context, const char* progId) {
    if (!context || !progId) return CP_E_INVALIDARG;
    const auto* c = static_cast<RegistrarContext*>(context);
    profile::CProfile p;
    if (!p.Load(c->iniPath)) return CP_E_FAIL;
    p.DeleteSection(progId);
    return p.Save(c->iniPath) ? CP_OK : CP_E_FAIL;
}

} // namespace

CComponentRegistry::CComponentRegistry(std::string iniPath) : iniPath_(std::move(iniPath)) {}

CComponentRegistry::~CComponentRegistry() {
    Unload();
}

bool CComponentRegistry::RegisterServer(const std::string& libraryPath) {
    CSharedLibrary library;
    if (!library.Open(libraryPath)) return false;
    auto* entry =
        reinterpret_cast<cp_register_server_fn>(library.Symbol(CP_EXPORT_REGISTER_SERVER));
    if (!entry) return false;
    RegistrarContext context{iniPath_};
    const cp_registrar registrar{&context, &RegisterClass, &UnregisterClass};
    cp_result result = CP_E_FAIL;
    if (!plugin_boundary::Guard([&] { result = entry(&registrar); })) return false;
    return CP_SUCCEEDED(result);
}

dispatch::CObjectRef CComponentRegistry::Create(const std::string& progId) {
    profile::CProfile p;
    if (progId.empty() || !p.Load(iniPath_)) return {};
    const auto clsid = p.Find(progId, kClassKey);
    const auto path = p.Find(progId, kPathKey);
    if (!clsid || !path) return {};
    CSharedLibrary* library = Library(*path);
    if (!library) return {};
    auto* entry =
        reinterpret_cast<cp_get_class_object_fn>(library->Symbol(CP_EXPORT_GET_CLASS_OBJECT));
    if (!entry) return {};
    cp_object* object = nullptr;
    cp_result result = CP_E_FAIL;
    if (!plugin_boundary::Guard([&] { result = entry(clsid->c_str(), &object); })) return {};
    if (CP_FAILED(result) || !object) return {};
    return dispatch::CObjectRef::Adopt(object);
}

CSharedLibrary* CComponentRegistry::Library(const std::string& path) {
    auto it = libraries_.find(path);
    if (it != libraries_.end()) return it->second.get();
    auto library = std::make_unique<CSharedLibrary>();
    if (!library->Open(path)) return nullptr;
    return libraries_.emplace(path, std::move(library)).first->second.get();
}

void CComponentRegistry::Unload() {
    for (auto& [path, library] : libraries_) {
        auto* canUnload =
            reinterpret_cast<cp_can_unload_now_fn>(library->Symbol(CP_EXPORT_CAN_UNLOAD_NOW));
        cp_result answer = CP_OK;
        if (canUnload) plugin_boundary::Guard([&] { answer = canUnload(); });
        // A library that still has live objects stays mapped: unmapping it
        // would leave their function tables dangling.
        if (answer != CP_OK) library.release();
    }
    libraries_.clear();
}
