// The four entry points of an in-process component library.
#include <cstring>

#include "BannerObject.h"
#include "LibraryPath.h"

#define CP_EXPORT extern "C" __attribute__((visibility("default")))

using namespace banner_plugin;

CP_EXPORT cp_result DllRegisterServer(const cp_registrar* registrar) {
    if (!registrar || !registrar->register_class) return CP_E_POINTER;
    const std::string path = LibraryPath();
    if (path.empty()) return CP_E_FAIL;
    return registrar->register_class(registrar->context, kProgId, kClassId, path.c_str());
}

CP_EXPORT cp_result DllUnregisterServer(const cp_registrar* registrar) {
    if (!registrar || !registrar->unregister_class) return CP_E_POINTER;
    return registrar->unregister_class(registrar->context, kProgId);
}

CP_EXPORT cp_result DllGetClassObject(const char* clsid, cp_object** object) {
    if (!object) return CP_E_POINTER;
    *object = nullptr;
    if (!clsid || std::strcmp(clsid, kClassId) != 0) return CP_E_NOINTERFACE;
    *object = NewBanner();
    return *object ? CP_OK : CP_E_OUTOFMEMORY;
}

CP_EXPORT cp_result DllCanUnloadNow() {
    return LiveObjects() == 0 ? CP_OK : CP_FALSE;
}
