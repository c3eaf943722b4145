#pragma once
// A test fixture that keeps the run-time's settings as they were before the test and records the
// errors raised meanwhile (each answered with Default).

#include "rt/error.h"
#include "rt/settings.h"

#include <gtest/gtest.h>
#include <vector>

class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        m_dateFormat = rt::SET(rt::Setting::DateFormat);
        m_century = rt::SETCENTURY();
        m_epoch = rt::SET(rt::Setting::Epoch);
        m_exclusive = rt::SET(rt::Setting::Exclusive);
        m_deleted = rt::SET(rt::Setting::Deleted);
        m_timeFormat = rt::SET(rt::Setting::TimeFormat);
        m_driver = rt::RDDSETDEFAULT();
        m_previousHandler = rt::setErrorHandler([this](const rt::Error& error) {
            errors.push_back(error);
            return rt::Recovery{rt::Action::Default, {}};
        });
    }

    void TearDown() override {
        rt::setErrorHandler(std::move(m_previousHandler));
        rt::SET(rt::Setting::DateFormat, m_dateFormat);
        rt::SETCENTURY(m_century);
        rt::SET(rt::Setting::Epoch, m_epoch);
        rt::SET(rt::Setting::Exclusive, m_exclusive);
        rt::SET(rt::Setting::Deleted, m_deleted);
        rt::SET(rt::Setting::TimeFormat, m_timeFormat);
        rt::RDDSETDEFAULT(m_driver);
    }

    std::vector<rt::Error> errors;

private:
    rt::Value m_dateFormat, m_epoch, m_exclusive, m_deleted, m_timeFormat;
    bool m_century = false;
    std::string m_driver;
    rt::ErrorHandler m_previousHandler;
};
