// Parses and runs the input as a VBScript program with a bounded number of
// steps, message boxes and input boxes answered at once and one host object
// to call. Any
// run-time error is fine; a crash, a leak or undefined behaviour is not, and
// the engine must run a small script afterwards as if nothing had happened.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "vbscript/HostObject.h"
#include "vbscript/Utf.h"
#include "vbscript/VbEngine.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// Answers every member: properties keep what was last set, methods echo
// their first argument.
class CEchoObject : public vbs::IHostObject {
  public:
    bool GetProperty(const std::u16string& name, vbs::CVariant& value) override {
        if (name.empty()) return false;
        value = last_;
        return true;
    }
    bool SetProperty(const std::u16string&, const vbs::CVariant& value) override {
        last_ = value;
        return true;
    }
    bool CallMethod(const std::u16string& name, const std::vector<vbs::CVariant>& args,
                    vbs::CVariant& result) override {
        if (name.empty()) return false;
        result = args.empty() ? vbs::CVariant() : args[0];
        return true;
    }

  private:
    vbs::CVariant last_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0; // long inputs only slow the search down
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vbs::CVbEngine engine;
    int reported = 0;
    engine.SetErrorHandler([&reported](const vbs::CVbError& e) {
        Check(!e.description.empty());
        ++reported;
    });
    engine.SetMessageBox([](const std::u16string&, const std::u16string&, int) { return 6; });
    // InputBox: OK on what the field holds.
    engine.Interpreter().SetInputBox(
        [](const vbs::InputBoxAsk& ask) -> std::optional<std::u16string> { return ask.defaultText; });
    engine.AddNamedItem(u"Window", std::make_shared<CEchoObject>(), true);
    engine.Interpreter().SetStepLimit(20000);
    if (engine.Parse(vbs::Utf8ToUtf16(bytes))) {
        engine.Run();
        engine.FireEvent(u"Window", u"OnTimeout", {vbs::CVariant::Long(1)});
    }
    Check(reported <= 2);

    engine.Reset();
    engine.Interpreter().SetStepLimit(0);
    reported = 0;
    Check(engine.Parse(u"x = 1 + 1") && engine.Run() && reported == 0);
    vbs::CVariant x;
    Check(engine.Interpreter().GlobalValue(u"x", x) && x.IntValue() == 2);
    return 0;
}
