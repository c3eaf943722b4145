/*
 * Tests of the settings reached through SET, SETCENTURY and RDDSETDEFAULT, run on the SettingsTest
 * fixture. That fixture records every raised error and answers it with Default, so a rejected
 * value returns and the test can inspect `errors` afterwards. Each case starts from the start
 * values on the RunTime the test main makes for it, so a case may leave any setting changed. The
 * cases cover how the date format and the century flag rewrite each other, how on/off settings
 * read text, and which values are refused as argument errors.
 */
#include "rt/settings.h"
#include "tests/rt/settings_fixture.h"

#include <gtest/gtest.h>

namespace {

using rt::Setting;
using rt::Value;
using Text = std::string;

// The flag becomes true only when the first run of Y, in either case, is at least four long. For
// example, "dd.mm.yYyYy" has a run of five and gives true, while "yy-mm-dd yyyy" gives false
// because its first run is two.
TEST_F(SettingsTest, SettingTheDateFormatSetsTheCenturyFromItsFirstRunOfY) {
    struct Case {
        Text format;
        bool century;
    };
    const Case cases[] = {
        {"dd-mm-yy", false},  {"dd-mm-yyyy", true},
        {"YYYY/MM/DD", true}, {"dd.mm.yYyYy", true},    // either case, and more than four
        {"dd-mm-yyy", false}, {"yy-mm-dd yyyy", false}, // only the first run counts
        {"dd-mm", false},     {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // The flag is first set to the opposite of the expected value, so the check below proves
        // that setting the format changed it.
        rt::SETCENTURY(!c.century);
        rt::SET(Setting::DateFormat, c.format);
        EXPECT_EQ(rt::SETCENTURY(), c.century);
        EXPECT_EQ(rt::SET(Setting::DateFormat), Value(c.format)) << "stored as given";
    }
}

// SETCENTURY takes "ON"/"OFF" text or a bool. A real change upper-cases the whole format and
// widens or narrows only the first run of Y, for example "yy.mm.dd yy" with "On" becomes
// "YYYY.MM.DD YY".
TEST_F(SettingsTest, ChangingTheCenturyRewritesTheFormat) {
    struct Case {
        Text before;
        Value flag;
        Text after;
    };
    const Case cases[] = {
        // the start-up's own steps: off to on upper-cases and widens the year
        {"dd-mm-yy", Value(Text("ON")), "DD-MM-YYYY"},
        {"dd-mm-yy", Value(true), "DD-MM-YYYY"},
        // on to off narrows it; what stands around the run stays
        {"dd-mm-yyyy", Value(Text("off")), "DD-MM-YY"},
        {"yyyy/mm/dd", Value(false), "YY/MM/DD"},
        // only the first run of Y is rewritten
        {"yy.mm.dd yy", Value(Text("On")), "YYYY.MM.DD YY"},
        // no run of Y: upper-cased only
        {"dd-mm", Value(true), "DD-MM"},
        // the flag already has that value: nothing changes, not even the case
        {"dd-mm-yyyy", Value(true), "dd-mm-yyyy"},
        {"dd-mm-yy", Value(Text("OFF")), "dd-mm-yy"},
        // neither ON nor OFF leaves the flag and the format as they are
        {"dd-mm-yy", Value(Text("O")), "dd-mm-yy"},
        {"dd-mm-yy", Value(Text("yes")), "dd-mm-yy"},
        {"dd-mm-yy", Value(1LL), "dd-mm-yy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before + " <- " + testing::PrintToString(c.flag));
        rt::SET(Setting::DateFormat, c.before);
        // The century flag that the format just set, which SETCENTURY with a value must return.
        const bool before = rt::SETCENTURY();
        EXPECT_EQ(rt::SETCENTURY(c.flag), before) << "gives the previous flag";
        EXPECT_EQ(rt::SET(Setting::DateFormat), Value(c.after));
    }
}

// Text turns the setting on when it starts with "ON" and off when it starts with "OFF", in any
// case and with any tail. "OF", a leading blank or an empty text leave the value as it was, and
// none of these raises an error.
TEST_F(SettingsTest, OnOffSettingsReadTextsByTheirFirstLetters) {
    struct Case {
        bool before;
        Value value;
        bool after;
    };
    const Case cases[] = {
        {false, Value(Text("ON")), true},     {false, Value(Text("on")), true},
        {false, Value(Text("Onward")), true}, {true, Value(Text("OFF")), false},
        {true, Value(Text("oFf ")), false},   {true, Value(Text("OF")), true},
        {false, Value(Text(" ON")), false},   {false, Value(Text("")), false},
        {false, Value(true), true},           {true, Value(false), false},
    };
    for (const Setting setting : {Setting::Deleted, Setting::Exclusive}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::PrintToString(c.value));
            // Sets the starting value, which the write below must hand back.
            rt::SET(setting, c.before);
            EXPECT_EQ(rt::SET(setting, c.value), Value(c.before));
            EXPECT_EQ(rt::SET(setting), Value(c.after));
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, TheTimeFormatAndTheEpochAreStoredAsGiven) {
    // The time format is kept as written, without the rewriting the date format gets.
    rt::SET(Setting::TimeFormat, Text("hh:mm:ss.ccc"));
    EXPECT_EQ(rt::SET(Setting::TimeFormat, Text("HH:MM:SS")), Value(Text("hh:mm:ss.ccc")));
    EXPECT_EQ(rt::SET(Setting::TimeFormat), Value(Text("HH:MM:SS")));

    rt::SET(Setting::Epoch, 1900LL);
    EXPECT_EQ(rt::SET(Setting::Epoch, 1975LL), Value(1900LL));
    // An epoch of 0 is accepted; only the negative value in the next test is refused.
    EXPECT_EQ(rt::SET(Setting::Epoch, 0LL), Value(1975LL));
    EXPECT_EQ(rt::SET(Setting::Epoch), Value(0LL));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, ValuesASettingCannotTakeAreArgumentErrorsAndChangeNothing) {
    rt::SET(Setting::Epoch, 1975LL);
    rt::SET(Setting::DateFormat, Text("dd-mm-yyyy"));
    rt::SET(Setting::Deleted, true);

    // Each refused write returns the current value unchanged: a negative epoch, a text epoch, a
    // number as the date format, and a number for an on/off setting.
    EXPECT_EQ(rt::SET(Setting::Epoch, -1LL), Value(1975LL));
    EXPECT_EQ(rt::SET(Setting::Epoch, Text("2000")), Value(1975LL));
    EXPECT_EQ(rt::SET(Setting::DateFormat, 4LL), Value(Text("dd-mm-yyyy")));
    EXPECT_EQ(rt::SET(Setting::Deleted, 0LL), Value(true));

    EXPECT_EQ(rt::SET(Setting::Epoch), Value(1975LL));
    EXPECT_EQ(rt::SET(Setting::DateFormat), Value(Text("dd-mm-yyyy")));
    // Still true because the refused number never reached the "dd-mm-yyyy" format, whose run of
    // four Y set the flag.
    EXPECT_TRUE(rt::SETCENTURY());
    EXPECT_EQ(rt::SET(Setting::Deleted), Value(true));
    // One error for each of the four refused calls, and all of them argument errors.
    ASSERT_EQ(errors.size(), 4u);
    for (const rt::Error& error : errors)
        EXPECT_EQ(error.genCode, rt::GenCode::Argument);
    // The first error comes from the -1 epoch; its args carry the refused value as text.
    EXPECT_EQ(errors[0].operation, "SET 5");
    EXPECT_EQ(errors[0].args, std::vector<std::string>{"-1"});
}

// A name is upper-cased before the lookup, so "dbfcdx" is stored as "DBFCDX". Each write returns
// the driver that was the default before it.
TEST_F(SettingsTest, TheDefaultTableDriverIsLookedUpInUpperCase) {
    rt::RDDSETDEFAULT("DBFNTX");
    EXPECT_EQ(rt::RDDSETDEFAULT("dbfcdx"), "DBFNTX");
    EXPECT_EQ(rt::RDDSETDEFAULT(), "DBFCDX");
    EXPECT_TRUE(errors.empty());

    // an unknown name: an argument error, and the default stays
    EXPECT_EQ(rt::RDDSETDEFAULT("ADS"), "DBFCDX");
    // The unknown name "ADS" raises one argument error attributed to RDDSETDEFAULT, and the
    // earlier default stays.
    EXPECT_EQ(rt::RDDSETDEFAULT(), "DBFCDX");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].genCode, rt::GenCode::Argument);
    EXPECT_EQ(errors[0].operation, "RDDSETDEFAULT");
}

} // namespace
