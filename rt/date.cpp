/*
 * Turns dates into text and back through the date format setting, character by character: fieldOf
 * sorts each format character into a field, dateToText writes each run of one field with
 * zeroPadded, and textToDate gathers the text's three numbers and assigns them in the format's
 * field order. completedYear widens two-digit years using the epoch setting, and DATE and
 * timeOfDay read the local clock through localNow.
 */
#include "rt/date.h"

#include "rt/settings.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <vector>

namespace rt {
namespace {

// localtime_r fills a tm owned by the caller, so the static buffer that localtime shares is not
// involved.
std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// 'D', 'M' or 'Y' for a letter of a date field in either case, 0 for anything else.
char fieldOf(char c) {
    switch (c) {
    case 'd':
    case 'D':
        return 'D';
    case 'm':
    case 'M':
        return 'M';
    case 'y':
    case 'Y':
        return 'Y';
    default:
        return 0;
    }
}

std::string zeroPadded(long long number, std::size_t digits) {
    std::string text = std::to_string(number);
    if (text.size() < digits)
        text.insert(0, digits - text.size(), '0');
    return text;
}

std::string dateFormat() {
    return std::get<std::string>(SET(Setting::DateFormat));
}

// Years outside 0-99 are returned unchanged. With epoch 1975 and year 5, the century gives 1900 +
// 5 = 1905, and because 5 < 75 another hundred is added, giving 2005; year 80 gives 1980.
int completedYear(long long year) {
    if (year < 0 || year > 99)
        return static_cast<int>(year);
    const long long epoch = std::get<long long>(SET(Setting::Epoch));
    long long full = epoch / 100 * 100 + year;
    if (year < epoch % 100)
        full += 100;
    return static_cast<int>(full);
}

} // namespace

Date DATE() {
    const std::tm local = localNow();
    return Date{std::chrono::year(local.tm_year + 1900),
                std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

int YEAR(Date date) {
    return static_cast<int>(date.year());
}

std::string dateToText(Date date) {
    const std::string format = dateFormat();
    std::string text;
    for (std::size_t i = 0; i < format.size();) {
        const char field = fieldOf(format[i]);
        if (!field) {
            text += format[i++];
            continue;
        }
        std::size_t length = 1;
        // A run ends at a character of another field or at a literal, so "DDMM" gives a day run
        // and a month run, each of length 2.
        while (i + length < format.size() && fieldOf(format[i + length]) == field)
            ++length;
        i += length;
        if (field == 'D') {
            text += zeroPadded(static_cast<unsigned>(date.day()), length);
        } else if (field == 'M') {
            text += zeroPadded(static_cast<unsigned>(date.month()), length);
        } else {
            // The year is padded to the run's length and then cut to its last digits: with "YY",
            // 2024 stays "2024" and substr keeps "24"; with "YYYY", year 5 becomes "0005".
            const std::string year = zeroPadded(YEAR(date), length);
            text += year.substr(year.size() - length);
        }
    }
    return text;
}

std::optional<Date> textToDate(std::string_view text) {
    // The fields in the order of their first appearance in the format.
    std::string order;
    for (const char c : dateFormat()) {
        const char field = fieldOf(c);
        if (field && order.find(field) == std::string::npos)
            order += field;
    }
    // A format that lacks any one of day, month or year cannot be read.
    if (order.size() != 3)
        return std::nullopt;

    std::vector<long long> numbers;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        long long number = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            number = std::min(number * 10 + (text[i] - '0'), 1'000'000LL);
        numbers.push_back(number);
    }
    if (numbers.size() != 3)
        return std::nullopt;

    long long day = 0, month = 0, year = 0;
    for (std::size_t i = 0; i < 3; ++i)
        (order[i] == 'D' ? day : order[i] == 'M' ? month : year) = numbers[i];
    // These checks reject oversized numbers before they are converted; date.ok() below then
    // rejects a zero day or month and days past the month's end, such as 31-02.
    if (year > 9999 || month > 12 || day > 31)
        return std::nullopt;
    const Date date{std::chrono::year(completedYear(year)),
                    std::chrono::month(static_cast<unsigned>(month)),
                    std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok())
        return std::nullopt;
    return date;
}

std::string timeOfDay() {
    const std::tm local = localNow();
    // Sixteen bytes hold "HH:MM:SS" and its terminator with room to spare.
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", local.tm_hour, local.tm_min,
                  local.tm_sec);
    return text.data();
}

} // namespace rt
