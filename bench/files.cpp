// The file layer against the bare system calls and a memcpy of the same
// bytes: a bounded read of a regular file, and an atomic save (unnamed
// temporary file, sync, link, rename) against a plain write and sync.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "file/FileLimits.h"
#include "file/InputFile.h"
#include "file/OutputFile.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        char name[] = "/tmp/bench-files-XXXXXX";
        return std::string(::mkdtemp(name));
    }();
    return folder;
}

const std::string& Bytes(std::size_t size) {
    static std::string bytes;
    if (bytes.size() != size) {
        bytes.assign(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>('A' + i * 7 % 26);
    }
    return bytes;
}

std::string FileOf(std::size_t size) {
    const std::string path = Folder() + "/in-" + std::to_string(size);
    if (::access(path.c_str(), F_OK) != 0) file::WriteWholeFile(path, Bytes(size));
    return path;
}

void BM_Memcpy(benchmark::State& state) {
    const std::string& src = Bytes(static_cast<std::size_t>(state.range(0)));
    std::string dst(src.size(), '\0');
    for (auto _ : state) {
        std::memcpy(&dst[0], src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_ReadRegularFile(benchmark::State& state) {
    const std::string path = FileOf(static_cast<std::size_t>(state.range(0)));
    std::string bytes;
    for (auto _ : state) {
        if (file::ReadRegularFile(path, file::kMaxInputBytes, bytes) != file::ReadStatus::Ok)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_PlainWriteAndSync(benchmark::State& state) {
    const std::string& bytes = Bytes(static_cast<std::size_t>(state.range(0)));
    const std::string path = Folder() + "/plain";
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            state.SkipWithError("write failed");
        ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_AtomicSave(benchmark::State& state) {
    const std::string& bytes = Bytes(static_cast<std::size_t>(state.range(0)));
    const std::string path = Folder() + "/atomic";
    for (auto _ : state)
        if (!file::WriteWholeFile(path, bytes)) state.SkipWithError("save failed");
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_Memcpy)->Arg(64 << 10)->Arg(16 << 20);
BENCHMARK(BM_ReadRegularFile)->Arg(64 << 10)->Arg(16 << 20);
BENCHMARK(BM_PlainWriteAndSync)->Arg(64 << 10)->Arg(16 << 20);
BENCHMARK(BM_AtomicSave)->Arg(64 << 10)->Arg(16 << 20);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::system(("rm -rf '" + Folder() + "'").c_str());
    return 0;
}
