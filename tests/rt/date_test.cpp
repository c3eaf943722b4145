/*
 * Tests how dates are written and read through the DateFormat and Epoch settings, and how today's
 * date and time follow the local clock. dateToText and textToDate take no format of their own and
 * read the current settings, so each case calls SET before converting. In the format, dd, mm, yy
 * and yyyy mark the fields in either case, and other characters are copied as they stand.
 */
#include "rt/date.h"
#include "rt/settings.h"
#include "tests/rt/settings_fixture.h"

#include <cctype>
#include <ctime>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono;
using Text = std::string;

TEST_F(SettingsTest, DatesAreWrittenThroughTheDateFormat) {
    struct Case {
        Text format;
        rt::Date date;
        Text text;
    };
    const Case cases[] = {
        {"DD-MM-YYYY", 2024y / March / 5, "05-03-2024"},
        {"dd-mm-yyyy", 2024y / March / 5, "05-03-2024"}, // either case writes the same
        {"dd-mm-yy", 2024y / March / 5, "05-03-24"},
        {"mm/dd/yy", 2024y / March / 5, "03/05/24"},
        {"YYYY.MM.DD", 2074y / February / 1, "2074.02.01"},
        {"DD-MM-YYYY", 987y / December / 31, "31-12-0987"},
        {"d/m/yy", 2001y / January / 9, "9/1/01"},
        {"[dd] at mm, yyyy!", 2021y / July / 29, "[29] at 07, 2021!"},
    };
    for (const Case& c : cases) {
        // The format must be set before each conversion, since dateToText reads whatever
        // DateFormat is current.
        rt::SET(rt::Setting::DateFormat, c.format);
        EXPECT_EQ(rt::dateToText(c.date), c.text) << c.format;
    }
}

TEST_F(SettingsTest, ShortYearsAreCompletedByTheEpoch) {
    rt::SET(rt::Setting::DateFormat, Text("DD-MM-YYYY"));
    struct Case {
        long long epoch;
        Text text;
        rt::Date date;
    };
    // A year of one or two digits lands in the hundred years that begin at the epoch: with epoch
    // 1975, 74 gives 2074 and 75 gives 1975.
    const Case cases[] = {
        // the boundary of the window that begins in 1975
        {1975, "01-02-74", 2074y / February / 1},
        {1975, "01-02-75", 1975y / February / 1},
        {1975, "01-02-99", 1999y / February / 1},
        {1975, "01-02-00", 2000y / February / 1},
        {1975, "1-2-0", 2000y / February / 1},
        // a year of three or four digits stands as it is
        {1975, "01-02-1874", 1874y / February / 1},
        {1975, "01-02-100", 100y / February / 1},
        // the run-time's first epoch, and one on a century
        {1900, "31-12-99", 1999y / December / 31},
        {1900, "31-12-00", 1900y / December / 31},
        {2000, "29-02-00", 2000y / February / 29},
    };
    for (const Case& c : cases) {
        rt::SET(rt::Setting::Epoch, c.epoch);
        EXPECT_EQ(rt::textToDate(c.text), c.date) << c.epoch << " " << c.text;
    }
}

TEST_F(SettingsTest, TextsAreReadInTheFormatsOrderOfFields) {
    rt::SET(rt::Setting::Epoch, 1975LL);
    rt::SET(rt::Setting::DateFormat, Text("mm/dd/yy"));
    // The same date read in two orders of fields: the format alone decides which number is the
    // day, the month and the year.
    EXPECT_EQ(rt::textToDate("03/05/24"), 2024y / March / 5);
    rt::SET(rt::Setting::DateFormat, Text("yyyy.mm.dd"));
    EXPECT_EQ(rt::textToDate("2024.03.05"), 2024y / March / 5);

    // no valid date in the text
    rt::SET(rt::Setting::DateFormat, Text("dd-mm-yyyy"));
    // Each text is refused: too few or too many fields, a day or month out of range, 29 February
    // in a year that is not a leap year, or a day too large to be a number at all.
    for (const char* text : {"", "05-03", "05-03-2024-1", "31-02-2024", "00-03-2024", "05-13-2024",
                             "29-02-2023", "99999999999999-01-2024"})
        EXPECT_EQ(rt::textToDate(text), std::nullopt) << text;
}

TEST(Date, TodayAndTheTimeOfDayFollowTheLocalClock) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const rt::Date today = rt::DATE();
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets before comparing with DATE.
    EXPECT_EQ(rt::YEAR(today), local.tm_year + 1900);
    EXPECT_EQ(static_cast<unsigned>(today.month()), static_cast<unsigned>(local.tm_mon + 1));
    EXPECT_EQ(static_cast<unsigned>(today.day()), static_cast<unsigned>(local.tm_mday));

    const std::string time = rt::timeOfDay();
    ASSERT_EQ(time.size(), 8u) << time;
    // The time must look like HH:MM:SS, with colons where i % 3 == 2 (positions 2 and 5) and
    // digits everywhere else.
    for (std::size_t i = 0; i < time.size(); ++i)
        EXPECT_TRUE(i % 3 == 2 ? time[i] == ':' : std::isdigit(time[i])) << time;
    EXPECT_LT(std::stoi(time.substr(0, 2)), 24);
}

} // namespace
