#include "plugin/SharedLibrary.h"

#include <dlfcn.h>

bool CSharedLibrary::Open(const std::string& path) {
    Close();
    // RTLD_NOW: a library with unresolved symbols fails here, not in the
    // middle of a call later.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : "";
    }
    return handle_ != nullptr;
}

void* CSharedLibrary::Symbol(const char* name) const {
    return handle_ ? dlsym(handle_, name) : nullptr;
}

void CSharedLibrary::Close() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}
