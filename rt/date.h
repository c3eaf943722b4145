#pragma once
// Dates: today's date, and dates written as text and read from text through the date format
// setting.
//
// In a date format the letters D, M and Y, in either case, stand for digits of day, month and
// year; every other character stands for itself. A run of D or M writes the day or month with
// as many digits as the run is long (leading zeros); a run of Y writes the last digits of the
// year, as many as the run is long. With "DD-MM-YYYY", 5 March 2024 reads "05-03-2024"; with
// "mm/dd/yy" it reads "03/05/24".
//
// Reading takes the numbers of the text in the order in which day, month and year first appear
// in the format. A year from 0 to 99 is completed by the epoch: it gets the epoch's century, and
// a further hundred years when it is below the epoch's last two digits. With the epoch 1975 the
// years 75-99 give 1975-1999 and 00-74 give 2000-2074.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

using Date = std::chrono::year_month_day;

// Today by the local clock.
[[nodiscard]] Date DATE();

// The year of a date: YEAR(2024-03-05) == 2024.
[[nodiscard]] int YEAR(Date date);

// The date as text through the date format.
[[nodiscard]] std::string dateToText(Date date);

// The text read as a date through the date format and the epoch; nothing when the text holds no
// valid date ("31-02-2024", "", "05-03").
[[nodiscard]] std::optional<Date> textToDate(std::string_view text);

// The local time of day as hours, minutes and seconds, "14:03:09", whatever the time format.
[[nodiscard]] std::string timeOfDay();

} // namespace rt
