// The list of registered in-process components, "Components.ini" in the
// settings folder: one section per ProgID with the class id and the library
// that serves it. Libraries register themselves through their
// DllRegisterServer export; objects are created by ProgID. Libraries that
// served an object stay loaded until Unload.
//
// No library is mapped into the editor before its file passes the ELF check,
// and registration runs in a child process, so a broken or crashing library
// is skipped with its reason instead of taking the editor down.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "dispatch/ObjectRef.h"
#include "plugin/PluginProblem.h"

class CSharedLibrary;

class CComponentRegistry {
  public:
    explicit CComponentRegistry(std::string iniPath);
    ~CComponentRegistry();

    // Checks the file, runs its DllRegisterServer in a child process and
    // writes what it registered to the list. A ProgID already registered to
    // another existing file is not taken over, except by the file named after
    // it; either way the clash is recorded. False when the library fails the
    // check, cannot be loaded, lacks the export, or the export fails or
    // crashes; the reason is recorded.
    bool RegisterServer(const std::string& libraryPath);
    // A new object of the class registered as `progId`, or null; a library
    // that fails the file check is recorded and not loaded.
    dispatch::CObjectRef Create(const std::string& progId);
    // Closes the libraries kept open for their objects; call it only once
    // every object they made has been released.
    void Unload();

    // True when `progId` is registered to the file `path` (or a link to it).
    bool IsRegisteredTo(const std::string& progId, const std::string& path) const;
    bool IsRegistered(const std::string& progId) const;

    // Records every entry of the list that cannot serve an object: without
    // class or library, a library that is missing or fails the file check.
    void AuditEntries();
    // What went wrong so far, in order.
    const PluginProblems& Problems() const { return problems_; }
    void AddProblem(PluginProblem problem);

    const std::string& IniPath() const { return iniPath_; }

  private:
    CSharedLibrary* Library(const std::string& path);

    std::string iniPath_;
    std::map<std::string, std::unique_ptr<CSharedLibrary>> libraries_;
    PluginProblems problems_;
};
