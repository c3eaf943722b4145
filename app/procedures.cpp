#include "app/procedures.h"

#include "app/invoice_page.h"
#include "app/main_dialog.h"
#include "app/print_html.h"
#include "rt/ascii.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace app {
namespace {

// The argument at the index when it is a value of type T; nothing when it is absent or NIL. A
// value of another type is an argument error ("argument error: argument <n> of <procedure> has
// the wrong type") through the error handler; whatever the answer, the procedure goes on without
// it.
template <class T>
std::optional<T> argument(const std::vector<rt::Value>& arguments, std::size_t index,
                          std::string_view procedure) {
    if (index >= arguments.size() || std::holds_alternative<std::monostate>(arguments[index]))
        return std::nullopt;
    if (const T* value = std::get_if<T>(&arguments[index]))
        return *value;
    rt::raiseArgumentError("argument error: argument " + std::to_string(index + 1) + " of " +
                               std::string(procedure) + " has the wrong type",
                           std::string(procedure));
    return std::nullopt;
}

// The argument at the index as an int, the way argument<long long> reads it. A number beyond the
// range of int is taken as the nearest end of that range, where the procedure's own rule for a
// number that large or that small gives its answer.
std::optional<int> intArgument(const std::vector<rt::Value>& arguments, std::size_t index,
                               std::string_view procedure) {
    const std::optional<long long> number = argument<long long>(arguments, index, procedure);
    if (!number)
        return std::nullopt;
    return static_cast<int>(std::clamp<long long>(*number, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

rt::Value callMain(const std::vector<rt::Value>& arguments) {
    std::vector<std::string> texts;
    for (const rt::Value& value : arguments)
        if (const std::string* text = std::get_if<std::string>(&value))
            texts.push_back(*text);
    return static_cast<long long>(MAIN(texts));
}

rt::Value callPrintHtml(const std::vector<rt::Value>& arguments) {
    std::optional<std::string> file = argument<std::string>(arguments, 0, "PRINTHTML");
    const std::optional<int> copies = intArgument(arguments, 1, "PRINTHTML");
    PRINTHTML(std::move(file), copies, argument<bool>(arguments, 2, "PRINTHTML"));
    return {};
}

rt::Value callCheck4Prn(const std::vector<rt::Value>& arguments) {
    const int column = intArgument(arguments, 0, "CHECK4PRN").value_or(0);
    return CHECK4PRN(column,
                     argument<std::string>(arguments, 1, "CHECK4PRN").value_or(std::string()));
}

constexpr std::array<Procedure, 6> kProcedures = {{
    {"MAIN", Visibility::Public, callMain},
    {"PRINTHTML", Visibility::Public, callPrintHtml},
    {"CHECK4PRN", Visibility::Public, callCheck4Prn},
    {"REPORT", Visibility::Private, nullptr},
    {"PRGINIT", Visibility::Private, nullptr},
    {"PRGEXIT", Visibility::Private, nullptr},
}};

} // namespace

std::span<const Procedure> moduleProcedures() {
    return kProcedures;
}

const Procedure* findProcedure(std::string_view name) {
    for (const Procedure& procedure : kProcedures)
        if (procedure.visibility == Visibility::Public &&
            rt::equalIgnoringAsciiCase(procedure.name, name))
            return &procedure;
    return nullptr;
}

} // namespace app
