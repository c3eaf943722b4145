/*
 * Wraps an automation object. Invoke upper-cases the member name and converts the arguments once.
 * It then calls the member through call and converts the answer back. A failure becomes an
 * rt::Error handed to rt::retryOnError, and when no result comes of that, Invoke returns an empty
 * OleValue.
 */
#include "kit/ole_auto.h"

#include "kit/codepage.h"
#include "rt/ascii.h"
#include "rt/error.h"
#include "rt/result.h"

namespace kit {
namespace {

AutoValue toAutomation(const OleArgument& argument) {
    // Numbers pass unchanged, file paths are decoded as system text and other strings as
    // Windows-1252.
    if (const auto* number = std::get_if<std::int32_t>(&argument))
        return *number;
    if (const auto* path = std::get_if<FilePath>(&argument))
        return fromSystemText(path->bytes);
    return fromWindows1252(std::get<std::string>(argument));
}

std::string argumentText(const OleArgument& argument) {
    if (const auto* number = std::get_if<std::int32_t>(&argument))
        return std::to_string(*number);
    if (const auto* path = std::get_if<FilePath>(&argument))
        return path->bytes;
    return std::get<std::string>(argument);
}

OleValue fromAutomation(const AutoValue& value) {
    return std::visit(
        [](const auto& held) -> OleValue {
            using Held = std::decay_t<decltype(held)>;
            // QString answers become Windows-1252 text and a returned object gets its own
            // TOleAuto. A null object gives an empty value, and any other value passes as it is.
            if constexpr (std::is_same_v<Held, QString>)
                return toWindows1252(held);
            else if constexpr (std::is_same_v<Held, std::shared_ptr<Dispatch>>)
                return held ? OleValue(std::make_shared<TOleAuto>(held)) : OleValue();
            else
                return held;
        },
        value);
}

std::vector<std::string> argumentTexts(const std::vector<OleArgument>& args) {
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (const auto& argument : args)
        texts.push_back(argumentText(argument));
    return texts;
}

rt::Error automationError(const CallResult& failure, const std::string& name,
                          const std::vector<OleArgument>& args) {
    // The failure's exception text describes it when there is one, and otherwise failureName of
    // its code. Only the low 16 bits of the code are kept as subCode: 0x8004ABCD gives 0xABCD.
    return rt::Error{
        .genCode = rt::GenCode::Automation,
        .subCode = static_cast<int>(failure.code & 0xFFFFu),
        .description = failure.exceptionText.isEmpty() ? failureName(failure.code)
                                                       : toSystemText(failure.exceptionText),
        .operation = name,
        .args = argumentTexts(args),
        .canRetry = true,
        .canDefault = true,
    };
}

} // namespace

TOleAuto::TOleAuto(std::shared_ptr<Dispatch> object) : m_object(std::move(object)) {}

OleValue TOleAuto::Invoke(std::string_view name, const std::vector<OleArgument>& args) {
    const std::string upper = rt::asciiUpper(name);
    const QString member = fromWindows1252(upper);
    Arguments converted;
    converted.reserve(args.size());
    for (const auto& argument : args)
        converted.push_back(toAutomation(argument));

    // The lambda holds only the call and the conversion of its result, so each run of it repeats
    // just those with the same converted arguments.
    rt::Result<OleValue> result = rt::retryOnError([&]() -> rt::Result<OleValue> {
        const CallResult called = call(member, converted);
        if (called.failed())
            return automationError(called, upper, args);
        return fromAutomation(called.value);
    });
    return result ? std::move(*result) : OleValue();
}

CallResult TOleAuto::call(const QString& name, const Arguments& args) const {
    const auto id = m_object->memberId(name);
    if (!id)
        return CallResult::failure(DISP_E_UNKNOWNNAME);

    // reported keeps the first failure whose code is not member-not-found. So a method call that
    // says member-not-found, followed by a property get that fails otherwise, reports the get's
    // failure. When every attempt says member-not-found, that is returned.
    CallResult reported = CallResult::failure(DISP_E_MEMBERNOTFOUND);
    const auto attempt = [&](InvokeKind kind) {
        CallResult result = m_object->invoke(*id, kind, args);
        if (result.failed() && reported.code == DISP_E_MEMBERNOTFOUND)
            reported = result;
        return !result.failed() ? std::optional<CallResult>(std::move(result)) : std::nullopt;
    };
    if (auto done = attempt(InvokeKind::Method))
        return *done;
    if (auto done = attempt(InvokeKind::PropertyGet))
        return *done;
    // A property is set only when there is a value to set, and only after both the method call and
    // the get have failed.
    if (!args.empty()) {
        if (auto done = attempt(InvokeKind::PropertyPut))
            return *done;
    }
    return reported;
}

} // namespace kit
