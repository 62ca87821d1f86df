#include "Builtins.h"

#include <unordered_map>

namespace vbs {

namespace {

const std::unordered_map<std::u16string, CBuiltin>& Table() {
    static const auto table = [] {
        std::unordered_map<std::u16string, CBuiltin> t;
        for (auto group :
             {builtins::TextFunctions, builtins::NumberFunctions, builtins::ValueFunctions,
              builtins::DateFunctions, builtins::MoreFunctions, builtins::HostFunctions})
            for (const CBuiltin& b : group())
                t.emplace(b.name, b);
        return t;
    }();
    return table;
}

const std::unordered_map<std::u16string, CVariant>& Constants() {
    static const auto table = [] {
        std::unordered_map<std::u16string, CVariant> t;
        const auto text = [&t](const char16_t* name, std::u16string value) {
            t.emplace(name, CVariant::Str(std::move(value)));
        };
        const auto number = [&t](const char16_t* name, std::int32_t value) {
            t.emplace(name, value >= -32768 && value <= 32767 ? CVariant::Int(value)
                                                              : CVariant::Long(value));
        };
        text(u"vbcrlf", u"\r\n");
        text(u"vbnewline", u"\r\n");
        text(u"vbcr", u"\r");
        text(u"vblf", u"\n");
        text(u"vbtab", u"\t");
        text(u"vbnullstring", u"");
        text(u"vbnullchar", std::u16string(1, u'\0'));
        text(u"vbformfeed", u"\f");
        text(u"vbverticaltab", u"\v");
        // MsgBox buttons, icons, default buttons and answers.
        const std::pair<const char16_t*, std::int32_t> numbers[] = {
            {u"vbokonly", 0},
            {u"vbokcancel", 1},
            {u"vbabortretryignore", 2},
            {u"vbyesnocancel", 3},
            {u"vbyesno", 4},
            {u"vbretrycancel", 5},
            {u"vbcritical", 16},
            {u"vbquestion", 32},
            {u"vbexclamation", 48},
            {u"vbinformation", 64},
            {u"vbdefaultbutton1", 0},
            {u"vbdefaultbutton2", 256},
            {u"vbdefaultbutton3", 512},
            {u"vbdefaultbutton4", 768},
            {u"vbapplicationmodal", 0},
            {u"vbsystemmodal", 4096},
            {u"vbok", 1},
            {u"vbcancel", 2},
            {u"vbabort", 3},
            {u"vbretry", 4},
            {u"vbignore", 5},
            {u"vbyes", 6},
            {u"vbno", 7},
            // Comparison modes and VarType answers.
            {u"vbbinarycompare", 0},
            {u"vbtextcompare", 1},
            {u"vbempty", 0},
            {u"vbnull", 1},
            {u"vbinteger", 2},
            {u"vblong", 3},
            {u"vbsingle", 4},
            {u"vbdouble", 5},
            {u"vbcurrency", 6},
            {u"vbdate", 7},
            {u"vbstring", 8},
            {u"vbobject", 9},
            {u"vberror", 10},
            {u"vbboolean", 11},
            {u"vbvariant", 12},
            {u"vbbyte", 17},
            {u"vbarray", 8192},
            {u"vbusesystemdefault", -2},
            {u"vbtrue", -1},
            {u"vbfalse", 0},
            {u"vbobjecterror", -2147221504},
            // Days of the week, first weeks of the year, FormatDateTime's forms.
            {u"vbusesystemdayofweek", 0},
            {u"vbsunday", 1},
            {u"vbmonday", 2},
            {u"vbtuesday", 3},
            {u"vbwednesday", 4},
            {u"vbthursday", 5},
            {u"vbfriday", 6},
            {u"vbsaturday", 7},
            {u"vbfirstjan1", 1},
            {u"vbfirstfourdays", 2},
            {u"vbfirstfullweek", 3},
            {u"vbgeneraldate", 0},
            {u"vblongdate", 1},
            {u"vbshortdate", 2},
            {u"vblongtime", 3},
            {u"vbshorttime", 4},
            {u"vbdecimal", 14},
            // Colours, which some scripts pass to the object model.
            {u"vbblack", 0},
            {u"vbred", 0xFF},
            {u"vbgreen", 0xFF00},
            {u"vbyellow", 0xFFFF},
            {u"vbblue", 0xFF0000},
            {u"vbmagenta", 0xFF00FF},
            {u"vbcyan", 0xFFFF00},
            {u"vbwhite", 0xFFFFFF},
        };
        for (const auto& [name, value] : numbers)
            number(name, value);
        return t;
    }();
    return table;
}

} // namespace

const CBuiltin* FindBuiltin(const std::u16string& name) {
    const auto& t = Table();
    const auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

const CVariant* FindBuiltinConstant(const std::u16string& name) {
    const auto& t = Constants();
    const auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

} // namespace vbs
