#include "ResultSink.h"

#include "file/FileReason.h"

#include <cerrno>

namespace slim {
namespace {

class CFileSink final : public IResultSink {
  public:
    bool Open(const std::string& path, std::string& reason) { return file_.Open(path, &reason); }
    bool Write(std::string_view bytes) override { return file_.Write(bytes); }
    bool Finish(std::string& reason) override { return file_.Commit(&reason); }
    void Abandon() override { file_.Abort(); }

  private:
    file::COutputFile file_;
};

class CStreamSink final : public IResultSink {
  public:
    explicit CStreamSink(std::ostream& out) : out_(out) {}
    bool Write(std::string_view bytes) override {
        if (!out_) return false;
        errno = 0;
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out_ && error_ == 0) error_ = errno;
        return bool(out_);
    }
    bool Finish(std::string& reason) override {
        if (out_) {
            errno = 0;
            out_.flush();
            if (!out_ && error_ == 0) error_ = errno;
        }
        if (out_) return true;
        reason = error_ != 0 ? file::ErrnoReason(error_) : "write error";
        return false;
    }
    void Abandon() override { out_.flush(); }

  private:
    std::ostream& out_;
    int error_ = 0;
};

} // namespace

std::unique_ptr<IResultSink> OpenFileSink(const std::string& path, std::string& reason) {
    auto sink = std::make_unique<CFileSink>();
    if (!sink->Open(path, reason)) return nullptr;
    return sink;
}

std::unique_ptr<IResultSink> MakeStreamSink(std::ostream& out) {
    return std::make_unique<CStreamSink>(out);
}

} // namespace slim
