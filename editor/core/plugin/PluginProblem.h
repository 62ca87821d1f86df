// Why a plug-in library was skipped, or what is wrong with an entry of the
// component list: collected while the plug-ins load, shown on the plug-in
// options page and once in the status bar.
#pragma once

#include <string>
#include <vector>

#include "plugin/ElfCheck.h"

struct PluginProblem {
    enum class Kind {
        FileCheck,        // the file is no loadable library (`verdict`)
        LoadFailed,       // the loader refused it (`detail`)
        NoRegisterEntry,  // no DllRegisterServer
        RegisterFailed,   // DllRegisterServer answered a failure
        RegisterCrashed,  // it crashed while registering (`signal`)
        RegisterTimedOut, // it did not finish registering in time
        NotCreatable,     // no object under the ProgID its name gives
        NoInit,           // its object has no Init
        ProgIdClash,      // `progId` is claimed by `file` and `otherFile`; `winner` keeps it
        EntryIncomplete,  // a component list entry without its class or library
        EntryMissingFile, // an entry names a library that does not exist
        EntryBadFile,     // an entry names a file that is no loadable library (`verdict`)
    };
    PluginProblem(Kind k, std::string f) : kind(k), file(std::move(f)) {}

    Kind kind;
    std::string file; // the library, or the entry's section for Entry*
    std::string progId;
    std::string otherFile;
    std::string winner;
    std::string detail;
    elf_check::Verdict verdict = elf_check::Verdict::Ok;
    int signal = 0;
};

using PluginProblems = std::vector<PluginProblem>;
