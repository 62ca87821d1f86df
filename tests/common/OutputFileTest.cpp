// The save rules: atomic replacement, links and modes kept, devices and
// FIFOs written directly, and nothing left beside the target on failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "ScratchFiles.h"
#include "file/OutputFile.h"

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Runs `body` in a child process and answers its wait status, so that a
// resource limit or a signal stays out of the test program.
template <typename Body> int InChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) _exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

} // namespace

TEST(OutputFile, ReplacesARegularFileWholeAndKeepsItsMode) {
    TempDir dir;
    const std::string path = dir / "t.ans";
    WriteBytes(path, "old text");
    ::chmod(path.c_str(), 0640);
    std::string reason;
    ASSERT_TRUE(file::WriteWholeFile(path, "new", &reason)) << reason;
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(ModeOf(path) & 07777, 0640u);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"t.ans"});
}

TEST(OutputFile, TheSpecialModeBitsOfATargetAreKept) {
    // The new file is chmod-ed after any chown, which would clear set-id bits.
    for (const mode_t mode : {02640, 04750, 06755, 01644, 02770}) {
        TempDir dir;
        const std::string path = dir / "t.ans";
        WriteBytes(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        std::string reason;
        ASSERT_TRUE(file::WriteWholeFile(path, "new", &reason)) << reason;
        EXPECT_EQ(ReadBytes(path), "new");
        EXPECT_EQ(ModeOf(path) & 07777, mode) << std::oct << mode;
    }
}

TEST(OutputFile, NewFileTakesTheUmaskMode) {
    TempDir dir;
    const mode_t old = ::umask(027);
    const bool ok = file::WriteWholeFile(dir / "n", "x");
    ::umask(old);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ModeOf(dir / "n") & 07777, 0640u);
}

TEST(OutputFile, WritesThroughSymbolicLinksAndKeepsThem) {
    TempDir dir;
    ::mkdir((dir / "real").c_str(), 0755);
    ::mkdir((dir / "links").c_str(), 0755);
    WriteBytes(dir / "real/target", "old");
    ::chmod((dir / "real/target").c_str(), 0604);
    // A relative link resolves from the link's own folder, and a chain of
    // links is followed to its end.
    ASSERT_EQ(::symlink("../real/target", (dir / "links/first").c_str()), 0);
    ASSERT_EQ(::symlink("first", (dir / "links/second").c_str()), 0);
    // A link to a file that does not exist yet names where the file goes.
    ASSERT_EQ(::symlink("../real/later", (dir / "links/dangling").c_str()), 0);

    std::string reason;
    ASSERT_TRUE(file::WriteWholeFile(dir / "links/second", "new", &reason)) << reason;
    EXPECT_TRUE(S_ISLNK(ModeOf(dir / "links/first")));
    EXPECT_TRUE(S_ISLNK(ModeOf(dir / "links/second")));
    EXPECT_EQ(ReadBytes(dir / "real/target"), "new");
    EXPECT_EQ(ModeOf(dir / "real/target") & 07777, 0604u);

    ASSERT_TRUE(file::WriteWholeFile(dir / "links/dangling", "made", &reason)) << reason;
    EXPECT_TRUE(S_ISLNK(ModeOf(dir / "links/dangling")));
    EXPECT_EQ(ReadBytes(dir / "real/later"), "made");
    EXPECT_EQ(Sorted(TempDir::EntriesOf(dir / "real")),
              (std::vector<std::string>{"later", "target"}));
}

TEST(OutputFile, LinkLoopIsAnError) {
    TempDir dir;
    ASSERT_EQ(::symlink("b", (dir / "a").c_str()), 0);
    ASSERT_EQ(::symlink("a", (dir / "b").c_str()), 0);
    std::string reason;
    EXPECT_FALSE(file::WriteWholeFile(dir / "a", "x", &reason));
    EXPECT_EQ(reason, "too many levels of symbolic links");
}

TEST(OutputFile, RefusesReadOnlyTargetsAndFolders) {
    TempDir dir;
    const std::string path = dir / "ro.ans";
    WriteBytes(path, "keep");
    ::chmod(path.c_str(), 0444);
    std::string reason;
    // Refused even for root, who could write it: the mode says "keep".
    EXPECT_FALSE(file::WriteWholeFile(path, "new", &reason));
    EXPECT_EQ(reason, "it is read-only");
    EXPECT_EQ(ReadBytes(path), "keep");
    ::mkdir((dir / "sub").c_str(), 0755);
    EXPECT_FALSE(file::WriteWholeFile(dir / "sub", "new", &reason));
    EXPECT_EQ(reason, "it is a folder");
    EXPECT_FALSE(file::WriteWholeFile(dir / "no/such/folder/x", "new", &reason));
    EXPECT_EQ(reason, "no such file or directory");
    EXPECT_EQ(Sorted(dir.Entries()), (std::vector<std::string>{"ro.ans", "sub"}));
}

TEST(OutputFile, FolderWithoutWritePermissionLeavesTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    TempDir dir;
    const std::string path = dir / "t";
    WriteBytes(path, "old");
    ::chmod(dir.path().c_str(), 0555);
    std::string reason;
    EXPECT_FALSE(file::WriteWholeFile(path, "new", &reason));
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(reason, "permission denied");
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"t"});
}

TEST(OutputFile, CharacterDevicesAreWrittenDirectlyAndKept) {
    std::string reason;
    ASSERT_TRUE(file::WriteWholeFile("/dev/null", "into nothing", &reason)) << reason;
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
    // A full device is an error, not a success.
    EXPECT_FALSE(file::WriteWholeFile("/dev/full", std::string(100000, 'x'), &reason));
    EXPECT_EQ(reason, "no space left on device");
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/full")));
}

TEST(OutputFile, FifoIsWrittenDirectlyAndKept) {
    TempDir dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string text(300000, 'q'); // more than a pipe holds at once
    std::string received;
    std::thread reader([&] { received = ReadBytes(fifo); });
    std::string reason;
    EXPECT_TRUE(file::WriteWholeFile(fifo, text, &reason)) << reason;
    reader.join();
    EXPECT_EQ(received, text);
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"fifo"});
}

TEST(OutputFile, StandardStreamNamesWriteToTheDescriptor) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string reason;
    EXPECT_TRUE(file::WriteWholeFile("/dev/fd/" + std::to_string(fds[1]), "piped", &reason))
        << reason;
    ::close(fds[1]); // the layer closed only its own copy
    char buf[16] = {};
    EXPECT_EQ(::read(fds[0], buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "piped");
    ::close(fds[0]);
}

TEST(OutputFile, LongestNameStillSaves) {
    TempDir dir;
    const std::string name(255, 'n'); // the most a file name may have
    std::string reason;
    ASSERT_TRUE(file::WriteWholeFile(dir / name, "x", &reason)) << reason;
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{name});
}

TEST(OutputFile, SizeLimitIsAnErrorAndLeavesNothing) {
    TempDir dir;
    const std::string path = dir / "t";
    WriteBytes(path, "old");
    const int status = InChild([&] {
        struct rlimit limit = {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string reason;
        const bool ok = file::WriteWholeFile(path, std::string(100000, 'x'), &reason);
        return !ok && reason == "file too large" ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"t"});
}

TEST(OutputFile, FullDiskIsAnErrorAndLeavesNothing) {
    // A 64 KiB file system of its own, mounted in a mount namespace of the
    // child's, so nothing outside sees it. Where that is not allowed (not
    // root, a container without the right), the test cannot make a full disk.
    TempDir dir;
    const int status = InChild([&] {
        if (::unshare(CLONE_NEWNS) != 0) return 77;
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
        if (::mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=64k") != 0) return 77;
        const std::string path = dir / "t";
        if (!file::WriteWholeFile(path, "old")) return 1;
        std::string reason;
        if (file::WriteWholeFile(path, std::string(1 << 20, 'x'), &reason)) return 2;
        if (reason != "no space left on device") return 3;
        if (ReadBytes(path) != "old") return 4;
        if (dir.Entries() != std::vector<std::string>{"t"}) return 5;
        // The same in pieces: the write that fails is refused, later ones too.
        file::COutputFile out;
        if (!out.Open(path)) return 1;
        int refused = 0;
        for (int i = 0; i < 64; ++i)
            refused += out.Write(std::string(std::size_t(16) << 10, 'y')) ? 0 : 1;
        if (refused == 0) return 2;
        if (out.Commit(&reason) || reason != "no space left on device") return 3;
        if (ReadBytes(path) != "old") return 4;
        if (dir.Entries() != std::vector<std::string>{"t"}) return 5;
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no file system of our own can be mounted";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 first save, 2 success, 3 reason, 4 old file, 5 debris";
}

TEST(OutputFile, KilledDuringASaveLeavesNothingBeside) {
    TempDir dir;
    const std::string path = dir / "t";
    WriteBytes(path, "old");
    const int status = InChild([&] {
        file::COutputFile out;
        if (!out.Open(path)) return 1;
        out.Write(std::string(1 << 20, 'x'));
        ::raise(SIGKILL); // no destructor, no clean-up
        return 2;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"t"});
}

TEST(OutputFile, StreamedWritesCommitOnceAndAbortKeepsTheOld) {
    TempDir dir;
    const std::string path = dir / "t";
    WriteBytes(path, "old");
    {
        file::COutputFile out;
        ASSERT_TRUE(out.Open(path));
        EXPECT_FALSE(out.IsDirect());
        out.Write("never");
    } // abandoned
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"t"});

    file::COutputFile out;
    ASSERT_TRUE(out.Open(path));
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        const std::string piece(static_cast<std::size_t>(i % 97) * 13, char('a' + i % 26));
        expected += piece;
        ASSERT_TRUE(out.Write(piece));
    }
    EXPECT_EQ(ReadBytes(path), "old") << "nothing is seen before the commit";
    std::string reason;
    ASSERT_TRUE(out.Commit(&reason)) << reason;
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_FALSE(out.Write("late")) << "a committed output takes nothing more";
}

TEST(OutputFile, ALargeSaveInPiecesIsWrittenWhole) {
    // Past the stretch after which write-back is started early, in pieces
    // larger and smaller than the buffer.
    TempDir dir;
    const std::string path = dir / "big";
    WriteBytes(path, "old");
    file::COutputFile out;
    ASSERT_TRUE(out.Open(path));
    std::string expected;
    for (int i = 0; i < 40; ++i) {
        const std::size_t size = i % 3 == 0 ? 100 : (std::size_t(1) << 20) + i;
        std::string piece(size, char('a' + i % 26));
        piece[0] = char('0' + i % 10);
        expected += piece;
        ASSERT_TRUE(out.Write(piece));
    }
    std::string reason;
    ASSERT_TRUE(out.Commit(&reason)) << reason;
    EXPECT_TRUE(ReadBytes(path) == expected) << "the saved file differs";
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"big"});
}
