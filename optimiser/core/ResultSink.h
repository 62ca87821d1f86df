// Where a command-line result goes, a piece at a time, so that a converter can
// hand over its output in cache-sized pieces instead of building it whole.
// A file is saved atomically: the target is replaced only when Finish
// succeeds, and a sink given up leaves it as it was. A stream (standard
// output) takes the pieces as they come.
#pragma once

#include "file/OutputFile.h"

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace slim {

class IResultSink {
  public:
    virtual ~IResultSink() = default;
    // False once anything failed; Finish then says why.
    virtual bool Write(std::string_view bytes) = 0;
    // Completes the result; false with the reason when a write or the save failed.
    virtual bool Finish(std::string& reason) = 0;
    // Gives the result up: a file target stays untouched.
    virtual void Abandon() = 0;
};

// The file at `path`, saved as file::COutputFile saves; nullptr with the
// reason when it cannot be written.
std::unique_ptr<IResultSink> OpenFileSink(const std::string& path, std::string& reason);
// A stream, flushed by Finish.
std::unique_ptr<IResultSink> MakeStreamSink(std::ostream& out);

} // namespace slim
