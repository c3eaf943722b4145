/*
 * Tests PRGINIT and PRGEXIT. PRGINIT is checked by reading ten run-time and kit settings as text
 * before and after it runs, and by the date text it then produces. PRGEXIT is checked to release
 * the loaded resource libraries, to be harmless when called twice, and to drop the browser control
 * that PRINTHTML keeps.
 */
#include "app/print_html.h"
#include "app/start_up.h"
#include "kit/kit_settings.h"
#include "kit/resources.h"
#include "kit/window.h"
#include "rt/date.h"
#include "rt/settings.h"
#include "tests/fake_browser.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono;
using namespace std::string_literals;

// Prints a run-time value the way gtest does, so settings of different types can share one string
// column.
std::string text(const rt::Value& value) {
    return testing::PrintToString(value);
}

std::string yesNo(bool on) {
    return on ? "on" : "off";
}

// Every test starts from the settings that the run-time and the kit hold when the program starts
// (the test main keeps them for each case).
TEST(PrgInit, FixesTheTenSettingsFromTheirStartValues) {
    // Each row pairs a setting's label with a reader that renders it as text, plus the texts
    // expected before and after PRGINIT.
    struct Row {
        const char* setting;
        std::function<std::string()> read;
        std::string before;
        std::string after;
    };
    // The expected epoch is this year minus 50, taken from today's date, so the expectation
    // follows the clock.
    const std::string epoch = std::to_string(rt::YEAR(rt::DATE()) - 50);
    const Row table[] = {
        {"date format", [] { return text(rt::SET(rt::Setting::DateFormat)); }, text("mm/dd/yy"s),
         text("DD-MM-YYYY"s)},
        {"century", [] { return yesNo(rt::SETCENTURY()); }, "off", "on"},
        {"time format", [] { return text(rt::SET(rt::Setting::TimeFormat)); },
         text("hh:mm:ss.ccc"s), text("HH:MM:SS"s)},
        {"epoch", [] { return text(rt::SET(rt::Setting::Epoch)); }, text(1900LL),
         text(std::stoll(epoch))},
        {"deleted filter", [] { return text(rt::SET(rt::Setting::Deleted)); }, text(false),
         text(true)},
        {"exclusive opening", [] { return text(rt::SET(rt::Setting::Exclusive)); }, text(true),
         text(false)},
        {"table driver", [] { return rt::RDDSETDEFAULT(); }, "DBFNTX", "DBFCDX"},
        {"number display",
         [] {
             // Renders as style, thousands separator on or off, then the currency sign, such as "A
             // off $".
             const kit::NumberFormat format = kit::numberFormat();
             return std::string(1, format.style) + " " + yesNo(format.thousands) + " " +
                    format.currency;
         },
         "A off $", "E on \x80"},
        {"kinetic scrolling", [] { return yesNo(kit::kineticDefault()); }, "on", "off"},
        {"focus colouring",
         [] {
             const kit::FocusColouring focus = kit::focusColouring();
             return yesNo(focus.on) + " " + focus.colour.name().toStdString();
         },
         "off #ebeb91", "on #ebeb91"},
    };

    for (const Row& row : table)
        EXPECT_EQ(row.read(), row.before) << row.setting << " before";
    app::PRGINIT();
    for (const Row& row : table)
        EXPECT_EQ(row.read(), row.after) << row.setting << " after";

    // After PRGINIT, dates are written day first with a four-digit year.
    EXPECT_EQ(rt::dateToText(2024y / March / 5), "05-03-2024");
}

TEST(PrgInit, WithTheCenturyAlreadyOnTheFormatStaysInLowerCaseAndWritesTheSame) {
    rt::SETCENTURY(true);
    app::PRGINIT();
    // With the century already on, the format stays in lower case, yet it writes dates the same
    // way as the upper-case one.
    EXPECT_EQ(rt::SET(rt::Setting::DateFormat), rt::Value("dd-mm-yyyy"s));
    EXPECT_TRUE(rt::SETCENTURY());
    EXPECT_EQ(rt::dateToText(2024y / March / 5), "05-03-2024");
}

TEST(PrgInit, ShortYearsAreReadInTheHundredYearsFromFiftyYearsAgo) {
    app::PRGINIT();
    const int epoch = rt::YEAR(rt::DATE()) - 50;
    // For example, in 2025 the epoch is 1975 and lastTwo is 75. "01-02-75" reads as 1975, while
    // (75 + 99) % 100 = 74 gives "01-02-74", which reads as 2074.
    const int lastTwo = epoch % 100;
    const auto twoDigits = [](int year) {
        // Pads a one-digit year with a zero, so 5 becomes "05".
        return std::string(year < 10 ? "0" : "") + std::to_string(year);
    };
    // The epoch's own year is read as itself, the year before it a century later.
    EXPECT_EQ(rt::textToDate("01-02-" + twoDigits(lastTwo)), year(epoch) / February / 1);
    EXPECT_EQ(rt::textToDate("01-02-" + twoDigits((lastTwo + 99) % 100)),
              year(epoch + 99) / February / 1);
}

TEST(PrgExit, ReleasesTheKitsResourceLibrariesAndASecondCallFindsNothing) {
    // A resource library must be loaded first, so that the first PRGEXIT has something to release.
    ASSERT_TRUE(kit::loadResources(RESOURCE_LIBRARY));
    app::PRGEXIT();
    EXPECT_TRUE(kit::resourceNames().empty());
    app::PRGEXIT();
    EXPECT_TRUE(kit::resourceNames().empty());
}

TEST(PrgExit, LetsGoOfTheBrowserControlThatPrintHtmlKept) {
    const auto browser = FakeBrowser::install();
    kit::TWindow host(new QWidget);
    kit::setDefaultParent(&host);
    app::PRINTHTML("/tmp/index.html", 1, true);
    // A weak pointer watches the control without keeping it alive, so its expiry shows that
    // PRGEXIT dropped the last owner.
    const std::weak_ptr<kit::TActiveX> kept = app::lastPrintControl();
    ASSERT_FALSE(kept.expired());

    app::PRGEXIT();
    EXPECT_EQ(app::lastPrintControl(), nullptr);
    EXPECT_TRUE(kept.expired()) << "nothing else holds the control";
}

} // namespace
