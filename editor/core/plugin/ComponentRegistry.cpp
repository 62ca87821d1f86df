#include "plugin/ComponentRegistry.h"

#include <sys/stat.h>

#include "plugin/PluginBoundary.h"
#include "plugin/RegistrationProbe.h"
#include "plugin/SharedLibrary.h"
#include "profile/Profile.h"

namespace {

constexpr const char* kClassKey = "CLSID";
constexpr const char* kPathKey = "Path";
constexpr const char* kLibraryExtension = ".so";

bool FileExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The file that owns `progId` by its name: "<ProgID>.so".
bool IsNamedAfter(const std::string& path, const std::string& progId) {
    return BaseName(path) == progId + kLibraryExtension;
}

bool SameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    struct stat x {
    }, y{};
    return stat(a.c_str(), &x) == 0 && stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
           x.st_ino == y.st_ino;
}

PluginProblem::Kind ProblemOf(ProbeOutcome outcome) {
    switch (outcome) {
    case ProbeOutcome::LoadFailed:
        return PluginProblem::Kind::LoadFailed;
    case ProbeOutcome::NoExport:
        return PluginProblem::Kind::NoRegisterEntry;
    case ProbeOutcome::Crashed:
        return PluginProblem::Kind::RegisterCrashed;
    case ProbeOutcome::TimedOut:
        return PluginProblem::Kind::RegisterTimedOut;
    default:
        return PluginProblem::Kind::RegisterFailed;
    }
}

} // namespace

CComponentRegistry::CComponentRegistry(std::string iniPath) : iniPath_(std::move(iniPath)) {}

CComponentRegistry::~CComponentRegistry() {
    Unload();
}

void CComponentRegistry::AddProblem(PluginProblem problem) {
    problems_.push_back(std::move(problem));
}

bool CComponentRegistry::RegisterServer(const std::string& libraryPath) {
    const std::string file = BaseName(libraryPath);
    const elf_check::Verdict verdict = elf_check::CheckFile(libraryPath);
    if (verdict != elf_check::Verdict::Ok) {
        PluginProblem p{PluginProblem::Kind::FileCheck, file};
        p.verdict = verdict;
        AddProblem(std::move(p));
        return false;
    }
    const ProbeResult probe = ProbeRegistration(libraryPath, kProbeTimeoutMs);
    if (probe.outcome != ProbeOutcome::Registered) {
        PluginProblem p{ProblemOf(probe.outcome), file};
        p.signal = probe.signal;
        p.detail = probe.loadError;
        AddProblem(std::move(p));
        return false;
    }
    profile::CProfile list;
    if (!list.Load(iniPath_)) return false;
    for (const std::string& progId : probe.unregistered) {
        // A library removes only what it serves itself.
        const auto path = list.Find(progId, kPathKey);
        if (path && SameFile(*path, libraryPath)) list.DeleteSection(progId);
    }
    for (const ProbedClass& c : probe.registered) {
        const auto existing = list.Find(c.progId, kPathKey);
        std::string holder; // another file with a claim on the ProgID
        if (existing && !SameFile(*existing, c.path) && FileExists(*existing))
            holder = *existing;
        else if (!existing && !IsNamedAfter(c.path, c.progId)) {
            // The file named after the ProgID may come later in the folder:
            // it owns the name, whichever is registered first.
            const std::string owner = FolderOf(c.path) + "/" + c.progId + kLibraryExtension;
            if (FileExists(owner) && !SameFile(owner, c.path)) holder = owner;
        }
        if (!holder.empty()) {
            const bool takesOver =
                IsNamedAfter(c.path, c.progId) && !IsNamedAfter(holder, c.progId);
            PluginProblem p{PluginProblem::Kind::ProgIdClash, BaseName(c.path)};
            p.progId = c.progId;
            p.otherFile = holder;
            p.winner = takesOver ? c.path : holder;
            AddProblem(std::move(p));
            if (!takesOver) continue;
        }
        if (!list.SetString(c.progId, kClassKey, c.clsid) ||
            !list.SetString(c.progId, kPathKey, c.path))
            return false;
    }
    return list.Save(iniPath_);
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
    // Checked at each first load: the file may have changed since it registered.
    const elf_check::Verdict verdict = elf_check::CheckFile(path);
    if (verdict != elf_check::Verdict::Ok) {
        if (FileExists(path)) {
            PluginProblem p{PluginProblem::Kind::FileCheck, BaseName(path)};
            p.verdict = verdict;
            AddProblem(std::move(p));
        }
        return nullptr;
    }
    auto library = std::make_unique<CSharedLibrary>();
    if (!library->Open(path)) {
        PluginProblem p{PluginProblem::Kind::LoadFailed, BaseName(path)};
        p.detail = library->LastError();
        AddProblem(std::move(p));
        return nullptr;
    }
    return libraries_.emplace(path, std::move(library)).first->second.get();
}

bool CComponentRegistry::IsRegisteredTo(const std::string& progId, const std::string& path) const {
    profile::CProfile list;
    if (!list.Load(iniPath_)) return false;
    const auto registered = list.Find(progId, kPathKey);
    return registered && SameFile(*registered, path);
}

bool CComponentRegistry::IsRegistered(const std::string& progId) const {
    profile::CProfile list;
    return list.Load(iniPath_) && list.Find(progId, kPathKey).has_value();
}

void CComponentRegistry::AuditEntries() {
    profile::CProfile list;
    if (!list.Load(iniPath_)) return;
    for (const std::string& section : list.Sections()) {
        if (section.empty()) continue;
        const auto clsid = list.Find(section, kClassKey);
        const auto path = list.Find(section, kPathKey);
        PluginProblem p{PluginProblem::Kind::EntryIncomplete, section};
        if (!clsid || clsid->empty() || !path || path->empty()) {
            AddProblem(std::move(p));
            continue;
        }
        p.detail = *path;
        if (!FileExists(*path)) {
            p.kind = PluginProblem::Kind::EntryMissingFile;
            AddProblem(std::move(p));
            continue;
        }
        p.verdict = elf_check::CheckFile(*path);
        if (p.verdict != elf_check::Verdict::Ok) {
            p.kind = PluginProblem::Kind::EntryBadFile;
            AddProblem(std::move(p));
        }
    }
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
