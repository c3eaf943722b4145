#pragma once
// Result<T>: what an operation that can fail gives back: its value, or the run-time error that
// tells why there is none, never both. Result<void> is the same for an operation without a value.
// A success tests true:
//
//   rt::Result<std::string> page = rt::readFile("index.html");
//   if (!page)
//       return page.error();   // the error object, ready for rt::raise
//   use(*page);
//
// Asking a success for its error, or a failure for its value, is a programming error: it throws
// std::bad_variant_access.
//
// retryOnError runs the error handler's Retry/Default loop around one attempt:
//
//   const rt::Result<void> written = rt::retryOnError([&] { return rt::writeFile(path, page); });
//   // written: the success, or the failure that the handler answered Default to
//
// Each failure goes to rt::raise. Retry calls the attempt again; Default ends the loop with that
// failure (the handler's default value is not used); a handler that ends the program does not
// come back (it throws rt::QuitRequest, or exits).

#include "rt/error.h"

#include <type_traits>
#include <utility>
#include <variant>

namespace rt {

template <class T>
class [[nodiscard]] Result {
    static_assert(!std::is_reference_v<T> && !std::is_same_v<std::remove_cv_t<T>, Error>,
                  "a Result holds a value or an Error");

public:
    Result(T value) : m_outcome(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : m_outcome(std::in_place_index<1>, std::move(error)) {}

    explicit operator bool() const noexcept { return m_outcome.index() == 0; }

    [[nodiscard]] T& value() & { return std::get<0>(m_outcome); }
    [[nodiscard]] const T& value() const& { return std::get<0>(m_outcome); }
    [[nodiscard]] T&& value() && { return std::get<0>(std::move(m_outcome)); }
    [[nodiscard]] T& operator*() & { return value(); }
    [[nodiscard]] const T& operator*() const& { return value(); }
    [[nodiscard]] T&& operator*() && { return std::move(*this).value(); }
    [[nodiscard]] T* operator->() { return &value(); }
    [[nodiscard]] const T* operator->() const { return &value(); }

    [[nodiscard]] Error& error() & { return std::get<1>(m_outcome); }
    [[nodiscard]] const Error& error() const& { return std::get<1>(m_outcome); }
    [[nodiscard]] Error&& error() && { return std::get<1>(std::move(m_outcome)); }

private:
    std::variant<T, Error> m_outcome;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default; // success
    Result(Error error) : m_outcome(std::in_place_index<1>, std::move(error)) {}

    explicit operator bool() const noexcept { return m_outcome.index() == 0; }

    [[nodiscard]] Error& error() & { return std::get<1>(m_outcome); }
    [[nodiscard]] const Error& error() const& { return std::get<1>(m_outcome); }
    [[nodiscard]] Error&& error() && { return std::get<1>(std::move(m_outcome)); }

private:
    std::variant<std::monostate, Error> m_outcome;
};

// Calls the attempt (a callable without arguments that gives a Result) until it succeeds or the
// error handler answers Default; see above.
template <class Attempt>
[[nodiscard]] std::invoke_result_t<Attempt&> retryOnError(Attempt&& attempt) {
    for (;;) {
        std::invoke_result_t<Attempt&> result = attempt();
        if (result || raise(result.error()).action == Action::Default)
            return result;
    }
}

} // namespace rt
