#include "frame/FramePlacement.h"

#include <QByteArray>
#include <QMainWindow>

#include "frame/FrameHost.h"

namespace {
constexpr const char* kStateKey = "State";
constexpr const char* kBarStateKey = "BarState";

std::string ToBytes(const QByteArray& a) {
    return std::string(a.constData(), a.size());
}
QByteArray FromBytes(const std::string& s) {
    return QByteArray(s.data(), int(s.size()));
}

void PutInt32(std::string& out, int value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(char((unsigned(value) >> (8 * i)) & 0xFF));
}
int GetInt32(const std::string& in) {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i)
        v |= unsigned(static_cast<unsigned char>(in[i])) << (8 * i);
    return int(v);
}
} // namespace

void CFramePlacement::Save() {
    if (window_.isMinimized()) return;
    std::string state;
    PutInt32(state, window_.isMaximized() ? kShowMaximized : kShowNormal);
    state += ToBytes(window_.saveGeometry());
    settings_.WriteProfileBinary(frame_names::kAppName, kStateKey, state);
}

void CFramePlacement::SaveBars() {
    settings_.WriteProfileBinary(frame_names::kBarProfile, kBarStateKey,
                                 ToBytes(window_.saveState(kBarStateVersion)));
}

int CFramePlacement::RestoreGeometry() {
    const auto state = settings_.GetProfileBinary(frame_names::kAppName, kStateKey);
    if (!state || state->size() <= 4 || GetInt32(*state) == 0) return kShowNormal;
    window_.restoreGeometry(FromBytes(state->substr(4)));
    return GetInt32(*state);
}

void CFramePlacement::RestoreBars() {
    if (const auto bars = settings_.GetProfileBinary(frame_names::kBarProfile, kBarStateKey))
        window_.restoreState(FromBytes(*bars), kBarStateVersion);
}
