#pragma once
// A test fixture for the settings: every error raised during the test is recorded and answered
// with Default. The settings start from their start values, on the RunTime that the test main
// makes for each case.

#include "tests/error_answers.h"

#include <gtest/gtest.h>
#include <vector>

class SettingsTest : public testing::Test {
private:
    testing_errors::ErrorAnswers m_answers{std::vector<rt::Action>{rt::Action::Default}};

protected:
    const std::vector<rt::Error>& errors = m_answers.errors;
};
