// Runs a built program in a child process with its streams redirected, a
// guard against hanging and the child's peak memory measured.
#pragma once

#include <string>
#include <vector>

struct ProgramResult {
    bool exited = false; // false: ended by a signal (the hang guard included)
    int status = -1;
    std::string out, err;
    long peakKiB = 0; // the child's largest resident set
    double seconds = 0;
};

struct ProgramInput {
    std::string stdinPath = "/dev/null";
    std::string stdoutPath; // empty: captured into ProgramResult::out
    std::vector<std::string> unsetEnv;
    std::vector<std::string> setEnv; // "NAME=value"
};

ProgramResult RunProgram(const std::vector<std::string>& argv, const ProgramInput& input = {});

// Lines in a text (a last line without its end counts).
int LineCount(const std::string& text);
