#include "kit/automation.h"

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

struct Registration {
    QString progId;
    ComponentFactory factory;
};

std::vector<Registration>& registry() {
    static std::vector<Registration> registrations;
    return registrations;
}

QString textOf(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

std::string failureName(HResult code) {
    const auto* named = std::find_if(kNamedCodes.begin(), kNamedCodes.end(),
                                     [code](const NamedCode& known) { return known.code == code; });
    if (named != kNamedCodes.end())
        return named->name;
    std::array<char, 11> digits{};
    std::snprintf(digits.data(), digits.size(), "0x%08X", static_cast<unsigned>(code));
    return digits.data();
}

std::optional<MemberId> MemberTable::memberId(QStringView name) const {
    for (std::size_t index = 0; index < m_members.size(); ++index) {
        if (name.compare(m_members[index].name, Qt::CaseInsensitive) == 0)
            return static_cast<MemberId>(index);
    }
    return std::nullopt;
}

CallResult MemberTable::invoke(MemberId id, InvokeKind kind, const Arguments& args) {
    if (id < 0 || static_cast<std::size_t>(id) >= m_members.size())
        return CallResult::failure(DISP_E_MEMBERNOTFOUND);
    const Member& member = m_members[static_cast<std::size_t>(id)];
    switch (kind) {
    case InvokeKind::Method:
        return member.method ? member.method(args) : CallResult::failure(DISP_E_MEMBERNOTFOUND);
    case InvokeKind::PropertyGet:
        if (!member.get)
            return CallResult::failure(DISP_E_MEMBERNOTFOUND);
        return args.empty() ? member.get() : CallResult::failure(DISP_E_BADPARAMCOUNT);
    case InvokeKind::PropertyPut:
        if (!member.put)
            return CallResult::failure(DISP_E_MEMBERNOTFOUND);
        return args.size() == 1 ? member.put(args.front())
                                : CallResult::failure(DISP_E_BADPARAMCOUNT);
    }
    return CallResult::failure(E_FAIL);
}

MemberTable::Member& MemberTable::member(const QString& name) {
    if (const auto id = memberId(name))
        return m_members[static_cast<std::size_t>(*id)];
    return m_members.emplace_back(Member{name, {}, {}, {}});
}

void MemberTable::addMethod(const QString& name, Method method) {
    member(name).method = std::move(method);
}

void MemberTable::addProperty(const QString& name, Getter get, Setter put) {
    Member& entry = member(name);
    entry.get = std::move(get);
    entry.put = std::move(put);
}

void registerComponent(std::string_view progId, ComponentFactory factory) {
    const QString id = textOf(progId);
    auto& registrations = registry();
    const auto known = std::find_if(registrations.begin(), registrations.end(), [&](const auto& r) {
        return r.progId.compare(id, Qt::CaseInsensitive) == 0;
    });
    if (known != registrations.end())
        known->factory = std::move(factory);
    else
        registrations.push_back({id, std::move(factory)});
}

Creation createComponent(std::string_view progId, QWidget* site) {
    const QString id = textOf(progId);
    for (const auto& registration : registry()) {
        if (registration.progId.compare(id, Qt::CaseInsensitive) == 0)
            return registration.factory(site);
    }
    return {REGDB_E_CLASSNOTREG, nullptr, {}};
}

} // namespace kit
