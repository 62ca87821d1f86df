// A fresh folder under /tmp for one test, removed with everything in it.
#pragma once

#include <cstdlib>
#include <string>
#include <unistd.h>

class ScratchFolder {
  public:
    ScratchFolder() {
        char name[] = "/tmp/cellscribe-programs-XXXXXX";
        path_ = ::mkdtemp(name);
    }
    ~ScratchFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};
