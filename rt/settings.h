#pragma once
// The run-time's settings: how dates and times are written, how short years are read, how tables
// are opened and which table driver is the default. The RunTime that stands (rt/run_time.h) keeps
// them; each RunTime starts from the values given below "at start".
//
// SET gives and replaces one setting; the value it gives back is always the previous one:
//
//   SET(Setting::DateFormat, std::string("dd-mm-yy"))  // gives "mm/dd/yy" at start
//   SET(Setting::Deleted, std::string("ON"))            // gives false at start
//
// The date format and the century flag are kept in step:
// - setting the date format counts the letters Y (either case) of its first unbroken run of Y:
//   four or more turn the flag on, fewer turn it off;
// - changing the flag upper-cases every letter a-z of the format in place and replaces its first
//   run of Y by "YYYY" (flag on) or "YY" (flag off): "dd-mm-yy" becomes "DD-MM-YYYY". Setting
//   the flag to the value it already has changes nothing.
//
// A value that a setting cannot take (a negative epoch, an unknown table driver, a number for a
// text setting) is an argument error: it goes to the installed error handler and the setting
// stays as it was.

#include "rt/error.h"

#include <string>
#include <string_view>

namespace rt {

enum class Setting {
    DateFormat = 4,   // text; "mm/dd/yy" at start
    Epoch = 5,        // number, first year of the window for short years; 1900 at start
    Exclusive = 8,    // on/off: tables opened without a mode are opened exclusively; on at start
    Deleted = 11,     // on/off: record navigation skips deleted records; off at start
    TimeFormat = 207, // text; "hh:mm:ss.ccc" at start
};

// The setting's value: a text (std::string), a number (long long) or on/off (bool).
[[nodiscard]] Value SET(Setting setting);

// Sets the setting and gives the previous value. Text settings take a text, stored as given;
// the epoch takes a number from 0 up; on/off settings take a bool, or a text that begins with
// "ON" or "OFF" in any case (any other text leaves them as they are).
Value SET(Setting setting, const Value& value);

// The century flag: years are written with four digits when on. Off at start.
[[nodiscard]] bool SETCENTURY();

// Sets the century flag and gives the previous one. Takes a bool, or a text read as the on/off
// settings read it; anything else leaves the flag as it is.
bool SETCENTURY(const Value& value);

// The default table driver's name. When none has been chosen yet: the first available driver
// ("DBFNTX").
[[nodiscard]] std::string RDDSETDEFAULT();

// Makes the named driver (looked up in upper case among "DBFNTX", "DBFCDX", "DBFFPT", "DBF") the
// default and gives the previous default's name.
std::string RDDSETDEFAULT(std::string_view name);

} // namespace rt
