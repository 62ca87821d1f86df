// A library's DllRegisterServer run in a short-lived child process: a
// library that crashes, hangs or faults while it loads or registers takes
// only the child down. What the library registered comes back through a pipe
// and is written to the component list by the caller, never by the child.
#pragma once

#include <string>
#include <vector>

struct ProbedClass {
    std::string progId, clsid, path;
};

enum class ProbeOutcome {
    Registered,  // the export ran and succeeded
    LoadFailed,  // dlopen refused the library
    NoExport,    // no DllRegisterServer
    Failed,      // the export answered a failure or threw
    Crashed,     // the child ended on a signal (`signal`)
    TimedOut,    // the child did not finish in time and was killed
    Unavailable, // no child process could be started
};

struct ProbeResult {
    ProbeOutcome outcome = ProbeOutcome::Unavailable;
    int signal = 0;
    std::vector<ProbedClass> registered;   // in call order
    std::vector<std::string> unregistered; // ProgIDs the library asked to remove
    std::string loadError;                 // dlerror's text for LoadFailed
};

// Waits at most `timeoutMs` for the child.
ProbeResult ProbeRegistration(const std::string& libraryPath, int timeoutMs);

// The longest a registration may take before the library is given up.
constexpr int kProbeTimeoutMs = 5000;
