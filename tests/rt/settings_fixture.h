#pragma once
// A test fixture that keeps the run-time's settings as they were before the test and records the
// errors raised meanwhile (each answered with Default).

#include "rt/error.h"
#include "tests/run_time_state.h"

#include <gtest/gtest.h>
#include <vector>

class SettingsTest : public testing::Test {
private:
    // Made first and let go last: the settings and the handler come back after the test.
    RunTimeStateKept m_kept;

protected:
    SettingsTest() {
        rt::setErrorHandler([this](const rt::Error& error) {
            errors.push_back(error);
            return rt::Recovery{rt::Action::Default, {}};
        });
    }

    std::vector<rt::Error> errors;
};
