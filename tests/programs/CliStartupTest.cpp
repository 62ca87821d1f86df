// cellscribe-cli as a shell script runs it: every subcommand but render
// starts without Qt, render loads its module and prints nothing of Qt's own,
// and a failed write says what could not be written.
#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>

#include "ProgramRun.h"
#include "ScratchFolder.h"

namespace {

std::string CliFolder() {
    const std::string cli = CELLSCRIBE_CLI_PATH;
    return cli.substr(0, cli.find_last_of('/') + 1);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// An 80 x 24 picture: a colour change and text on every row.
std::string Picture() {
    std::string text;
    for (int row = 0; row < 24; ++row) {
        text += "\x1b[1;3" + std::to_string(row % 8) + "m";
        text += std::string(80, static_cast<char>('A' + row % 26)) + "\r\n";
    }
    return text;
}

// The names of the libraries the dynamic loader maps for `program`.
std::set<std::string> LinkedLibraries(const std::string& program) {
    std::set<std::string> names;
    FILE* pipe = ::popen(("ldd '" + program + "'").c_str(), "r");
    if (!pipe) return names;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        const std::size_t slash = name.find_last_of('/');
        if (slash != std::string::npos) name.erase(0, slash + 1);
        if (!name.empty()) names.insert(name);
    }
    ::pclose(pipe);
    return names;
}

bool IsBaseLibrary(const std::string& name) {
    for (const char* base : {"linux-vdso.so", "ld-linux", "libc.so", "libm.so", "libstdc++.so",
                             "libgcc_s.so"})
        if (name.rfind(base, 0) == 0) return true;
    return false;
}

// What the loader opened during a run (its own trace on standard error).
ProgramResult TracedRun(const std::vector<std::string>& argv) {
    ProgramInput input;
    input.setEnv = {"LD_DEBUG=files"};
    return RunProgram(argv, input);
}

} // namespace

TEST(CliStartup, LinksNoMoreThanTheBaseLibrariesAndFive) {
    const std::set<std::string> libraries = LinkedLibraries(CELLSCRIBE_CLI_PATH);
    ASSERT_TRUE(libraries.count("libc.so.6")) << "ldd gave no list";
    std::vector<std::string> extra;
    for (const std::string& name : libraries) {
        if (!IsBaseLibrary(name)) extra.push_back(name);
        EXPECT_EQ(name.find("Qt"), std::string::npos) << name;
    }
    EXPECT_LE(extra.size(), 5u) << ::testing::PrintToString(extra);
}

TEST(CliStartup, OnlyRenderLoadsQt) {
    ScratchFolder dir;
    const std::string in = dir / "page.ans";
    WriteFile(in, Picture());
    const std::string font = CliFolder() + "plugin/fonts/standard.fnt";
    const std::vector<std::vector<std::string>> withoutQt = {
        {"info", in},
        {"export-page", in, dir / "out.ans"},
        {"convert", in, dir / "out.ced"},
        {"banner", "--font", font, "Hi"},
    };
    for (const auto& args : withoutQt) {
        std::vector<std::string> argv = {CELLSCRIBE_CLI_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        const ProgramResult r = TracedRun(argv);
        EXPECT_EQ(r.status, 0) << args[0] << ": " << r.err.substr(0, 2000);
        EXPECT_NE(r.err.find("libc.so.6"), std::string::npos) << "no loader trace for " << args[0];
        EXPECT_EQ(r.err.find("libQt6"), std::string::npos) << args[0] << " loaded Qt";
        EXPECT_EQ(r.err.find("CellscribeRender.so"), std::string::npos) << args[0];
    }
    const ProgramResult render = TracedRun({CELLSCRIBE_CLI_PATH, "render", in, dir / "out.png"});
    EXPECT_EQ(render.status, 0);
    EXPECT_NE(render.err.find("CellscribeRender.so"), std::string::npos);
    EXPECT_NE(render.err.find("libQt6Gui"), std::string::npos);
}

TEST(CliStartup, WithoutTheModuleOnlyRenderFails) {
    // A copy of the program without lib/ beside it.
    ScratchFolder dir;
    const std::string copy = dir / "cellscribe-cli";
    ASSERT_EQ(std::system(("cp '" + std::string(CELLSCRIBE_CLI_PATH) + "' '" + copy + "'").c_str()),
              0);
    const std::string in = dir / "page.ans";
    WriteFile(in, Picture());
    const ProgramResult info = RunProgram({copy, "info", in});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("PageHeight: "), std::string::npos);

    const ProgramResult render = RunProgram({copy, "render", in, dir / "out.png"});
    EXPECT_EQ(render.status, 2);
    EXPECT_EQ(render.err.rfind("cellscribe-cli: render cannot start: ", 0), 0u) << render.err;
    EXPECT_NE(render.err.find("lib/CellscribeRender.so"), std::string::npos) << render.err;
    EXPECT_EQ(LineCount(render.err), 1);
}

TEST(CliStartup, RenderWithoutARuntimeFolderPrintsNothingAndLeavesNothing) {
    ScratchFolder dir, tmp;
    const std::string in = dir / "page.ans";
    WriteFile(in, Picture());
    ProgramInput input;
    input.unsetEnv = {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY"};
    input.setEnv = {"TMPDIR=" + tmp.path()};
    const ProgramResult r =
        RunProgram({CELLSCRIBE_CLI_PATH, "render", in, dir / "out.png"}, input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
    std::ifstream png(dir / "out.png", std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    // The private runtime folder went with the program.
    DIR* d = ::opendir(tmp.path().c_str());
    ASSERT_NE(d, nullptr);
    std::vector<std::string> left;
    while (const dirent* e = ::readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            left.push_back(e->d_name);
    ::closedir(d);
    EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
}

TEST(CliStartup, EveryFullStandardOutputIsNamed) {
    ScratchFolder dir;
    const std::string in = dir / "page.ans";
    WriteFile(in, Picture());
    const std::string font = CliFolder() + "plugin/fonts/standard.fnt";
    ProgramInput full;
    full.stdoutPath = "/dev/full";
    const std::vector<std::vector<std::string>> runs = {
        {"banner", "--font", font, "Hi"},
        {"info", in},
        {"--help"},
    };
    for (const auto& args : runs) {
        std::vector<std::string> argv = {CELLSCRIBE_CLI_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        const ProgramResult r = RunProgram(argv, full);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.err,
                  "cellscribe-cli: cannot write standard output: no space left on device\n")
            << args[0];
    }
}

TEST(CliStartup, RenderThroughTheModuleSaysWhatFailed) {
    ScratchFolder dir;
    const std::string in = dir / "page.ans";
    WriteFile(in, Picture());
    struct Row {
        std::vector<std::string> args;
        std::string line;
    } rows[] = {
        {{in, "/dev/full"}, "cellscribe-cli: cannot write /dev/full: no space left on device\n"},
        {{dir / "missing.ans", dir / "out.png"},
         "cellscribe-cli: cannot read " + dir / "missing.ans" + ": no such file or directory\n"},
        {{in, dir / "out.png", "--frame", "2"},
         "cellscribe-cli: frame 2 does not exist: the document has one frame, frame 1\n"},
        {{in, dir / "out.png", "--cell-width", "0"},
         "cellscribe-cli: bad value for --cell-width: 0 (1 to 64)\n"},
    };
    for (const Row& r : rows) {
        std::vector<std::string> argv = {CELLSCRIBE_CLI_PATH, "render"};
        argv.insert(argv.end(), r.args.begin(), r.args.end());
        const ProgramResult run = RunProgram(argv);
        EXPECT_TRUE(run.exited) << r.line;
        EXPECT_EQ(run.status, 2) << r.line;
        EXPECT_EQ(run.err, r.line);
        EXPECT_EQ(run.out, "");
    }
}
