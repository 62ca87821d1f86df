// Each tool given what a hostile user would give it: it must end with exit
// status 2 (Slimcode: its "cannot read" status, also 2) and one line, never
// hang, and never take memory in proportion to what the input claims.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ProgramRun.h"

namespace {

// Far below the 2 GiB a sparse file claims, above what the programs
// themselves take.
constexpr long kMemoryBoundKiB = 200 * 1024;

class Scratch {
  public:
    Scratch() {
        char name[] = "/tmp/cellscribe-special-XXXXXX";
        path_ = ::mkdtemp(name);
    }
    ~Scratch() { std::system(("chmod -R u+rwx '" + path_ + "'; rm -rf '" + path_ + "'").c_str()); }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

struct Special {
    std::string name, path, reason;
};

// FIFO, folder, /dev/zero, a sparse 2 GiB file and, where permissions
// mean something, a file without read permission.
std::vector<Special> SpecialInputs(const Scratch& dir) {
    std::vector<Special> rows;
    const std::string fifo = dir / "fifo";
    ::mkfifo(fifo.c_str(), 0644);
    rows.push_back({"FIFO", fifo, "it is a FIFO"});
    rows.push_back({"folder", dir.path(), "it is a folder"});
    rows.push_back({"/dev/zero", "/dev/zero", "it is a character device"});
    const std::string sparse = dir / "sparse.ans";
    const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0) {
        if (::ftruncate(fd, off_t(2) << 30) != 0) ADD_FAILURE() << "ftruncate";
        ::close(fd);
    }
    rows.push_back({"sparse 2 GiB", sparse, "larger than the 256 MiB limit"});
    if (::geteuid() != 0) {
        const std::string secret = dir / "secret.ans";
        const int s = ::open(secret.c_str(), O_WRONLY | O_CREAT, 0000);
        if (s >= 0) ::close(s);
        rows.push_back({"no read permission", secret, "permission denied"});
    }
    return rows;
}

void ExpectOneLineFailure(const ProgramResult& r, int status, const std::string& line,
                          const std::string& what) {
    EXPECT_TRUE(r.exited) << what << ": ended by signal " << -r.status;
    EXPECT_EQ(r.status, status) << what;
    EXPECT_EQ(r.err, line) << what;
    EXPECT_EQ(LineCount(r.err), 1) << what;
    EXPECT_LT(r.peakKiB, kMemoryBoundKiB) << what;
    std::printf("  %-40s %.3f s, %ld KiB\n", what.c_str(), r.seconds, r.peakKiB);
}

} // namespace

TEST(SpecialInput, CommandLineToolRefusesEachWithOneLine) {
    Scratch dir;
    for (const Special& s : SpecialInputs(dir)) {
        for (const char* command : {"info", "convert", "export-animation"}) {
            std::vector<std::string> argv = {CELLSCRIBE_CLI_PATH, command, s.path};
            if (std::string(command) != "info") argv.push_back(dir / "out.ans");
            const ProgramResult r = RunProgram(argv);
            ExpectOneLineFailure(r, 2,
                                 "cellscribe-cli: cannot read " + s.path + ": " + s.reason + "\n",
                                 std::string("cellscribe-cli ") + command + ", " + s.name);
        }
    }
    EXPECT_NE(::access((dir / "out.ans").c_str(), F_OK), 0) << "nothing may be written";
}

TEST(SpecialInput, CommandLineToolReportsAFullStandardOutput) {
    Scratch dir;
    const std::string in = dir / "a.txt";
    const int fd = ::open(in.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_EQ(::write(fd, "hello\r\n", 7), 7);
    ::close(fd);
    ProgramInput full;
    full.stdoutPath = "/dev/full";
    const ProgramResult r = RunProgram({CELLSCRIBE_CLI_PATH, "info", in}, full);
    ExpectOneLineFailure(r, 2,
                         "cellscribe-cli: cannot write standard output: no space left on device\n",
                         "cellscribe-cli info > /dev/full");
    // The same output to a writable place succeeds.
    EXPECT_EQ(RunProgram({CELLSCRIBE_CLI_PATH, "info", in}).status, 0);
}

#ifdef FLF2FNT_PATH
TEST(SpecialInput, FontConverterRefusesEachWithOneLine) {
    Scratch dir;
    for (Special s : SpecialInputs(dir)) {
        // Fonts are settings-sized files: its bound is the profile one.
        if (s.name == "sparse 2 GiB") s.reason = "larger than the 4 MiB limit";
        const ProgramResult r = RunProgram({FLF2FNT_PATH, s.path, dir / "out.fnt"});
        ExpectOneLineFailure(r, 2, "flf2fnt: cannot read " + s.path + ": " + s.reason + "\n",
                             "flf2fnt, " + s.name);
    }
    EXPECT_NE(::access((dir / "out.fnt").c_str(), F_OK), 0) << "nothing may be written";
}
#endif

#ifdef SLIMCODE_PATH
TEST(SpecialInput, SlimcodeRefusesEachWithOneLine) {
    Scratch dir;
    for (const Special& s : SpecialInputs(dir)) {
        for (const char* mode : {"--optimise", "--html"}) {
            const ProgramResult r = RunProgram({SLIMCODE_PATH, mode, s.path, "-o", dir / "out"});
            ExpectOneLineFailure(r, 2, "不能读取文件 " + s.path + ": " + s.reason + "\n",
                                 std::string("Slimcode ") + mode + ", " + s.name);
        }
    }
    // Standard input is bounded as well: a sparse file given as standard input
    // says its size and is refused before it is read.
    ProgramInput sparse;
    sparse.stdinPath = dir / "sparse.ans";
    const ProgramResult r = RunProgram({SLIMCODE_PATH, "--optimise", "-"}, sparse);
    ExpectOneLineFailure(r, 2, "不能读取文件 standard input: larger than the 256 MiB limit\n",
                         "Slimcode --optimise - < sparse");
    EXPECT_NE(::access((dir / "out").c_str(), F_OK), 0) << "nothing may be written";
}

TEST(SpecialInput, SlimcodeStandardInputFromAnEndlessDeviceStopsAtTheBound) {
    ProgramInput zero;
    zero.stdinPath = "/dev/zero";
    const ProgramResult r = RunProgram({SLIMCODE_PATH, "--optimise", "-"}, zero);
    EXPECT_TRUE(r.exited) << "ended by signal " << -r.status;
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "不能读取文件 standard input: larger than the 256 MiB limit\n");
    // Read up to the 256 MiB bound, never past it: the bound and the
    // program's own 50 MB or so, not a growing copy of the input.
    EXPECT_LT(r.peakKiB, (256 + 100) * 1024);
    std::printf("  Slimcode --optimise - < /dev/zero        %.3f s, %ld KiB\n", r.seconds,
                r.peakKiB);
}
#endif
