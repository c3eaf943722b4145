#pragma once
// Keeps the run-time's process-wide state as it was when the object was made and puts it back
// when the object goes: the settings, the error level and the error handler. The test main makes
// one around every test case, so each case starts from the values the process started with,
// whatever the cases before it changed.

#include "rt/error.h"
#include "rt/error_level.h"
#include "rt/settings.h"

#include <string>

class RunTimeStateKept {
public:
    RunTimeStateKept()
        : m_dateFormat(rt::SET(rt::Setting::DateFormat)), m_century(rt::SETCENTURY()),
          m_epoch(rt::SET(rt::Setting::Epoch)), m_exclusive(rt::SET(rt::Setting::Exclusive)),
          m_deleted(rt::SET(rt::Setting::Deleted)), m_timeFormat(rt::SET(rt::Setting::TimeFormat)),
          m_driver(rt::RDDSETDEFAULT()), m_errorLevel(rt::ERRORLEVEL()) {
        // Installing gives the handler back; it goes straight back in.
        m_handler = rt::setErrorHandler(nullptr);
        rt::setErrorHandler(m_handler);
    }
    ~RunTimeStateKept() {
        rt::setErrorHandler(m_handler);
        // The century flag first: setting it rewrites the date format, which then goes back.
        rt::SETCENTURY(m_century);
        rt::SET(rt::Setting::DateFormat, m_dateFormat);
        rt::SET(rt::Setting::Epoch, m_epoch);
        rt::SET(rt::Setting::Exclusive, m_exclusive);
        rt::SET(rt::Setting::Deleted, m_deleted);
        rt::SET(rt::Setting::TimeFormat, m_timeFormat);
        rt::RDDSETDEFAULT(m_driver);
        rt::ERRORLEVEL(m_errorLevel);
    }
    RunTimeStateKept(const RunTimeStateKept&) = delete;
    RunTimeStateKept& operator=(const RunTimeStateKept&) = delete;

private:
    rt::Value m_dateFormat;
    bool m_century;
    rt::Value m_epoch, m_exclusive, m_deleted, m_timeFormat;
    std::string m_driver;
    int m_errorLevel;
    rt::ErrorHandler m_handler;
};
