#include "RegExp.h"

#include <pthread.h>

#include <exception>
#include <functional>
#include <regex>

#include "Collection.h"
#include "Convert.h"
#include "Utf.h"
#include "VbError.h"

namespace vbs {

namespace {

using Args = std::vector<CVariant>;

// The standard library's matcher recurses once per character it matches;
// long texts get a thread with a stack big enough for them. The stack is
// only reserved: pages are used as the recursion reaches them. How much
// stack a character takes grows with the pattern's groups, alternatives
// and repeats (measured: 320 bytes for ".*", 750 for "^(a|b)*$", 1100 for
// "^((a|b)(c|d)?|x)*$"); a text longer than the stack can hold for the
// pattern is refused with "Out of stack space" rather than crashing.
constexpr std::size_t kInlineLength = 1000;
constexpr std::size_t kBigStack = std::size_t{1024} << 20;
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kBytesPerStep = 1200; // sanitizer builds take about three times the stack
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::size_t kBytesPerStep = 1200;
#else
constexpr std::size_t kBytesPerStep = 400;
#endif
#else
constexpr std::size_t kBytesPerStep = 400;
#endif
constexpr std::size_t kMaxPattern = 32768;

void RunOnBigStack(const std::function<void()>& work) {
    struct Job {
        const std::function<void()>* work;
        std::exception_ptr error;
    } job{&work, nullptr};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kBigStack);
    pthread_t thread;
    const auto body = [](void* p) -> void* {
        auto* j = static_cast<Job*>(p);
        try {
            (*j->work)();
        } catch (...) {
            j->error = std::current_exception();
        }
        return nullptr;
    };
    const int failed = pthread_create(&thread, &attr, body, &job);
    pthread_attr_destroy(&attr);
    if (failed) throw CVbError::Runtime(err::kOutOfMemory);
    pthread_join(thread, nullptr);
    if (job.error) std::rethrow_exception(job.error);
}

void Guarded(std::size_t length, const std::function<void()>& work) {
    try {
        if (length <= kInlineLength)
            work();
        else
            RunOnBigStack(work);
    } catch (const std::regex_error& e) {
        switch (e.code()) {
        case std::regex_constants::error_complexity:
        case std::regex_constants::error_stack:
            throw CVbError::Runtime(err::kOutOfStack);
        case std::regex_constants::error_brack:
            throw CVbError::Runtime(err::kRegExpExpectedBracket);
        case std::regex_constants::error_paren:
            throw CVbError::Runtime(err::kRegExpExpectedParen);
        case std::regex_constants::error_range:
            throw CVbError::Runtime(err::kRegExpInvalidRange);
        case std::regex_constants::error_badrepeat:
            throw CVbError::Runtime(err::kRegExpUnexpectedQuantifier);
        default:
            throw CVbError::Runtime(err::kRegExpSyntax);
        }
    }
}

std::wstring Wide(const std::u16string& s) {
    return std::wstring(s.begin(), s.end());
}

std::u16string Narrow(const std::wstring& s) {
    std::u16string out;
    out.reserve(s.size());
    for (wchar_t c : s)
        out.push_back(static_cast<char16_t>(c));
    return out;
}

// A read-only list with Count and Item, Item its default member.
class CList : public IHostObject, public ICollectionObject {
  public:
    CList(std::u16string type, std::vector<CVariant> items)
        : type_(std::move(type)), items_(std::move(items)) {}
    std::u16string TypeName() const override { return type_; }
    std::vector<CVariant> Items() const override { return items_; }
    bool GetProperty(const std::u16string& name, CVariant& value) override {
        const std::u16string n = AsciiLower(name);
        if (n == u"count") {
            value = CVariant::Long(static_cast<std::int32_t>(items_.size()));
            return true;
        }
        return false;
    }
    bool SetProperty(const std::u16string&, const CVariant&) override { return false; }
    bool CallMethod(const std::u16string& name, const std::vector<CVariant>& args,
                    CVariant& result) override {
        const std::u16string n = AsciiLower(name);
        if (n == u"count" && args.empty()) return GetProperty(name, result);
        if ((n.empty() || n == u"item") && args.size() == 1) {
            const std::int32_t i = ToLong(args[0]);
            if (i < 0 || static_cast<std::size_t>(i) >= items_.size())
                throw CVbError::Runtime(err::kInvalidCall);
            result = items_[static_cast<std::size_t>(i)];
            return true;
        }
        return false;
    }

  private:
    std::u16string type_;
    std::vector<CVariant> items_;
};

class CMatch : public IHostObject {
  public:
    CMatch(std::u16string value, std::int32_t index, std::vector<CVariant> groups)
        : value_(std::move(value)), index_(index), groups_(std::move(groups)) {}
    std::u16string TypeName() const override { return u"IMatch2"; }
    bool GetProperty(const std::u16string& name, CVariant& value) override {
        const std::u16string n = AsciiLower(name);
        if (n.empty() || n == u"value")
            value = CVariant::Str(value_);
        else if (n == u"firstindex")
            value = CVariant::Long(index_);
        else if (n == u"length")
            value = CVariant::Long(static_cast<std::int32_t>(value_.size()));
        else if (n == u"submatches")
            value = CVariant::Obj(std::make_shared<CList>(u"ISubMatches", groups_));
        else
            return false;
        return true;
    }
    bool SetProperty(const std::u16string&, const CVariant&) override { return false; }
    bool CallMethod(const std::u16string& name, const std::vector<CVariant>& args,
                    CVariant& result) override {
        return args.empty() && GetProperty(name, result);
    }

  private:
    std::u16string value_;
    std::int32_t index_;
    std::vector<CVariant> groups_;
};

class CRegExp : public IHostObject {
  public:
    std::u16string TypeName() const override { return u"IRegExp2"; }
    bool GetProperty(const std::u16string& name, CVariant& value) override {
        const std::u16string n = AsciiLower(name);
        if (n == u"pattern")
            value = CVariant::Str(pattern_);
        else if (n == u"ignorecase")
            value = CVariant::Bool(ignoreCase_);
        else if (n == u"global")
            value = CVariant::Bool(global_);
        else if (n == u"multiline")
            value = CVariant::Bool(multiline_);
        else
            return false;
        return true;
    }
    bool SetProperty(const std::u16string& name, const CVariant& value) override {
        const std::u16string n = AsciiLower(name);
        if (n == u"pattern")
            pattern_ = ToText(value);
        else if (n == u"ignorecase")
            ignoreCase_ = ToBool(value);
        else if (n == u"global")
            global_ = ToBool(value);
        else if (n == u"multiline")
            multiline_ = ToBool(value);
        else
            return false;
        compiled_.reset();
        return true;
    }
    bool CallMethod(const std::u16string& name, const std::vector<CVariant>& args,
                    CVariant& result) override {
        const std::u16string n = AsciiLower(name);
        if (n == u"test") {
            Need(args, 1);
            result = Test(ToText(args[0]));
        } else if (n == u"execute") {
            Need(args, 1);
            result = Execute(ToText(args[0]));
        } else if (n == u"replace") {
            Need(args, 2);
            result = Replace(ToText(args[0]), ToText(args[1]));
        } else if (args.empty()) {
            return GetProperty(name, result);
        } else {
            return false;
        }
        return true;
    }

  private:
    static void Need(const Args& args, std::size_t n) {
        if (args.size() != n) throw CVbError::Runtime(err::kWrongArgCount);
    }

    // A quantifier with nothing before it: the library reports it as a
    // parenthesis fault; VBScript names it.
    static bool LoneQuantifier(const std::u16string& p) {
        bool inSet = false;
        char16_t before = u'|'; // the start counts as after an alternative
        for (std::size_t i = 0; i < p.size(); ++i) {
            const char16_t c = p[i];
            if (c == u'\\') {
                ++i;
                before = u'x';
                continue;
            }
            if (inSet) {
                inSet = c != u']';
                before = u'x';
                continue;
            }
            if ((c == u'*' || c == u'+' || (c == u'?' && before != u'(')) &&
                (before == u'|' || before == u'('))
                return true;
            if (c == u'[') inSet = true;
            before = c;
        }
        return false;
    }

    // The longest text the big stack holds a match of for this pattern.
    std::size_t MaxText() const {
        std::size_t steps = 2;
        for (char16_t c : pattern_)
            if (c == u'(' || c == u'|' || c == u'*' || c == u'+' || c == u'?' || c == u'{') ++steps;
        return kBigStack / (kBytesPerStep * steps);
    }

    void CheckText(const std::wstring& text) const {
        if (text.size() > MaxText()) throw CVbError::Runtime(err::kOutOfStack);
    }

    const std::wregex& Compiled() {
        if (compiled_) return *compiled_;
        if (pattern_.size() > kMaxPattern) throw CVbError::Runtime(err::kOutOfStack);
        if (LoneQuantifier(pattern_)) throw CVbError::Runtime(err::kRegExpUnexpectedQuantifier);
        auto flags = std::regex_constants::ECMAScript;
        if (ignoreCase_) flags |= std::regex_constants::icase;
        if (multiline_) flags |= std::regex_constants::multiline;
        // The pattern compiler recurses too: a deeply nested pattern gets the big stack.
        Guarded(pattern_.size() * 4,
                [&] { compiled_ = std::make_unique<std::wregex>(Wide(pattern_), flags); });
        return *compiled_;
    }

    CVariant Test(const std::u16string& text) {
        const std::wregex& re = Compiled();
        const std::wstring w = Wide(text);
        CheckText(w);
        bool found = false;
        Guarded(w.size(), [&] { found = std::regex_search(w, re); });
        return CVariant::Bool(found);
    }

    CVariant Execute(const std::u16string& text) {
        const std::wregex& re = Compiled();
        const std::wstring w = Wide(text);
        CheckText(w);
        std::vector<CVariant> matches;
        Guarded(w.size(), [&] {
            for (auto it = std::wsregex_iterator(w.begin(), w.end(), re);
                 it != std::wsregex_iterator(); ++it) {
                const std::wsmatch& m = *it;
                std::vector<CVariant> groups;
                for (std::size_t g = 1; g < m.size(); ++g)
                    groups.push_back(m[g].matched ? CVariant::Str(Narrow(m[g].str())) : CVariant());
                matches.push_back(CVariant::Obj(std::make_shared<CMatch>(
                    Narrow(m.str()), static_cast<std::int32_t>(m.position()), std::move(groups))));
                if (!global_) break;
            }
        });
        return CVariant::Obj(std::make_shared<CList>(u"IMatchCollection2", std::move(matches)));
    }

    CVariant Replace(const std::u16string& text, const std::u16string& with) {
        const std::wregex& re = Compiled();
        const std::wstring w = Wide(text), r = Wide(with);
        CheckText(w);
        std::wstring out;
        const auto flags = global_ ? std::regex_constants::format_default
                                   : std::regex_constants::format_first_only;
        Guarded(w.size(), [&] { out = std::regex_replace(w, re, r, flags); });
        return CVariant::Str(Narrow(out));
    }

    std::u16string pattern_;
    bool ignoreCase_ = false, global_ = false, multiline_ = false;
    std::unique_ptr<std::wregex> compiled_;
};

} // namespace

std::shared_ptr<IHostObject> MakeRegExp() {
    return std::make_shared<CRegExp>();
}

} // namespace vbs
