#include "VbEngine.h"

#include "Parser.h"
#include "Utf.h"
#include "gbk/Gbk.h"

namespace vbs {

CVbEngine::CVbEngine() {
    interp_.SetInterruptFlag(&interrupt_);
}

void CVbEngine::AddNamedItem(const std::u16string& name, std::shared_ptr<IHostObject> object,
                             bool globalMembers) {
    interp_.AddNamedItem(name, std::move(object), globalMembers);
}

void CVbEngine::AddConstant(const std::u16string& name, const CVariant& value) {
    interp_.AddConstant(name, value);
}

void CVbEngine::Report(const CVbError& e) {
    if (onError_) onError_(e);
}

bool CVbEngine::Parse(std::u16string_view source, int firstLine) {
    try {
        pending_.emplace_back(CParser::Parse(source), firstLine - 1);
        return true;
    } catch (CVbError& e) {
        e.line += firstLine - 1;
        Report(e);
        return false;
    }
}

bool CVbEngine::ParseCp936(std::string_view source, int firstLine) {
    return Parse(gbk::ToUtf16(source), firstLine);
}

void CVbEngine::Enter() {
    // An interrupt stops the code running when it comes; a late one, after
    // that code has returned, must not stop the next handler.
    if (depth_ == 0 && !resetPending_) interrupt_.store(false);
    ++depth_;
    if (onEnter_) onEnter_();
}

void CVbEngine::Leave() {
    if (onLeave_) onLeave_();
    if (--depth_ == 0 && resetPending_) {
        resetPending_ = false;
        Reset();
    }
}

bool CVbEngine::Run() {
    Enter();
    bool ok = true;
    auto queued = std::move(pending_);
    pending_.clear();
    for (auto& [program, offset] : queued) {
        try {
            lineOffset_ = offset;
            interp_.Run(std::move(program));
        } catch (CVbError& e) {
            e.line += offset;
            Report(e);
            ok = false;
            if (e.stopped) break;
        }
    }
    Leave();
    return ok;
}

bool CVbEngine::HasHandler(const std::u16string& item, const std::u16string& event) const {
    return interp_.HasProcedure(item + u"_" + event);
}

bool CVbEngine::FireEvent(const std::u16string& item, const std::u16string& event,
                          const std::vector<CVariant>& args) {
    const std::u16string name = item + u"_" + event;
    if (resetPending_ || !interp_.HasProcedure(name)) return false;
    Enter();
    bool ok = true;
    try {
        interp_.CallProcedure(name, args);
    } catch (CVbError& e) {
        e.line += lineOffset_;
        Report(e);
        ok = false;
    }
    Leave();
    return ok;
}

void CVbEngine::Reset() {
    if (depth_ > 0) {
        resetPending_ = true;
        Interrupt();
        return;
    }
    interp_.Reset();
    interp_.ClearNamedItems();
    pending_.clear();
    lineOffset_ = 0;
}

} // namespace vbs
