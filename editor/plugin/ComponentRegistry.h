// The list of registered in-process components, "Components.ini" in the
// settings folder: one section per ProgID with the class id and the library
// that serves it. Libraries register themselves through their
// DllRegisterServer export; objects are created by ProgID. Libraries that
// served an object stay loaded until Unload.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "dispatch/ObjectRef.h"

class CSharedLibrary;

class CComponentRegistry {
  public:
    explicit CComponentRegistry(std::string iniPath);
    ~CComponentRegistry();

    // Loads the library, calls its DllRegisterServer with a registrar that
    // writes the list, and unloads it. False when the library cannot be
    // loaded, lacks the export, or the export fails.
    bool RegisterServer(const std::string& libraryPath);
    // A new object of the class registered as `progId`, or null.
    dispatch::CObjectRef Create(const std::string& progId);
    // Closes the libraries kept open for their objects; call it only once
    // every object they made has been released.
    void Unload();

    const std::string& IniPath() const { return iniPath_; }

  private:
    CSharedLibrary* Library(const std::string& path);

    std::string iniPath_;
    std::map<std::string, std::unique_ptr<CSharedLibrary>> libraries_;
};
