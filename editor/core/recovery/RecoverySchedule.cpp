#include "recovery/RecoverySchedule.h"

#include <algorithm>

void CRecoverySchedule::SetInterval(Ms interval) {
    interval_ = std::max<Ms>(interval, 1);
    quiet_ = std::min(kQuietDelay, interval_);
}

void CRecoverySchedule::Changed(Ms now) {
    if (!pending_) firstChange_ = now;
    pending_ = true;
    lastChange_ = now;
}

CRecoverySchedule::Ms CRecoverySchedule::Due() const {
    const Ms wanted = std::min(lastChange_ + quiet_, firstChange_ + interval_);
    return copiedOnce_ ? std::max(wanted, lastCopy_ + interval_) : wanted;
}

void CRecoverySchedule::Copied(Ms now) {
    pending_ = false;
    copiedOnce_ = true;
    lastCopy_ = now;
}
