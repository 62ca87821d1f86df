// When the next recovery copy is due, on times in milliseconds the caller
// supplies: a few seconds after the last change (the quiet delay), and no
// later than the interval after the first change not yet copied, so steady
// typing is copied too; and never sooner than the interval after the last
// copy began, so a large document is not rewritten every few seconds.
#pragma once

#include <cstdint>

class CRecoverySchedule {
  public:
    using Ms = std::int64_t;
    static constexpr Ms kQuietDelay = 3000;

    explicit CRecoverySchedule(Ms interval = 30000) { SetInterval(interval); }
    // At least 1 ms; the quiet delay is never longer than the interval.
    void SetInterval(Ms interval);
    Ms Interval() const { return interval_; }

    void Changed(Ms now);
    bool Pending() const { return pending_; }
    // When the pending changes are to be copied; meaningless without any.
    Ms Due() const;
    // A copy was taken at `now`: what changed before is in it.
    void Copied(Ms now);
    // Saved or discarded: nothing is pending, and the next change starts afresh.
    void Clear() { pending_ = false; }

  private:
    Ms interval_ = 30000;
    Ms quiet_ = kQuietDelay;
    bool pending_ = false;
    Ms firstChange_ = 0, lastChange_ = 0;
    bool copiedOnce_ = false;
    Ms lastCopy_ = 0;
};
