// Raises the worker allowance for one test, as the batch programs do at
// start-up, and puts the editor's one thread back afterwards.
#pragma once

#include "workers/Workers.h"

class CAllowedWorkers {
  public:
    explicit CAllowedWorkers(int n) { workers::Allow(n); }
    ~CAllowedWorkers() { workers::Allow(1); }
    CAllowedWorkers(const CAllowedWorkers&) = delete;
    CAllowedWorkers& operator=(const CAllowedWorkers&) = delete;
};
