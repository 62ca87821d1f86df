#include "ProgramRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Long enough for any run, short enough that a hang fails the test.
constexpr unsigned kHangGuardSeconds = 20;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

int LineCount(const std::string& text) {
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

ProgramResult RunProgram(const std::vector<std::string>& argv, const ProgramInput& input) {
    char outName[] = "/tmp/cellscribe-run-out-XXXXXX";
    char errName[] = "/tmp/cellscribe-run-err-XXXXXX";
    const int outFd = ::mkstemp(outName);
    const int errFd = ::mkstemp(errName);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open(input.stdinPath.c_str(), O_RDONLY);
        if (in >= 0) ::dup2(in, 0);
        if (input.stdoutPath.empty()) {
            ::dup2(outFd, 1);
        } else {
            const int out = ::open(input.stdoutPath.c_str(), O_WRONLY);
            if (out >= 0) ::dup2(out, 1);
        }
        ::dup2(errFd, 2);
        for (const std::string& name : input.unsetEnv)
            ::unsetenv(name.c_str());
        for (const std::string& pair : input.setEnv) {
            const std::size_t eq = pair.find('=');
            ::setenv(pair.substr(0, eq).c_str(), pair.substr(eq + 1).c_str(), 1);
        }
        // A pending alarm survives exec: a program that hangs is killed.
        ::alarm(kHangGuardSeconds);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        _exit(127);
    }
    ProgramResult result;
    int status = 0;
    struct rusage usage = {};
    ::wait4(pid, &status, 0, &usage);
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.exited = WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
    result.peakKiB = usage.ru_maxrss;
    ::close(outFd);
    ::close(errFd);
    result.out = Slurp(outName);
    result.err = Slurp(errName);
    ::unlink(outName);
    ::unlink(errName);
    return result;
}
