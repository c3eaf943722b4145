/*
 * Implements calls by name and the component registry. MemberTable keeps its members in a vector,
 * and a member's index serves as its MemberId. invoke picks the method, getter or setter and
 * checks the argument count. The registry is one vector kept in the kit's state. An identifier
 * gets its factory either directly from registerComponent, or lazily: loadModule runs prepareHost
 * once, loads the module, and calls the module's entry point, which registers the factory.
 * createComponent finds the registration, loads its module when there is no factory yet, then
 * calls the factory.
 */
#include "kit/automation.h"

#include "kit/codepage.h"
#include "kit/component_module.h"
#include "kit/kit_state.h"
#include "kit/library.h"
#include "rt/ascii.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace kit {
namespace {

struct NamedCode {
    HResult code;
    const char* name;
};

// Codes that are not listed here are printed by failureName as hexadecimal.
constexpr std::array<NamedCode, 11> kNamedCodes = {{
    {S_OK, "S_OK"},
    {E_NOTIMPL, "E_NOTIMPL"},
    {E_FAIL, "E_FAIL"},
    {DISP_E_MEMBERNOTFOUND, "DISP_E_MEMBERNOTFOUND"},
    {DISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH"},
    {DISP_E_UNKNOWNNAME, "DISP_E_UNKNOWNNAME"},
    {DISP_E_EXCEPTION, "DISP_E_EXCEPTION"},
    {DISP_E_BADPARAMCOUNT, "DISP_E_BADPARAMCOUNT"},
    {OLECMDERR_E_NOTSUPPORTED, "OLECMDERR_E_NOTSUPPORTED"},
    {OLECMDERR_E_DISABLED, "OLECMDERR_E_DISABLED"},
    {REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG"},
}};

// A component that can be created by its programmatic identifier.
struct ComponentRegistration {
    std::string progId;
    ComponentFactory factory;          // empty until the module has registered it
    QString modulePath;                // the module that registers the factory on first use
    std::function<void()> prepareHost; // runs once, before the module is first loaded
    Library module;                    // once loaded
};

struct Components {
    std::vector<ComponentRegistration> registered;
};

// The vector can grow through emplace_back, so any pointer into it may be left dangling after a
// registration is added.
std::vector<ComponentRegistration>& registrations() {
    return kitPart<Components>().registered;
}

ComponentRegistration* registrationOf(std::string_view progId) {
    auto& registered = registrations();
    const auto known = std::find_if(registered.begin(), registered.end(), [&](const auto& r) {
        return rt::equalIgnoringAsciiCase(r.progId, progId);
    });
    // registrationFor adds a new entry only when none matches, so each identifier, ignoring case,
    // has at most one entry.
    return known != registered.end() ? &*known : nullptr;
}

ComponentRegistration& registrationFor(std::string_view progId) {
    if (ComponentRegistration* known = registrationOf(progId))
        return *known;
    return registrations().emplace_back(ComponentRegistration{std::string(progId), {}, {}, {}, {}});
}

rt::Error moduleError(HResult code, std::string description, const std::string& modulePath) {
    return rt::Error{
        .genCode = rt::GenCode::Automation,
        .subCode = static_cast<int>(code & 0xFFFFu),
        .description = std::move(description),
        .operation = "LOADLIBRARY",
        .args = {modulePath},
        .canRetry = true,
        .canDefault = true,
    };
}

rt::Result<void> loadModule(ComponentRegistration& registration) {
    // An identifier registered with registerComponent, or whose module has already registered its
    // factory, needs no loading.
    if (registration.factory)
        return {};
    // The identifier and path are copied, because entry() may register components, grow the vector
    // and leave the registration reference dangling.
    const std::string progId = registration.progId;
    const std::string modulePath = toSystemText(registration.modulePath);
    // A module that is already loaded is not loaded again. A retry after a missing entry point or
    // a missing factory only resolves and calls the entry point again.
    if (!registration.module) {
        if (registration.prepareHost)
            std::exchange(registration.prepareHost, nullptr)();
        // The module's code stays: the engine it brings keeps running until the process ends.
        rt::Result<Library> module = Library::load(modulePath, Library::Unload::Never);
        if (!module)
            return std::move(module).error();
        registration.module = std::move(*module);
    }
    using EntryPoint = void (*)();
    const auto entry = reinterpret_cast<EntryPoint>(registration.module.resolve(kModuleEntryPoint));
    if (!entry)
        return moduleError(E_FAIL,
                           modulePath + " has no entry point " + std::string(kModuleEntryPoint),
                           modulePath);
    entry(); // registers the factory; the registry may grow, so look the entry up afresh
    // The entry is looked up again by identifier; registration is not used after entry().
    const ComponentRegistration* loaded = registrationOf(progId);
    if (!loaded || !loaded->factory)
        return moduleError(E_FAIL, modulePath + " registers no component " + progId, modulePath);
    return {};
}

} // namespace

std::string failureName(HResult code) {
    const auto* named = std::find_if(kNamedCodes.begin(), kNamedCodes.end(),
                                     [code](const NamedCode& known) { return known.code == code; });
    if (named != kNamedCodes.end())
        return named->name;
    // Eleven characters hold "0x", eight hex digits and the terminating null; for example
    // 0x8004D001 prints as "0x8004D001".
    std::array<char, 11> digits{};
    std::snprintf(digits.data(), digits.size(), "0x%08X", static_cast<unsigned>(code));
    return digits.data();
}

std::optional<MemberId> MemberTable::memberId(QStringView name) const {
    // A linear scan. member() never adds a second entry whose name matches an existing one
    // ignoring case, so at most one index can match.
    for (std::size_t index = 0; index < m_members.size(); ++index) {
        if (name.compare(m_members[index].name, Qt::CaseInsensitive) == 0)
            return static_cast<MemberId>(index);
    }
    return std::nullopt;
}

CallResult MemberTable::invoke(MemberId id, InvokeKind kind, const Arguments& args) {
    // A negative or out-of-range id answers DISP_E_MEMBERNOTFOUND, as does a missing role.
    if (id < 0 || static_cast<std::size_t>(id) >= m_members.size())
        return CallResult::failure(DISP_E_MEMBERNOTFOUND);
    const Member& member = m_members[static_cast<std::size_t>(id)];
    switch (kind) {
    case InvokeKind::Method:
        return member.method ? member.method(args) : CallResult::failure(DISP_E_MEMBERNOTFOUND);
    case InvokeKind::PropertyGet:
        if (!member.get)
            return CallResult::failure(DISP_E_MEMBERNOTFOUND);
        // A missing getter is checked before the argument count, so it wins over
        // DISP_E_BADPARAMCOUNT.
        return args.empty() ? member.get() : CallResult::failure(DISP_E_BADPARAMCOUNT);
    case InvokeKind::PropertyPut:
        if (!member.put)
            return CallResult::failure(DISP_E_MEMBERNOTFOUND);
        return args.size() == 1 ? member.put(args.front())
                                : CallResult::failure(DISP_E_BADPARAMCOUNT);
    }
    // Reached only for a kind outside the enumeration.
    return CallResult::failure(E_FAIL);
}

MemberTable::Member& MemberTable::member(const QString& name) {
    if (const auto id = memberId(name))
        return m_members[static_cast<std::size_t>(*id)];
    // A new name starts with no roles. Later calls fill roles on the same entry, so one name can
    // be both a method and a property.
    return m_members.emplace_back(Member{name, {}, {}, {}});
}

void MemberTable::addMethod(const QString& name, Method method) {
    member(name).method = std::move(method);
}

// Both roles are replaced; adding a property again without a setter removes an earlier setter.
void MemberTable::addProperty(const QString& name, Getter get, Setter put) {
    Member& entry = member(name);
    entry.get = std::move(get);
    entry.put = std::move(put);
}

void registerComponent(std::string_view progId, ComponentFactory factory) {
    registrationFor(progId).factory = std::move(factory);
}

void registerComponentModule(std::string_view progId, QString modulePath,
                             std::function<void()> prepareHost) {
    ComponentRegistration& registration = registrationFor(progId);
    // Any factory already present is dropped, so the next creation goes through the module at the
    // new path.
    registration.factory = nullptr;
    registration.modulePath = std::move(modulePath);
    registration.prepareHost = std::move(prepareHost);
    registration.module.release();
}

rt::Result<void> loadComponentModule(std::string_view progId) {
    ComponentRegistration* registration = registrationOf(progId);
    if (!registration) {
        return rt::Error{
            .genCode = rt::GenCode::Automation,
            .subCode = static_cast<int>(REGDB_E_CLASSNOTREG & 0xFFFFu),
            .description = "component " + std::string(progId) + " is not registered",
            .args = {std::string(progId)},
            .canRetry = true,
            .canDefault = true,
        };
    }
    return loadModule(*registration);
}

Creation createComponent(std::string_view progId, QWidget* site) {
    ComponentRegistration* registration = registrationOf(progId);
    if (!registration)
        return {REGDB_E_CLASSNOTREG, nullptr, {}};
    // The load error's description becomes the creation's exception text.
    if (rt::Result<void> loaded = loadModule(*registration); !loaded)
        return {E_FAIL, nullptr, fromSystemText(loaded.error().description)};
    // The entry is looked up again because loading may have grown the vector. A successful load
    // guarantees a factory.
    return registrationOf(progId)->factory(site);
}

void forgetComponents() {
    registrations().clear();
}

} // namespace kit
