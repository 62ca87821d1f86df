#include "plugin/RegistrationProbe.h"

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dispatch/cellplug.h"
#include "plugin/PluginBoundary.h"

namespace {

// Exit statuses of the child.
constexpr int kExitRegistered = 0, kExitLoadFailed = 10, kExitNoExport = 11, kExitFailed = 12;
// Records on the pipe: a tag byte, then fields of a 32-bit length and bytes.
constexpr char kTagRegister = 'R', kTagUnregister = 'U', kTagLoadError = 'E';
// The most the child may send; more is a misbehaving library.
constexpr std::size_t kMaxReplyBytes = 1 << 20;
constexpr std::uint32_t kMaxFieldBytes = 64 * 1024;

void WriteAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(kExitFailed);
        p += n;
        size -= std::size_t(n);
    }
}

void WriteField(int fd, const char* text) {
    std::size_t length = text ? std::strlen(text) : 0;
    if (length > kMaxFieldBytes) length = kMaxFieldBytes;
    const auto n = static_cast<std::uint32_t>(length);
    WriteAll(fd, &n, sizeof n);
    WriteAll(fd, text, length);
}

cp_result ChildRegister(void* context, const char* progId, const char* clsid,
                        const char* libraryPath) {
    if (!context || !progId || !clsid || !libraryPath || !*progId) return CP_E_INVALIDARG;
    const int fd = *static_cast<int*>(context);
    WriteAll(fd, &kTagRegister, 1);
    WriteField(fd, progId);
    WriteField(fd, clsid);
    WriteField(fd, libraryPath);
    return CP_OK;
}

cp_result ChildUnregister(void* context, const char* progId) {
    if (!context || !progId) return CP_E_INVALIDARG;
    const int fd = *static_cast<int*>(context);
    WriteAll(fd, &kTagUnregister, 1);
    WriteField(fd, progId);
    return CP_OK;
}

[[noreturn]] void RunChild(const std::string& libraryPath, int fd) {
    // A crash ends the child as the signal says, whatever handlers the
    // parent (or a test framework) installed.
    for (const int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP}) {
        std::signal(sig, SIG_DFL);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, sig);
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
    }
    void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        WriteAll(fd, &kTagLoadError, 1);
        WriteField(fd, dlerror());
        _exit(kExitLoadFailed);
    }
    auto* entry = reinterpret_cast<cp_register_server_fn>(dlsym(handle, CP_EXPORT_REGISTER_SERVER));
    if (!entry) _exit(kExitNoExport);
    int context = fd;
    const cp_registrar registrar{&context, &ChildRegister, &ChildUnregister};
    cp_result result = CP_E_FAIL;
    if (!plugin_boundary::Guard([&] { result = entry(&registrar); })) _exit(kExitFailed);
    // _exit: nothing of the parent's state (atexit handlers, buffers) runs twice.
    _exit(CP_SUCCEEDED(result) ? kExitRegistered : kExitFailed);
}

// Reads what the child sent until it closes the pipe or the time is up.
bool ReadReply(int fd, std::chrono::steady_clock::time_point deadline, std::string& reply) {
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return true; // closed: the child is done
        if (reply.size() < kMaxReplyBytes) reply.append(buffer, std::size_t(n));
    }
}

bool TakeField(const std::string& reply, std::size_t& pos, std::string& field) {
    std::uint32_t n = 0;
    if (reply.size() - pos < sizeof n) return false;
    std::memcpy(&n, reply.data() + pos, sizeof n);
    pos += sizeof n;
    if (n > kMaxFieldBytes || reply.size() - pos < n) return false;
    field.assign(reply, pos, n);
    pos += n;
    return true;
}

void ParseReply(const std::string& reply, ProbeResult& result) {
    std::size_t pos = 0;
    while (pos < reply.size()) {
        const char tag = reply[pos++];
        if (tag == kTagRegister) {
            ProbedClass c;
            if (!TakeField(reply, pos, c.progId) || !TakeField(reply, pos, c.clsid) ||
                !TakeField(reply, pos, c.path))
                return;
            result.registered.push_back(std::move(c));
        } else if (tag == kTagUnregister) {
            std::string progId;
            if (!TakeField(reply, pos, progId)) return;
            result.unregistered.push_back(std::move(progId));
        } else if (tag == kTagLoadError) {
            if (!TakeField(reply, pos, result.loadError)) return;
        } else {
            return;
        }
    }
}

} // namespace

ProbeResult ProbeRegistration(const std::string& libraryPath, int timeoutMs) {
    ProbeResult result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return result;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (child == 0) {
        close(fds[0]);
        RunChild(libraryPath, fds[1]);
    }
    close(fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string reply;
    const bool finished = ReadReply(fds[0], deadline, reply);
    close(fds[0]);
    int status = 0;
    if (!finished) {
        kill(child, SIGKILL);
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        result.outcome = ProbeOutcome::TimedOut;
        return result;
    }
    // The pipe closed; a child that closed it and lingers is given the rest of the time.
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0 && errno != EINTR) return result;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            result.outcome = ProbeOutcome::TimedOut;
            return result;
        }
        usleep(2000);
    }
    ParseReply(reply, result);
    if (WIFSIGNALED(status)) {
        result.outcome = ProbeOutcome::Crashed;
        result.signal = WTERMSIG(status);
        result.registered.clear();
        result.unregistered.clear();
        return result;
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : kExitFailed;
    switch (code) {
    case kExitRegistered:
        result.outcome = ProbeOutcome::Registered;
        break;
    case kExitLoadFailed:
        result.outcome = ProbeOutcome::LoadFailed;
        break;
    case kExitNoExport:
        result.outcome = ProbeOutcome::NoExport;
        break;
    default:
        // A library that calls exit() itself ends up here too.
        result.outcome = ProbeOutcome::Failed;
        break;
    }
    if (result.outcome != ProbeOutcome::Registered) {
        result.registered.clear();
        result.unregistered.clear();
    }
    return result;
}
