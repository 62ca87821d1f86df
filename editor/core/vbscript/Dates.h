// Date text as VBScript reads it (CDate, IsDate, DateValue, date literals)
// and writes it in the Chinese (PRC) locale the editor runs in.
#pragma once

#include <string>
#include <string_view>

namespace vbs {

// Reads "2024-01-15", "2024/1/15", "1/15/2024", "2024年1月15日",
// "January 15, 2024", "15 Jan 2024" and the like, with or without a time
// ("10:30", "10:30:15 PM", "下午 3:05"), or a time alone. `literal` reads
// month/day/year for three numbers as #1/2/2024# does; text (CDate) takes
// the day first when the month cannot be one. False when it is no date.
bool ParseDateText(std::u16string_view text, double& serial, bool literal);

// "2024年1月15日", the locale's long date.
std::u16string LongDateText(double serial);
// "2024/1/15", the short date.
std::u16string ShortDateText(double serial);
// "10:30:00" (long time) and "10:30" (short time).
std::u16string LongTimeText(double serial);
std::u16string ShortTimeText(double serial);

int DaysInMonth(long year, int month);

class CVariant;
// The serial number of a value used as a date: dates and numbers as they
// are, date text as CDate reads it. Throws Type mismatch for other text.
double ToDateSerial(const CVariant& v);

} // namespace vbs
