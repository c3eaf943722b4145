#pragma once
// Calls by name: the interface a component offers to the kit's automation bridge, the values that
// cross it, the 32-bit failure codes it answers with, and the registry that creates components
// from their programmatic identifiers.
//
// A component lists its members in a MemberTable. A name, matched without regard to case, may
// have a method, a property read and a property write:
//
//   addMethod("Navigate2", [this](const Arguments& args) { return navigate(args); });
//   addProperty("ReadyState", [this] { return CallResult::of(QString("complete")); });
//
// memberId("READYSTATE") then finds the property, and invoke(id, InvokeKind::Method, {}) on it
// answers DISP_E_MEMBERNOTFOUND: the member exists, but not as a method.

#include "rt/result.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class QWidget;

namespace kit {

// A failure code: 0 is success, a set top bit a failure. Known codes have symbolic names.
using HResult = std::uint32_t;

inline constexpr HResult S_OK = 0;
inline constexpr HResult E_NOTIMPL = 0x80004001;
inline constexpr HResult E_FAIL = 0x80004005;
inline constexpr HResult DISP_E_MEMBERNOTFOUND = 0x80020003;
inline constexpr HResult DISP_E_TYPEMISMATCH = 0x80020005;
inline constexpr HResult DISP_E_UNKNOWNNAME = 0x80020006;
inline constexpr HResult DISP_E_EXCEPTION = 0x80020009;
inline constexpr HResult DISP_E_BADPARAMCOUNT = 0x8002000E;
inline constexpr HResult OLECMDERR_E_NOTSUPPORTED = 0x80040100;
inline constexpr HResult OLECMDERR_E_DISABLED = 0x80040101;
inline constexpr HResult REGDB_E_CLASSNOTREG = 0x80040154;

[[nodiscard]] constexpr bool failed(HResult code) {
    return (code & 0x80000000u) != 0;
}

// The symbolic name of a code ("DISP_E_MEMBERNOTFOUND"), or its hexadecimal digits
// ("0x8004D001") when it has none.
[[nodiscard]] std::string failureName(HResult code);

class Dispatch;

// A value that crosses the bridge: none, a 32-bit integer, a boolean, a wide string, an object.
using AutoValue =
    std::variant<std::monostate, std::int32_t, bool, QString, std::shared_ptr<Dispatch>>;
using Arguments = std::vector<AutoValue>;

// The outcome of one call: a code, and the result or the component's own account of the failure.
struct CallResult {
    HResult code = S_OK;
    AutoValue value;
    QString exceptionText; // with DISP_E_EXCEPTION: what the component says went wrong

    [[nodiscard]] bool failed() const { return kit::failed(code); }
    [[nodiscard]] static CallResult of(AutoValue value) { return {S_OK, std::move(value), {}}; }
    [[nodiscard]] static CallResult failure(HResult code) { return {code, {}, {}}; }
    [[nodiscard]] static CallResult exception(QString text) {
        return {DISP_E_EXCEPTION, {}, std::move(text)};
    }
};

enum class InvokeKind { Method, PropertyGet, PropertyPut };

using MemberId = int;

// The automation interface of a component.
class Dispatch {
public:
    virtual ~Dispatch() = default;
    // The member of that name, matched without regard to case; nullopt when there is none.
    [[nodiscard]] virtual std::optional<MemberId> memberId(QStringView name) const = 0;
    // Calls the member in the given role. A property write takes its value as the one argument.
    virtual CallResult invoke(MemberId id, InvokeKind kind, const Arguments& args) = 0;
};

// A Dispatch whose members are listed in a table. A role a member lacks answers
// DISP_E_MEMBERNOTFOUND; a property read given arguments, or a write given other than one,
// answers DISP_E_BADPARAMCOUNT.
class MemberTable : public Dispatch {
public:
    using Method = std::function<CallResult(const Arguments&)>;
    using Getter = std::function<CallResult()>;
    using Setter = std::function<CallResult(const AutoValue&)>;

    [[nodiscard]] std::optional<MemberId> memberId(QStringView name) const override;
    CallResult invoke(MemberId id, InvokeKind kind, const Arguments& args) override;

protected:
    void addMethod(const QString& name, Method method);
    void addProperty(const QString& name, Getter get, Setter put = {});

private:
    struct Member {
        QString name;
        Method method;
        Getter get;
        Setter put;
    };
    Member& member(const QString& name);
    std::vector<Member> m_members;
};

// Argument checks for members: the argument at index as the type T, or the failure to answer.
template <class T>
[[nodiscard]] std::variant<T, CallResult> argumentAs(const Arguments& args, std::size_t index) {
    if (index >= args.size())
        return CallResult::failure(DISP_E_BADPARAMCOUNT);
    if (const T* value = std::get_if<T>(&args[index]))
        return *value;
    return CallResult::failure(DISP_E_TYPEMISMATCH);
}

// Creating components. A factory builds the component; a visual one places its window inside
// the site widget (null for a component created without a window).
struct Creation {
    HResult code = S_OK;
    std::shared_ptr<Dispatch> object;
    QString exceptionText;
};
using ComponentFactory = std::function<Creation(QWidget* site)>;

// Registers (or replaces) the factory of a programmatic identifier such as "Shell.Explorer".
void registerComponent(std::string_view progId, ComponentFactory factory);

// Registers an identifier whose factory lives in a loadable module, loaded on first use: the
// module at modulePath is loaded (and stays loaded until the process ends) and its entry point
// (kit/component_module.h) is called; it registers the real factory with registerComponent.
// When given, prepareHost runs once, just before the module is first loaded: what the module's
// libraries need from the program before they load.
void registerComponentModule(std::string_view progId, QString modulePath,
                             std::function<void()> prepareHost = {});

// Loads the module of an identifier registered with registerComponentModule, if not yet loaded,
// ahead of the first creation. Succeeds at once for an identifier with a factory. Errors, each
// naming what failed and why, and each one that can be retried and defaulted:
// - an identifier that is not registered: GenCode::Automation, the sub-code of
//   REGDB_E_CLASSNOTREG, "component <progId> is not registered";
// - a module that cannot be loaded: Library::load's error, "cannot load <path>: <reason>";
// - a module without the entry point, or whose entry point registers no factory for the
//   identifier: GenCode::Automation, the sub-code of E_FAIL, "<path> has no entry point
//   registerModuleComponents" or "<path> registers no component <progId>".
// Texts are the system's (kit/codepage.h).
rt::Result<void> loadComponentModule(std::string_view progId);

// Creates a component by identifier, matched without regard to case, loading its module first
// when it has one. An identifier that is not registered answers REGDB_E_CLASSNOTREG; a module
// that fails to load answers E_FAIL with loadComponentModule's description as the text.
[[nodiscard]] Creation createComponent(std::string_view progId, QWidget* site);

// Forgets every identifier, its factory and its module (a module's code stays mapped, see
// Library::Unload::Never): the kit's exit work, cleanUpKit.
void forgetComponents();

} // namespace kit
