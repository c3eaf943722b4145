/*
 * Tests Result, which holds either a value or an Error, and retryOnError, which calls an attempt
 * again for as long as the error handler answers Retry. ErrorAnswers from the test helpers records
 * each error raised and answers with the given actions or function, so each case can count both
 * its attempts and its raised errors.
 */
#include "rt/result.h"
#include "tests/error_answers.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

// A Write error that can be retried or defaulted; only the description changes, so each failure
// can be matched to its attempt number.
rt::Error failure(std::string description) {
    return rt::Error{.genCode = rt::GenCode::Write,
                     .description = std::move(description),
                     .canRetry = true,
                     .canDefault = true};
}

TEST(Result, HoldsEitherTheValueOrTheError) {
    rt::Result<std::string> value = std::string("page");
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, "page");
    EXPECT_EQ(value->size(), 4u);
    // Asking a Result that holds a value for its error throws std::bad_variant_access, and so does
    // asking a failed Result for its value.
    EXPECT_THROW((void)value.error(), std::bad_variant_access);

    const rt::Result<std::string> error = failure("cannot write");
    ASSERT_FALSE(error);
    EXPECT_EQ(error.error().description, "cannot write");
    EXPECT_THROW((void)error.value(), std::bad_variant_access);

    // A value that can only be moved is handed on, not copied.
    rt::Result<std::unique_ptr<int>> owned = std::make_unique<int>(7);
    const std::unique_ptr<int> taken = *std::move(owned);
    EXPECT_EQ(*taken, 7);

    // A Result<void> made by default counts as a success.
    const rt::Result<void> done;
    EXPECT_TRUE(done);
    EXPECT_THROW((void)done.error(), std::bad_variant_access);
    const rt::Result<void> failed = failure("cannot create");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().genCode, rt::GenCode::Write);
}

TEST(RetryOnError, RetriesUntilTheAttemptSucceedsOrTheHandlerGivesUp) {
    struct Case {
        const char* name;
        int failuresBeforeSuccess;       // -1: the attempt never succeeds
        // With Retry, Retry, Default the third failure is answered Default, so there are three
        // attempts and three raised errors.
        std::vector<rt::Action> answers; // the last one repeats
        int expectedAttempts;
        bool expectedSuccess;
    };
    const Case cases[] = {
        {"success at once: nothing raised", 0, {rt::Action::Default}, 1, true},
        {"Retry until it works", 2, {rt::Action::Retry}, 3, true},
        {"Default at once", -1, {rt::Action::Default}, 1, false},
        {"Retry twice, then Default",
         -1,
         {rt::Action::Retry, rt::Action::Retry, rt::Action::Default},
         3,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_errors::ErrorAnswers answers(c.answers);
        int attempts = 0;
        const rt::Result<int> result = rt::retryOnError([&]() -> rt::Result<int> {
            ++attempts;
            if (c.failuresBeforeSuccess < 0 || attempts <= c.failuresBeforeSuccess)
                return failure("attempt " + std::to_string(attempts));
            return 42;
        });
        EXPECT_EQ(attempts, c.expectedAttempts);
        ASSERT_EQ(static_cast<bool>(result), c.expectedSuccess);
        if (result) {
            EXPECT_EQ(*result, 42);
            // Only failed attempts raise errors: two failures before success give three attempts
            // and two errors.
            EXPECT_EQ(answers.errors.size(), static_cast<std::size_t>(attempts - 1));
        } else {
            // Given up: the failure the handler answered Default to comes back.
            EXPECT_EQ(result.error().description, "attempt " + std::to_string(attempts));
            // When the handler gives up, every attempt has raised an error, the last one answered
            // Default included.
            EXPECT_EQ(answers.errors.size(), static_cast<std::size_t>(attempts));
        }
        for (std::size_t index = 0; index < answers.errors.size(); ++index)
            EXPECT_EQ(answers.errors[index].description, "attempt " + std::to_string(index + 1));
    }
}

TEST(RetryOnError, AHandlerThatQuitsEndsTheLoop) {
    testing_errors::ErrorAnswers answers(
        [](const rt::Error&) -> rt::Action { throw rt::QuitRequest{}; });
    int attempts = 0;
    // The QuitRequest thrown by the handler leaves retryOnError after the first failure, so there
    // is no second attempt.
    EXPECT_THROW((void)rt::retryOnError([&]() -> rt::Result<void> {
                     ++attempts;
                     return failure("cannot write");
                 }),
                 rt::QuitRequest);
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(answers.errors.size(), 1u);
}

} // namespace
