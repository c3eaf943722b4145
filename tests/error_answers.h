#pragma once
// A run-time error handler for tests: keeps every error raised while it stands and answers each
// one, either from a list of actions taken in turn (the last one repeats) or from a closure. The
// previous handler comes back when it goes.

#include "rt/error.h"

#include <functional>
#include <utility>
#include <vector>

namespace testing_errors {

class ErrorAnswers {
public:
    using Answer = std::function<rt::Action(const rt::Error&)>;

    explicit ErrorAnswers(Answer answer) {
        m_previous =
            rt::setErrorHandler([this, answer = std::move(answer)](const rt::Error& error) {
                errors.push_back(error);
                return rt::Recovery{answer(error), {}};
            });
    }
    explicit ErrorAnswers(std::vector<rt::Action> actions)
        : ErrorAnswers([this, actions = std::move(actions)](const rt::Error&) {
              return actions[std::min(errors.size(), actions.size()) - 1];
          }) {}
    ~ErrorAnswers() { rt::setErrorHandler(m_previous); }
    ErrorAnswers(const ErrorAnswers&) = delete;
    ErrorAnswers& operator=(const ErrorAnswers&) = delete;

    std::vector<rt::Error> errors;

private:
    rt::ErrorHandler m_previous;
};

} // namespace testing_errors
