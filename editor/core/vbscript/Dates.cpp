#include "Dates.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "Convert.h"
#include "Utf.h"
#include "VbError.h"

namespace vbs {

namespace {

const char* const kMonths[] = {"january",   "february", "march",    "april",
                               "may",       "june",     "july",     "august",
                               "september", "october",  "november", "december"};

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A month's name, whole or cut to three letters or more.
int MonthOfWord(const std::u16string& word) {
    if (word.size() < 3) return 0;
    for (int m = 0; m < 12; ++m) {
        const std::string full = kMonths[m];
        if (word.size() > full.size()) continue;
        bool prefix = true;
        for (std::size_t i = 0; i < word.size(); ++i)
            prefix = prefix && word[i] == static_cast<char16_t>(full[i]);
        if (prefix) return m + 1;
    }
    return 0;
}

long CurrentYear() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_year + 1900;
}

long FullYear(long year, int digits) {
    if (digits <= 2 && year < 100) return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

std::u16string Ascii(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

} // namespace

int DaysInMonth(long year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
    return kDays[(month - 1) % 12];
}

bool ParseDateText(std::u16string_view text, double& serial, bool literal) {
    std::vector<long> nums;
    std::vector<int> digits;
    int namedMonth = 0, ampm = 0; // ampm: 1 morning, 2 afternoon
    bool hasTime = false;
    long hour = 0, minute = 0;
    double second = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    const auto readNumber = [&](long& value, int& count) {
        value = 0, count = 0;
        while (i < n && IsDigit(text[i]) && count < 9)
            value = value * 10 + (text[i++] - u'0'), ++count;
        return count > 0 && !(i < n && IsDigit(text[i]));
    };
    while (i < n) {
        const char16_t c = text[i];
        if (c == u' ' || c == u'\t' || c == u',') {
            ++i;
        } else if (IsDigit(c)) {
            long v;
            int count;
            if (!readNumber(v, count)) return false;
            if (i < n && text[i] == u':') {
                if (hasTime) return false;
                hasTime = true;
                hour = v;
                ++i;
                if (!readNumber(minute, count)) return false;
                if (i < n && text[i] == u':') {
                    ++i;
                    long s;
                    if (!readNumber(s, count)) return false;
                    second = static_cast<double>(s);
                }
            } else {
                nums.push_back(v);
                digits.push_back(count);
            }
        } else if (IsLetter(c)) {
            std::u16string word;
            while (i < n && IsLetter(text[i]))
                word.push_back(text[i++]);
            word = AsciiLower(word);
            if (word == u"am" || word == u"a") {
                if (ampm) return false;
                ampm = 1;
            } else if (word == u"pm" || word == u"p") {
                if (ampm) return false;
                ampm = 2;
            } else if (const int m = MonthOfWord(word); m && !namedMonth) {
                namedMonth = m;
            } else {
                return false;
            }
        } else if (text.substr(i, 2) == u"上午" || text.substr(i, 2) == u"下午") {
            if (ampm) return false;
            ampm = text[i] == u'上' ? 1 : 2;
            i += 2;
        } else if (c == u'/' || c == u'-' || c == u'.' || c == u'年' || c == u'月' || c == u'日') {
            ++i;
        } else {
            return false;
        }
    }
    if (ampm) {
        if (!hasTime || hour < 1 || hour > 12) return false;
        if (ampm == 2 && hour < 12) hour += 12;
        if (ampm == 1 && hour == 12) hour = 0;
    }
    if (hour > 23 || minute > 59 || second > 59) return false;
    long year = 0;
    int month = 0, day = 0;
    const auto isYear = [&](std::size_t k) { return digits[k] >= 3 || nums[k] > 31; };
    if (namedMonth) {
        month = namedMonth;
        if (nums.size() == 2) {
            const std::size_t y = isYear(0) ? 0 : 1;
            year = FullYear(nums[y], digits[y]);
            day = static_cast<int>(nums[1 - y]);
        } else if (nums.size() == 1) {
            if (isYear(0))
                year = FullYear(nums[0], digits[0]), day = 1;
            else
                year = CurrentYear(), day = static_cast<int>(nums[0]);
        } else {
            return false;
        }
    } else if (nums.size() == 3) {
        if (isYear(0)) {
            year = FullYear(nums[0], digits[0]);
            month = static_cast<int>(nums[1]), day = static_cast<int>(nums[2]);
        } else {
            month = static_cast<int>(nums[0]), day = static_cast<int>(nums[1]);
            year = FullYear(nums[2], digits[2]);
            if (!literal && month > 12 && day <= 12) std::swap(month, day);
        }
    } else if (nums.size() == 2) {
        if (isYear(0)) {
            year = FullYear(nums[0], digits[0]);
            month = static_cast<int>(nums[1]), day = 1;
        } else {
            year = CurrentYear();
            month = static_cast<int>(nums[0]), day = static_cast<int>(nums[1]);
            if (month > 12 && day <= 12) std::swap(month, day);
        }
    } else if (!nums.empty() || !hasTime) {
        return false;
    }
    const double time = (hour * 3600 + minute * 60 + second) / 86400.0;
    if (!month) {
        serial = time;
        return true;
    }
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return false;
    serial = DateSerial(static_cast<int>(year), month, day, 0, 0, 0);
    // Before 1899-12-30 the time still counts forwards from midnight.
    serial = serial < 0 ? serial - time : serial + time;
    return true;
}

std::u16string LongDateText(double serial) {
    const CDateParts p = SplitDate(serial);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld", p.year);
    return Ascii(buf) + u"年" + Ascii(std::to_string(p.month)) + u"月" +
           Ascii(std::to_string(p.day)) + u"日";
}

std::u16string ShortDateText(double serial) {
    const CDateParts p = SplitDate(serial);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%ld/%d/%d", p.year, p.month, p.day);
    return Ascii(buf);
}

std::u16string LongTimeText(double serial) {
    const CDateParts p = SplitDate(serial);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", p.hour, p.minute, p.second);
    return Ascii(buf);
}

std::u16string ShortTimeText(double serial) {
    const CDateParts p = SplitDate(serial);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", p.hour, p.minute);
    return Ascii(buf);
}

double ToDateSerial(const CVariant& in) {
    CVariant held;
    const CVariant& v = ValueOf(in, held);
    if (v.IsNull()) throw CVbError::Runtime(err::kInvalidNull);
    if (v.IsString()) {
        double serial = 0;
        if (ParseDateText(v.StrValue(), serial, false)) return serial;
        if (ParseNumber(v.StrValue(), serial)) return serial;
        throw CVbError::Runtime(err::kTypeMismatch);
    }
    return ToDouble(v);
}

} // namespace vbs
