// Runs VBScript text in a fresh engine and collects what it did: the value
// of a variable, the errors reported, the message boxes and input boxes
// asked (answered from queues the test fills).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "vbscript/Convert.h"
#include "vbscript/HostObject.h"
#include "vbscript/Utf.h"
#include "vbscript/VbEngine.h"

namespace vbstest {

struct Box {
    std::string text, title;
    int flags = 0;
};

// "Kind text": the kind as TypeName says it and the value as CStr makes it;
// arrays list their elements.
inline std::string Describe(const vbs::CVariant& v) {
    using vbs::VarKind;
    switch (v.Kind()) {
    case VarKind::Empty:
        return "Empty";
    case VarKind::Null:
        return "Null";
    case VarKind::Object:
        return v.ObjValue() ? "Object" : "Nothing";
    case VarKind::Array: {
        std::string out = "Array(";
        bool first = true;
        for (const vbs::CVariant& item : v.ArrValue()->items) {
            out += first ? "" : ",";
            out += Describe(item);
            first = false;
        }
        return out + ")";
    }
    default:
        break;
    }
    static const char* const kNames[] = {"",     "",       "Boolean", "Integer",
                                         "Long", "Double", "Date",    "String"};
    return std::string(kNames[static_cast<int>(v.Kind())]) + " " + vbs::Utf16ToUtf8(vbs::ToText(v));
}

class Harness {
  public:
    Harness() {
        engine.SetErrorHandler([this](const vbs::CVbError& e) { errors.push_back(e); });
        engine.SetMessageBox(
            [this](const std::u16string& text, const std::u16string& title, int flags) {
                boxes.push_back({vbs::Utf16ToUtf8(text), vbs::Utf16ToUtf8(title), flags});
                if (answers.empty()) return 1;
                const int a = answers.front();
                answers.pop_front();
                return a;
            });
        engine.Interpreter().SetInputBox([this](const vbs::InputBoxAsk& ask) {
            inputs.push_back(ask);
            std::optional<std::u16string> typed;
            if (!typedAnswers.empty()) {
                typed = typedAnswers.front();
                typedAnswers.pop_front();
            }
            return typed;
        });
    }

    // Parses and runs; true when no error was reported.
    bool Run(const std::string& utf8) {
        const std::size_t before = errors.size();
        if (engine.Parse(vbs::Utf8ToUtf16(utf8))) engine.Run();
        return errors.size() == before;
    }

    // The described value of a top-level variable, or "<unset>".
    std::string Value(const std::string& name) {
        vbs::CVariant v;
        if (!engine.Interpreter().GlobalValue(vbs::Utf8ToUtf16(name), v)) return "<unset>";
        return Describe(v);
    }

    // The text of a variable, for results that are plain strings.
    std::string Text(const std::string& name) {
        vbs::CVariant v;
        if (!engine.Interpreter().GlobalValue(vbs::Utf8ToUtf16(name), v)) return "<unset>";
        return vbs::Utf16ToUtf8(vbs::ToText(v));
    }

    // "number line" of the last error, or "none".
    std::string LastError() const {
        if (errors.empty()) return "none";
        return std::to_string(errors.back().number) + " line " + std::to_string(errors.back().line);
    }

    vbs::CVbEngine engine;
    std::vector<vbs::CVbError> errors;
    std::vector<Box> boxes;
    std::deque<int> answers;
    // InputBox: what it asked, and what the user types (none is Cancel; an
    // empty queue answers Cancel).
    std::vector<vbs::InputBoxAsk> inputs;
    std::deque<std::optional<std::u16string>> typedAnswers;
};

} // namespace vbstest
