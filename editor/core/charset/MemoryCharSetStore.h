// A character-set file held in memory: for a frame without a file of its
// own, and for tests.
#pragma once

#include "charset/ICharSetStore.h"

class CMemoryCharSetStore : public ICharSetStore {
  public:
    profile::CProfile ReadCharSets() const override { return file_; }
    bool WriteCharSets(const std::function<void(profile::CProfile&)>& change) override {
        if (failWrites) return false;
        change(file_);
        ++writes;
        return true;
    }
    profile::CProfile& File() { return file_; }

    bool failWrites = false;
    int writes = 0;

  private:
    profile::CProfile file_;
};
