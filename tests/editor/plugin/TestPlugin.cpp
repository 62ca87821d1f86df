// A small plug-in built several times with different behaviour (see the
// CMakeLists): every member call is appended to the file named by
// $CELLPLUG_TEST_LOG as "<ProgID> <member>[ <detail>]", so tests can tell
// which calls reached it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>
#include <stdexcept>
#include <string>
#include <strings.h>

#include "dispatch/cellplug.h"

#define CP_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Init answers: 0 true, 1 the number 1, 2 nothing, 3 throws, 4 no Init at all, 5 false.
constexpr int kInitMode = TEST_INIT_MODE;
constexpr bool kConfigurable = TEST_CONFIGURABLE;
const char* const kFileProgId = TEST_FILE_PROGID;
const char* const kRegisteredProgId = TEST_REGISTERED_PROGID;
const char* const kMenuName = TEST_MENU_NAME;
const char* const kClassId = "{TEST-CLASS}";
// A plug-in whose Name and MenuName answer an object instead of a text.
#ifndef TEST_NAMES_ARE_OBJECTS
#define TEST_NAMES_ARE_OBJECTS 0
#endif
constexpr bool kNamesAreObjects = TEST_NAMES_ARE_OBJECTS;

void Log(const std::string& line) {
    const char* path = std::getenv("CELLPLUG_TEST_LOG");
    if (!path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s %s\n", kFileProgId, line.c_str());
        std::fclose(f);
    }
}

const char* const kNames[] = {"Name",       "Description",  "MenuName", "MenuDescription",
                              "Init",       "ShowAbout",    "OnMenu",   "BeginConfig",
                              "SaveConfig", "CancelConfig", "MenuIcon"};
constexpr int kNameCount = sizeof kNames / sizeof kNames[0];

bool Exposed(int id) {
    const std::string name = kNames[id];
    if (name == "Init") return kInitMode != 4;
    if (name == "BeginConfig" || name == "SaveConfig" || name == "CancelConfig")
        return kConfigurable;
    return true;
}

struct Object {
    cp_object header;
    int refs;
};

uint32_t AddRef(cp_object* o) {
    return ++reinterpret_cast<Object*>(o)->refs;
}

uint32_t Release(cp_object* o) {
    auto* self = reinterpret_cast<Object*>(o);
    const int left = --self->refs;
    if (left == 0) {
        Log("Released");
        delete self;
    }
    return uint32_t(left);
}

cp_result GetIds(cp_object*, const char* const* names, uint32_t count, cp_dispid* ids) {
    cp_result r = CP_OK;
    for (uint32_t i = 0; i < count; ++i) {
        ids[i] = CP_DISPID_UNKNOWN;
        for (int k = 0; k < kNameCount; ++k)
            if (strcasecmp(names[i], kNames[k]) == 0 && Exposed(k)) ids[i] = k;
        if (ids[i] == CP_DISPID_UNKNOWN) r = CP_E_UNKNOWNNAME;
    }
    return r;
}

cp_result Text(cp_variant* result, const std::string& text) {
    return result ? cp_variant_set_string(result, CP_VT_STRING, text.data(), uint32_t(text.size()))
                  : CP_OK;
}

cp_result Invoke(cp_object* self, cp_dispid id, uint32_t, const cp_variant* args, uint32_t argCount,
                 cp_variant* result, cp_excepinfo*) {
    if (id < 0 || id >= kNameCount || !Exposed(id)) return CP_E_MEMBERNOTFOUND;
    const std::string name = kNames[id];
    if (kNamesAreObjects && (name == "Name" || name == "MenuName")) {
        if (!result) return CP_OK;
        result->type = CP_VT_OBJECT;
        result->u.obj = self;
        AddRef(self);
        return CP_OK;
    }
    if (name == "Name") return Text(result, std::string("Plug ") + kFileProgId);
    if (name == "Description") return Text(result, std::string("About ") + kFileProgId);
    if (name == "MenuName") return Text(result, kMenuName);
    if (name == "MenuDescription") return Text(result, std::string("Runs ") + kFileProgId);
    if (name == "MenuIcon") return CP_E_NOTIMPL;
    if (name == "Init") {
        const bool object = argCount == 1 && args[0].type == CP_VT_OBJECT && args[0].u.obj;
        std::string seen = object ? "object" : "no-object";
        if (object) {
            // The editor's Application object has a Window.
            const char* name = "Window";
            cp_dispid window = CP_DISPID_UNKNOWN;
            cp_object* app = args[0].u.obj;
            if (CP_SUCCEEDED(app->vtbl->get_ids_of_names(app, &name, 1, &window)))
                seen += " with-window";
        }
        Log("Init " + seen);
        if (kInitMode == 3) throw std::runtime_error("Init failed");
        if (!result) return CP_OK;
        if (kInitMode == 0 || kInitMode == 5) {
            result->type = CP_VT_BOOL;
            result->u.b = kInitMode == 0;
        } else if (kInitMode == 1) {
            result->type = CP_VT_I4;
            result->u.i = 1;
        }
        return CP_OK;
    }
    Log(name);
    return CP_OK;
}

const cp_type_desc* ClassInfo(cp_object*) {
    return nullptr;
}
cp_result Advise(cp_object*, cp_object*, uint32_t*) {
    return CP_E_NOTIMPL;
}
cp_result Unadvise(cp_object*, uint32_t) {
    return CP_E_NOTIMPL;
}

const cp_object_vtbl kVtbl = {&AddRef, &Release, &GetIds, &Invoke, &ClassInfo, &Advise, &Unadvise};

} // namespace

// 0 registers; 1 crashes while registering; 2 never returns.
#ifndef TEST_REGISTER_MODE
#define TEST_REGISTER_MODE 0
#endif

CP_EXPORT cp_result DllRegisterServer(const cp_registrar* registrar) {
#if TEST_REGISTER_MODE == 1
    raise(SIGSEGV);
#elif TEST_REGISTER_MODE == 2
    for (;;)
        pause();
#endif
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info);
    Log("Register");
    return registrar->register_class(registrar->context, kRegisteredProgId, kClassId,
                                     info.dli_fname);
}

CP_EXPORT cp_result DllUnregisterServer(const cp_registrar*) {
    return CP_OK;
}

CP_EXPORT cp_result DllGetClassObject(const char* clsid, cp_object** object) {
    if (std::strcmp(clsid, kClassId) != 0) return CP_E_NOINTERFACE;
    Log("Created");
    *object = &(new Object{{&kVtbl}, 1})->header;
    return CP_OK;
}

CP_EXPORT cp_result DllCanUnloadNow() {
    return CP_FALSE;
}
