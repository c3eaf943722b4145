/*
 * Reads and changes the standing RunTime's settings. Each setter keeps the previous value to
 * return and checks the new one in a small helper. On a refused value it raises an argument error,
 * and the stored field stays as it was. The date format and the century flag are kept in step
 * through firstYearRun.
 */
#include "rt/settings.h"

#include "rt/ascii.h"
#include "rt/run_time_state.h"

#include <algorithm>
#include <array>
#include <optional>

namespace rt {
namespace {

// Order matters: the first entry is the driver RDDSETDEFAULT reports before any choice.
constexpr std::array<std::string_view, 4> kTableDrivers = {"DBFNTX", "DBFCDX", "DBFFPT", "DBF"};

bool beginsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return equalIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// On or off from a bool or an "ON..."/"OFF..." text; nothing for any other text.
std::optional<bool> onOff(const Value& value) {
    // A bool is taken as it is; for a text only the start is compared, so "ONLINE" reads as on and
    // "OFFICE" as off.
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag;
    if (const std::string* text = std::get_if<std::string>(&value)) {
        if (beginsWithIgnoringCase(*text, "ON"))
            return true;
        if (beginsWithIgnoringCase(*text, "OFF"))
            return false;
    }
    return std::nullopt;
}

// Where the first unbroken run of Y (either case) stands, and how long it is.
struct YearRun {
    std::size_t start = std::string::npos;
    std::size_t length = 0;
};

YearRun firstYearRun(std::string_view format) {
    YearRun run;
    const auto isY = [](char c) { return c == 'y' || c == 'Y'; };
    const auto first = std::find_if(format.begin(), format.end(), isY);
    if (first == format.end())
        return run;
    run.start = static_cast<std::size_t>(first - format.begin());
    // For "dd-mm-yyyy" the run starts at 6, and find_if_not stops at the end, so the length is 4.
    run.length = static_cast<std::size_t>(std::find_if_not(first, format.end(), isY) - first);
    return run;
}

// Renders the refused value for the error's argument list: texts quoted, booleans as .T./.F., NIL
// for none.
std::string valueAsText(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "NIL"; }
        std::string operator()(bool flag) const { return flag ? ".T." : ".F."; }
        std::string operator()(long long number) const { return std::to_string(number); }
        std::string operator()(double number) const { return std::to_string(number); }
        std::string operator()(const std::string& text) const { return '"' + text + '"'; }
    };
    return std::visit(Visitor{}, value);
}

void refuse(Setting setting, const Value& value) {
    // Whatever the answer, the setting stays as it was.
    raiseArgumentError("argument error", "SET " + std::to_string(static_cast<int>(setting)),
                       {valueAsText(value)});
}

// Returns whether the text was stored, so SET recomputes the century flag only after a successful
// change.
bool setText(std::string& held, Setting setting, const Value& value) {
    const std::string* text = std::get_if<std::string>(&value);
    if (!text) {
        refuse(setting, value);
        return false;
    }
    held = *text;
    return true;
}

void setOnOff(bool& held, Setting setting, const Value& value) {
    // A text that is neither ON nor OFF keeps the held value through value_or rather than being
    // refused; only other kinds raise.
    if (std::holds_alternative<bool>(value) || std::holds_alternative<std::string>(value))
        held = onOff(value).value_or(held);
    else
        refuse(setting, value);
}

// A double is truncated toward zero, so 1950.9 sets 1950, and -0.5 becomes 0 and is accepted.
void setEpoch(long long& held, const Value& value) {
    std::optional<long long> year;
    if (const long long* number = std::get_if<long long>(&value))
        year = *number;
    else if (const double* real = std::get_if<double>(&value))
        year = static_cast<long long>(*real);
    if (year && *year >= 0)
        held = *year;
    else
        refuse(Setting::Epoch, value);
}

} // namespace

Value SET(Setting setting) {
    const SettingsState& held = runTimeState().settings;
    switch (setting) {
    case Setting::DateFormat:
        return held.dateFormat;
    case Setting::Epoch:
        return held.epoch;
    case Setting::Exclusive:
        return held.exclusive;
    case Setting::Deleted:
        return held.deleted;
    case Setting::TimeFormat:
        return held.timeFormat;
    }
    return {};
}

Value SET(Setting setting, const Value& value) {
    // Captured before any change, so the caller gets the old value even when the new one is
    // refused.
    Value previous = SET(setting);
    SettingsState& held = runTimeState().settings;
    switch (setting) {
    case Setting::DateFormat:
        if (setText(held.dateFormat, setting, value))
            held.century = firstYearRun(held.dateFormat).length >= 4;
        break;
    case Setting::Epoch:
        setEpoch(held.epoch, value);
        break;
    case Setting::Exclusive:
        setOnOff(held.exclusive, setting, value);
        break;
    case Setting::Deleted:
        setOnOff(held.deleted, setting, value);
        break;
    case Setting::TimeFormat:
        setText(held.timeFormat, setting, value);
        break;
    }
    return previous;
}

bool SETCENTURY() {
    return runTimeState().settings.century;
}

bool SETCENTURY(const Value& value) {
    SettingsState& held = runTimeState().settings;
    const bool previous = held.century;
    // A value onOff cannot read, or one equal to the current flag, returns early, so the format is
    // not upper-cased.
    const std::optional<bool> wanted = onOff(value);
    if (!wanted || *wanted == previous)
        return previous;

    held.century = *wanted;
    std::string& format = held.dateFormat;
    format = asciiUpper(format);
    const YearRun run = firstYearRun(format);
    // A format without Y still ends up upper-cased while the flag changes: "mm/dd" becomes
    // "MM/DD".
    if (run.start != std::string::npos)
        format.replace(run.start, run.length, held.century ? "YYYY" : "YY");
    return previous;
}

std::string RDDSETDEFAULT() {
    const std::string& chosen = runTimeState().settings.tableDriver;
    return chosen.empty() ? std::string(kTableDrivers.front()) : chosen;
}

std::string RDDSETDEFAULT(std::string_view name) {
    std::string previous = RDDSETDEFAULT();
    // The name is upper-cased for the lookup and stored that way, so "dbfcdx" is kept as "DBFCDX".
    std::string upper = asciiUpper(name);
    if (std::find(kTableDrivers.begin(), kTableDrivers.end(), upper) != kTableDrivers.end())
        runTimeState().settings.tableDriver = std::move(upper);
    else
        raiseArgumentError("argument error: no table driver " + upper, "RDDSETDEFAULT",
                           {'"' + std::string(name) + '"'});
    return previous;
}

} // namespace rt
