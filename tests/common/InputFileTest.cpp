// Reading inputs: regular files only, never blocking, never past the bound.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "AllowedWorkers.h"
#include "ScratchFiles.h"
#include "file/FileLimits.h"
#include "file/InputFile.h"

namespace {

struct Special {
    const char* name;
    std::string path;
    file::ReadStatus status;
    const char* reason;
};

} // namespace

TEST(InputFile, RefusesWhatIsNotARegularFileWithItsReason) {
    TempDir dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string sparse = dir / "sparse";
    {
        const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t(2) << 30), 0); // 2 GiB without a byte on disk
        ::close(fd);
    }
    const Special rows[] = {
        // Without O_NONBLOCK this open would wait for a writer for ever.
        {"a FIFO", fifo, file::ReadStatus::Failed, "it is a FIFO"},
        {"a folder", dir.path(), file::ReadStatus::Failed, "it is a folder"},
        {"/dev/zero", "/dev/zero", file::ReadStatus::Failed, "it is a character device"},
        {"a sparse 2 GiB file", sparse, file::ReadStatus::Failed, "larger than the 256 MiB limit"},
        {"a missing file", dir / "missing", file::ReadStatus::Missing, "no such file or directory"},
        {"below a file", sparse + "/x", file::ReadStatus::Missing, "not a directory"},
    };
    for (const Special& r : rows) {
        std::string bytes = "stale", reason;
        EXPECT_EQ(file::ReadRegularFile(r.path, file::kMaxInputBytes, bytes, &reason), r.status)
            << r.name;
        EXPECT_EQ(reason, r.reason) << r.name;
        EXPECT_TRUE(bytes.empty()) << r.name;
        file::CReadBuffer buffer;
        buffer.Append("stale", 5);
        reason.clear();
        EXPECT_EQ(file::ReadRegularFile(r.path, file::kMaxInputBytes, buffer, &reason), r.status)
            << r.name;
        EXPECT_EQ(reason, r.reason) << r.name;
        EXPECT_EQ(buffer.size(), 0u) << r.name;
    }
}

TEST(InputFile, UnreadableFileSaysPermissionDenied) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    TempDir dir;
    const std::string path = dir / "secret";
    WriteBytes(path, "x");
    ::chmod(path.c_str(), 0);
    std::string bytes, reason;
    EXPECT_EQ(file::ReadRegularFile(path, 100, bytes, &reason), file::ReadStatus::Failed);
    EXPECT_EQ(reason, "permission denied");
}

TEST(InputFile, ReadsARegularFileWholeUpToTheBound) {
    TempDir dir;
    const std::string path = dir / "f";
    std::string content(200000, 'a');
    content[199999] = '\0'; // binary bytes pass unchanged
    WriteBytes(path, content);
    std::string bytes, reason;
    ASSERT_EQ(file::ReadRegularFile(path, content.size(), bytes, &reason), file::ReadStatus::Ok)
        << reason;
    EXPECT_EQ(bytes, content);
    EXPECT_EQ(file::ReadRegularFile(path, content.size() - 1, bytes, &reason),
              file::ReadStatus::Failed);
    EXPECT_EQ(reason, "larger than the 199999 bytes limit");
    WriteBytes(path, "");
    EXPECT_EQ(file::ReadRegularFile(path, 10, bytes), file::ReadStatus::Ok);
    EXPECT_TRUE(bytes.empty());
}

TEST(InputFile, AnUnzeroedBufferTakesLargeFilesInSharesAndKeepsTheBound) {
    TempDir dir;
    const std::string path = dir / "big";
    // Large enough to be read in shares; every byte tells its place. Both
    // the editor's one thread and the batch programs' shares are checked.
    std::string content((std::size_t(20) << 20) + 12345, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>((i * 131) ^ (i >> 13));
    WriteBytes(path, content);
    file::CReadBuffer bytes;
    std::string reason;
    for (int allowed : {1, 4}) {
        CAllowedWorkers workers(allowed);
        ASSERT_EQ(file::ReadRegularFile(path, content.size(), bytes, &reason), file::ReadStatus::Ok)
            << reason;
        EXPECT_TRUE(bytes.View() == content) << "the bytes read differ, workers " << allowed;
        EXPECT_EQ(file::ReadRegularFile(path, content.size() - 1, bytes, &reason),
                  file::ReadStatus::Failed);
        EXPECT_EQ(reason, "larger than the 20983864 bytes limit");
        EXPECT_EQ(bytes.size(), 0u);
    }
    WriteBytes(path, "");
    EXPECT_EQ(file::ReadRegularFile(path, 10, bytes), file::ReadStatus::Ok);
    EXPECT_EQ(bytes.size(), 0u);
    // A file that says it is empty and is not: read on to its end.
    ASSERT_EQ(file::ReadRegularFile("/proc/self/status", 1 << 20, bytes), file::ReadStatus::Ok);
    EXPECT_NE(bytes.View().find("Name:"), std::string_view::npos);
}

TEST(InputFile, StandardInputIsBoundedToo) {
    // The reader gives up early; the writer must see EPIPE, not die of it.
    const auto oldPipe = std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // More than the bound arrives through a pipe, whose size nobody knows
    // in advance: the read stops one byte past the bound and fails.
    std::thread writer([w = fds[1]] {
        const std::string chunk(4096, 'z');
        for (int i = 0; i < 64; ++i)
            if (::write(w, chunk.data(), chunk.size()) < 0) break;
        ::close(w);
    });
    std::string bytes, reason;
    EXPECT_FALSE(file::ReadDescriptor(fds[0], 100000, bytes, &reason));
    EXPECT_EQ(reason, "larger than the 100000 bytes limit");
    EXPECT_TRUE(bytes.empty());
    ::close(fds[0]);
    writer.join();

    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], "hello", 5), 5);
    ::close(fds[1]);
    EXPECT_TRUE(file::ReadDescriptor(fds[0], 5, bytes, &reason)) << reason;
    EXPECT_EQ(bytes, "hello");
    ::close(fds[0]);
    std::signal(SIGPIPE, oldPipe);
}

TEST(InputFile, DashMeansStandardInputOnlyThroughItsOwnCall) {
    TempDir dir;
    // Not standard input: a file that happens to be called "-" elsewhere is
    // still found by its path.
    WriteBytes(dir / "-", "dash");
    std::string bytes;
    EXPECT_EQ(file::ReadInputOrStdin(dir / "-", 100, bytes), file::ReadStatus::Ok);
    EXPECT_EQ(bytes, "dash");
}
