#include "shell/RangeSpinBox.h"

#include <algorithm>

namespace {
// What typing accepts: wide enough for any mistake a range message answers.
constexpr int kTypedLimit = 99999999;
} // namespace

CRangeSpinBox::CRangeSpinBox(int low, int high, QWidget* parent)
    : QSpinBox(parent), low_(low), high_(high) {
    setRange(-kTypedLimit, kTypedLimit);
    setValue(low);
}

void CRangeSpinBox::stepBy(int steps) {
    setValue(std::clamp(value() + steps, low_, high_));
    selectAll();
}

QAbstractSpinBox::StepEnabled CRangeSpinBox::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (value() < high_) enabled |= StepUpEnabled;
    if (value() > low_) enabled |= StepDownEnabled;
    return enabled;
}
